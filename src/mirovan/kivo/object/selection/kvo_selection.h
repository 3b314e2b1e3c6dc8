// A scrollable strip of images, one per configured sprite: the template image is the first, and a copy
// of its node, named with its index, is made under the strip for every further sprite. A tap on the strip
// sends an event whose name ends in the 1-based number of the image nearest to the tap. The copies belong
// to the strip's node; the component holds every item weakly and owns its scroller. Nothing is saved.
#pragma once

#include <memory>
#include <optional>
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
    // Where an item carried off the strip (a drag across its axis) is chosen as a tap on it would choose it;
    // let go anywhere else it goes back. None: every drag scrolls.
    platform::NodeRef m_dropTarget;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_axis", m_axis);
        f("m_limit", m_limit);
        f("m_reference", m_reference);
        f("m_sprites", m_sprites);
        f("m_hasSelectedEv", m_hasSelectedEv);
        f("m_onSelectedEv", m_onSelectedEv);
        f("m_dropTarget", m_dropTarget);
    }

    // Makes the scroller, subscribes to the owner's taps and swipes and makes the items.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    void UpdateComponent(float dt) override;

    // Gesture callbacks. A tap is answered whether or not the component is active.
    void OnTap(platform::Vec2 pos);
    // The item nearest a screen point (a tie keeps the lower index); none when the strip has no items.
    std::optional<size_t> NearestItem(platform::Vec2 pos) const;
    void OnDestroy() override;
    void OnBeginScroll(const UI::SwipeEventData& ev);
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll(const UI::SwipeEventData& ev);

    // The item nodes by sprite index; none for an item that has gone.
    std::vector<platform::SceneNode*> Items() const;
    UI::CScrollable* Scrollable() const { return m_scrollable.get(); }
    // The picture following the finger while an item is carried; none otherwise.
    platform::SceneNode* Carried() const { return m_carried.Get(); }

private:
    void MakeItems();
    void SendSelected(size_t index);
    // Lifts a copy of the item nearest the press out of the strip, above everything, where the finger is.
    bool StartCarry(const UI::SwipeEventData& ev);
    // Chooses the item when the copy is let go on the drop target; the copy goes, the item shows again.
    void EndCarry();

    platform::NodeRect* m_selectionArea = nullptr;
    std::vector<platform::NodeHandle> m_items;
    // The strip node whose press answer this selection picks parts for.
    platform::NodeHandle m_pressedStrip;
    std::unique_ptr<UI::CScrollable> m_scrollable;
    platform::NodeHandle m_carried;
    size_t m_carriedIndex = 0;
    // The carried item's own tint, dimmed while its copy is away.
    platform::Rgba m_carriedColor;
};

}  // namespace Mirovan::Kivo
