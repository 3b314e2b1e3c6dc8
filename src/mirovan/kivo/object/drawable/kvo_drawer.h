// Turns a draggable play object into something that draws (a crayon, say): the tip's place, and the
// colour laid down, which colour events switch. The drawing controller reads both while the object is
// dragged.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"

namespace Mirovan::Kivo {

class KvoDrawer : public KvoComponentActive {
public:
    std::vector<CanvasColorEv> m_changeColorEvs;
    // The brush tip: stamps go to its world position.
    platform::NodeRef m_drawArea;
    // The current colour; starts at the configured one.
    platform::Rgba m_color;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_changeColorEvs", m_changeColorEvs);
        f("m_drawArea", m_drawArea);
        f("m_color", m_color);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // While active, the first matching colour receiver sets the colour of the stamps to come.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
};

}  // namespace Mirovan::Kivo
