// Puts a copy of a picture where the child taps the renderer's play object (stickers on a page). The
// template stays hidden; the copies belong to the parent area's node, live until the scene is left and
// are neither counted nor saved.
#pragma once

#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/gestures/kvo_gesture_component.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/display.h"

namespace Mirovan::Kivo {

class KvoRenderer : public KvoGestureComponent {
public:
    KvoRenderer();
    ~KvoRenderer() override;

    // The picture template (hidden at start).
    platform::CompRef<platform::ImageView> m_reference;
    // The parent of the copies.
    platform::NodeRef m_parentArea;
    bool m_hasRenderedEv = false;
    // Sent after each copy.
    BaseSenderEv m_onRenderedEv;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_reference", m_reference);
        f("m_parentArea", m_parentArea);
        f("m_hasRenderedEv", m_hasRenderedEv);
        f("m_onRenderedEv", m_onRenderedEv);
    }

    // Makes the owner tappable, listens to its taps and hides the template.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // While active: a copy named "renderer" at the tap point (screen pixels), under the parent area.
    void OnTap(platform::Vec2 pos);
};

}  // namespace Mirovan::Kivo
