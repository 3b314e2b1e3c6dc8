// A scrollable strip of images, one per configured sprite: the template image is the first, and a copy
// of its node, named with its index, is made under the strip for every further sprite. A tap on the strip
// sends an event whose name ends in the 1-based number of the image nearest to the tap. The copies belong
// to the strip's node; the component holds every item weakly and owns its scroller. Nothing is saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mirovan/kivo/object/gestures/kvo_gesture_component.h"
#include "mirovan/kivo/object/gestures/scrollable.h"
#include "platform/base/math.h"
#include "platform/content/fields.h"
#include "platform/scene/display.h"
#include "platform/scene/node_handle.h"

namespace Mirovan::Kivo {

class KvoSelection : public KvoGestureComponent, public IUpdateableComponent {
public:
    KvoSelection();
    ~KvoSelection() override;

    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    // x is the lowest, y the highest position of the strip on the axis.
    platform::Vec2 m_limit;
    platform::CompRef<platform::ImageView> m_reference;
    std::vector<std::string> m_sprites;
    bool m_hasSelectedEv = false;
    BaseSenderEv m_onSelectedEv;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_axis", m_axis);
        f("m_limit", m_limit);
        f("m_reference", m_reference);
        f("m_sprites", m_sprites);
        f("m_hasSelectedEv", m_hasSelectedEv);
        f("m_onSelectedEv", m_onSelectedEv);
    }

    // Makes the scroller, subscribes to the owner's taps and swipes and makes the items.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void UpdateComponent(float dt) override;

    // Gesture callbacks. A tap is answered whether or not the component is active.
    void OnTap(platform::Vec2 pos);
    void OnBeginScroll(const UI::SwipeEventData& ev);
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll(const UI::SwipeEventData& ev);

    // The item nodes by sprite index; none for an item that has gone.
    std::vector<platform::SceneNode*> Items() const;
    UI::CScrollable* Scrollable() const { return m_scrollable.get(); }

private:
    void MakeItems();

    platform::NodeRect* m_selectionArea = nullptr;
    std::vector<platform::NodeHandle> m_items;
    std::unique_ptr<UI::CScrollable> m_scrollable;
};

}  // namespace Mirovan::Kivo
