// A strip of play objects that scrolls along one axis with the finger, coasts after the release and
// stays within fixed limits. The strip's node has a gesture handler of its own, and every play object
// in the strip forwards its swipes to the strip through a cell, for as long as the object keeps the
// parent it had when the strip was set up. With m_itemsYieldAlongAxis the objects instead decline a drag
// that starts along the axis, so the strip takes it directly, and keep the drags that lift them out.
// The strip's slots (StripSlots) refill, grow, put back and push away toys. The strip owns its handler,
// cells and scrolling logic; the objects belong to the scene and may go first.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/gestures/scrollable.h"
#include "mirovan/kivo/object/gestures/strip_slots.h"
#include "mirovan/kivo/object/poolable/pool_item_data.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/base/math.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

class KvoScrollable;

// One play object of a strip: subscribes the strip's scroll routines to the object's swipes.
class ScrollableCell {
public:
    ScrollableCell(KvoScrollable* container, KvoObject* object);
    ~ScrollableCell();
    ScrollableCell(const ScrollableCell&) = delete;
    ScrollableCell& operator=(const ScrollableCell&) = delete;

    // Listens while the object has its original parent object, stops listening otherwise.
    void UpdateCell();
    void AddListeners();
    void RemoveListeners();

    KvoObject* Object() const { return m_objectNode.Get() ? m_object : nullptr; }
    bool IsListenerAdded() const { return m_isListenerAdded; }
    // Puts the object back where it stood in the strip when the cell was made.
    void GoHome(platform::SceneNode* fallbackParent);
    // The object's size when the cell was made: its size in the strip.
    platform::Vec2 StripSize() const { return m_stripSize; }

private:
    UI::CGestureHandler* Gestures() const;
    // Asked at the begin of a drag on the object while it is in the strip: along the axis, or with
    // nothing to lift it, the drag is left to the strip.
    bool TakesDrag(const platform::PointerInfo& info) const;

    KvoScrollable* m_container;
    KvoObject* m_object;
    // Compared only, never followed: the object's parent object when the cell was made.
    const KvoObject* m_parent;
    bool m_isListenerAdded = false;
    platform::NodeHandle m_objectNode;
    // Where the object stood in the strip, kept the way a pool keeps its objects' places.
    PoolItemData m_home;
    platform::Vec2 m_stripSize;
};

class KvoScrollable : public KvoComponentBase, public IUpdateableComponent {
public:
    KvoScrollable();
    ~KvoScrollable() override;

    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    // x is the lowest, y the highest position on the axis.
    platform::Vec2 m_limit;
    // Objects in the strip decline drags that start along the axis (and drags nothing of theirs can
    // take), so the strip scrolls from them too; a drag across the axis lifts the object out.
    bool m_itemsYieldAlongAxis = false;
    // The toys of the strip, one entry per place in it.
    std::vector<StripSlotData> m_slots;
    // Seconds a lifted toy takes to grow to its slot's m_liftScale.
    float m_liftDuration = 0.2f;
    // Toys let go over the strip never stay on it: the strip's own go back to their places, others
    // glide up out of its way.
    bool m_keepClear = false;
    // The scroll position is kept in the owner's save record.
    bool m_keepScrollPos = false;

    template <class V>
    void Fields(V& f) {
        f("m_axis", m_axis);
        f("m_limit", m_limit);
        f("m_itemsYieldAlongAxis", m_itemsYieldAlongAxis);
        f("m_slots", m_slots);
        f("m_liftDuration", m_liftDuration);
        f("m_keepClear", m_keepClear);
        f("m_keepScrollPos", m_keepScrollPos);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // Restores the kept scroll position (saved state is in by now).
    void OnStartGame() override;
    void UpdateComponent(float dt) override;

    // Gesture callbacks, of the strip's own handler and of its cells.
    void OnBeginScroll(const UI::SwipeEventData& ev);
    void OnScroll(const UI::SwipeEventData& ev);
    void OnEndScroll(const UI::SwipeEventData& ev);

    const std::vector<std::unique_ptr<ScrollableCell>>& Cells() const { return m_cells; }
    UI::CScrollable* Scrollable() const { return m_scrollable.get(); }
    ScrollableCell* CellOf(const KvoObject* object) const;
    // The scroll position on the axis.
    float ScrollPos() const;

private:
    // Logs places without a toy of the strip, and lift scales that are no size factor (they become 1).
    void CheckSlots();
    void KeepScrollPos();

    std::vector<std::unique_ptr<ScrollableCell>> m_cells;
    std::unique_ptr<UI::CGestureHandler> m_gestureHandler;
    std::unique_ptr<UI::CScrollable> m_scrollable;
    std::unique_ptr<StripSlots> m_stripSlots;
    // The whole position last written to the save record, so that an unmoved strip writes nothing.
    std::optional<int> m_savedScroll;
};

}  // namespace Mirovan::Kivo
