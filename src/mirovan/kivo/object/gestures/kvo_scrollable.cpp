/*
 * Scrolls a strip of play objects and decides, object by object, whether a swipe moves the strip.
 * Swipes from the strip's own handler and from its cells meet in the same three scroll routines,
 * which pass them to one CScrollable. Set-up builds the cells first, then the scroller and the
 * slots. Each update then brings the cells' listeners in line with their objects' parents,
 * advances the coasting and the slots, and notes the scroll position for the save.
 */
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"

#include <algorithm>
#include <cmath>

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/gestures/kvo_draggable.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

namespace {
// Save key of the kept scroll position, followed by the component's id.
constexpr const char* kScrollPosKey = "scroll_pos";
}  // namespace

// --- ScrollableCell ---

ScrollableCell::ScrollableCell(KvoScrollable* container, KvoObject* object)
    : m_container(container),
      m_object(object),
      m_parent(object->Parent()),
      m_objectNode(object->Node()->Handle()) {
    // Home and strip size are taken now, while the object still stands in the strip; after a lift,
    // its parent and size may differ.
    m_home.m_item.Set(object);
    m_home.InitPoolItem();
    m_stripSize = object->Node()->Rect().Size();
    // Makes the handler when it is missing. AddListeners only looks one up and gives up when there
    // is none, so this has to come first.
    object->InitGestureHandler()->SetDraggable();
    AddListeners();
}

void ScrollableCell::GoHome(platform::SceneNode* fallbackParent) {
    if (m_objectNode.Get()) m_home.Retain(true, fallbackParent);
}

// Judges the drag by its travel so far. On a horizontal strip a horizontal drag is declined at
// once; a vertical one is taken only if one of the object's draggables can start, so an object
// that is already in action declines as well.
bool ScrollableCell::TakesDrag(const platform::PointerInfo& info) const {
    const UI::SwipeEventData travel{info.delta, info.position, info.pointerId};
    if (travel.Axis() == m_container->m_axis) return false;
    // Across the strip only something that lifts the object takes the drag; the strip scrolls otherwise.
    for (KvoDraggable* drag : m_object->ComponentSystem().GetComponents<KvoDraggable>())
        if (drag->CanStartDrag()) return true;
    return false;
}

ScrollableCell::~ScrollableCell() {
    RemoveListeners();
}

// The node handle is the test for a living object; m_object is not followed once the node has
// gone.
UI::CGestureHandler* ScrollableCell::Gestures() const {
    return m_objectNode.Get() ? m_object->Gestures() : nullptr;
}

// Runs on every strip update, so an object that leaves its parent stops scrolling the strip, and
// one that is put back under the same parent object starts again. With the node gone there is no
// handler to leave, and only the flag is cleared.
void ScrollableCell::UpdateCell() {
    if (!m_objectNode.Get()) {
        m_isListenerAdded = false;
        return;
    }
    if (m_object->Parent() != m_parent)
        RemoveListeners();
    else
        AddListeners();
}

void ScrollableCell::AddListeners() {
    if (m_isListenerAdded) return;
    UI::CGestureHandler* gestures = Gestures();
    if (!gestures) return;
    // Set only after a handler was found: a cell without one tries again on the next update, and a
    // cell that has its listeners never adds them twice.
    m_isListenerAdded = true;
    if (m_container->m_itemsYieldAlongAxis) {
        // The strip gets its scroll straight from the platform; what the object keeps lifts it out.
        gestures->EventTrigger()->AddDragGate(
            this, [this](const platform::PointerInfo& i) { return TakesDrag(i); });
        return;
    }
    KvoScrollable* container = m_container;
    gestures->OnStartSwipeListeners.Add(
        this, [container](const UI::SwipeEventData& ev) { container->OnBeginScroll(ev); });
    gestures->OnSwipingListeners.Add(this,
                                     [container](const UI::SwipeEventData& ev) { container->OnScroll(ev); });
    gestures->OnEndSwipeListeners.Add(
        this, [container](const UI::SwipeEventData& ev) { container->OnEndScroll(ev); });
}

void ScrollableCell::RemoveListeners() {
    if (!m_isListenerAdded) return;
    m_isListenerAdded = false;
    UI::CGestureHandler* gestures = Gestures();
    if (!gestures) return;
    // Takes back the gate and the swipe listeners whichever way they were added. Removal goes by
    // this cell as the owner, so the object's own drag listeners stay.
    gestures->EventTrigger()->RemoveDragGate(this);
    gestures->OnStartSwipeListeners.RemoveOwner(this);
    gestures->OnSwipingListeners.RemoveOwner(this);
    gestures->OnEndSwipeListeners.RemoveOwner(this);
}

// --- KvoScrollable ---

KvoScrollable::KvoScrollable() = default;
KvoScrollable::~KvoScrollable() = default;

void KvoScrollable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    if (m_axis != UI::SwipeAxis::Horizontal && m_axis != UI::SwipeAxis::Vertical) {
        platform::Log::Error("scrollable " + SceneNodeExt::PathOf(*this) + ": m_axis " +
                             std::to_string(static_cast<int>(m_axis)) +
                             " is neither 0 (horizontal) nor 1 (vertical), it scrolls horizontally");
        // ScrollPos and OnStartGame treat whatever is not vertical as horizontal, so the field is
        // set to match them.
        m_axis = UI::SwipeAxis::Horizontal;
    }
    // On a second set-up this destroys the old cells, whose destructors take their listeners off
    // the objects before new cells add theirs.
    m_cells.clear();
    m_gestureHandler = std::make_unique<UI::CGestureHandler>(Node());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners.Add(this,
                                                [this](const UI::SwipeEventData& ev) { OnBeginScroll(ev); });
    m_gestureHandler->OnSwipingListeners.Add(this, [this](const UI::SwipeEventData& ev) { OnScroll(ev); });
    m_gestureHandler->OnEndSwipeListeners.Add(this,
                                              [this](const UI::SwipeEventData& ev) { OnEndScroll(ev); });
    for (KvoObject* obj : Node()->GetComponentsInChildren<KvoObject>()) {
        // An object on the strip's own node already reaches the strip's handler: a cell would scroll twice.
        if (obj->Node() == Node()) continue;
        m_cells.push_back(std::make_unique<ScrollableCell>(this, obj));
    }
    m_scrollable = std::make_unique<UI::CScrollable>(&Node()->Rect(), m_axis, m_limit);
    // Needs the cells, because it looks the slots' toys up among them, and comes before StripSlots
    // so that the slots start with corrected lift scales.
    CheckSlots();
    m_stripSlots = std::make_unique<StripSlots>(*this);
    m_savedScroll.reset();
}

void KvoScrollable::CheckSlots() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        StripSlotData& slot = m_slots[i];
        const std::string where =
            "scrollable " + SceneNodeExt::PathOf(*this) + ": m_slots[" + std::to_string(i) + "]";
        if (!CellOf(slot.m_item.Get()))
            platform::Log::Error(where +
                                 " names no play object of the strip, the place is never refilled; point "
                                 "m_item at a toy below the strip");
        // Written as a negated comparison so that NaN fails it too; 0, -2 and infinity are also
        // replaced by 1, while 1.5 stays.
        if (!(slot.m_liftScale > 0.f) || !std::isfinite(slot.m_liftScale)) {
            platform::Log::Error(where + ": m_liftScale " + std::to_string(slot.m_liftScale) +
                                 " is not a size factor above 0, its toys keep their strip size");
            slot.m_liftScale = 1.f;
        }
    }
}

// A null object must find nothing: Object() is null for a cell whose object has gone, so comparing
// alone would match such a cell.
ScrollableCell* KvoScrollable::CellOf(const KvoObject* object) const {
    for (const auto& cell : m_cells)
        if (object && cell->Object() == object) return cell.get();
    return nullptr;
}

float KvoScrollable::ScrollPos() const {
    const platform::Vec2 pos = Node()->Rect().AnchoredPosition();
    return m_axis == UI::SwipeAxis::Vertical ? pos.y : pos.x;
}

// With no saved value the strip stays where the scene put it. A saved one is clamped, which needs
// m_limit.x not above m_limit.y: with limits -800 and 0, a saved -950 opens at -800.
void KvoScrollable::OnStartGame() {
    KvoComponentBase::OnStartGame();
    if (!m_keepScrollPos || !Owner()) return;
    int saved = 0;
    if (Owner()->ObjectData().TryGetInt(SaveKeys::ForComponent(kScrollPosKey, ComponentId()), saved)) {
        // Within today's limits: a strip authored shorter since then does not open beyond its end.
        platform::Vec2 pos = Node()->Rect().AnchoredPosition();
        (m_axis == UI::SwipeAxis::Vertical ? pos.y : pos.x) =
            std::clamp(static_cast<float>(saved), m_limit.x, m_limit.y);
        Node()->Rect().SetAnchoredPosition(pos);
        // Coasting is measured from here, not from where the scene file put the strip.
        m_scrollable = std::make_unique<UI::CScrollable>(&Node()->Rect(), m_axis, m_limit);
    }
    // Noted in both cases, so the strip writes nothing to the record until it has moved to another
    // whole unit.
    m_savedScroll = static_cast<int>(std::trunc(ScrollPos()));
}

void KvoScrollable::UpdateComponent(float dt) {
    if (HasNoObject("updated")) return;
    // Cells go first, so listeners match the objects' parents before anything moves. The position
    // is kept last, after the coasting and the slots have had their turn.
    for (const auto& cell : m_cells) cell->UpdateCell();
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
    if (m_stripSlots) m_stripSlots->Update(dt);
    KeepScrollPos();
}

void KvoScrollable::KeepScrollPos() {
    if (!m_keepScrollPos || !Owner()) return;
    // Whole units, as object positions are kept.
    const int pos = static_cast<int>(std::trunc(ScrollPos()));
    // An empty m_savedScroll equals no number, so without a noted position the first call writes.
    if (m_savedScroll == pos) return;
    m_savedScroll = pos;
    Owner()->ObjectData().InsertPair(KVData(SaveKeys::ForComponent(kScrollPosKey, ComponentId()), pos));
    if (IGameController* controller = Owner()->GameController()) controller->NotePlayChanged();
}

void KvoScrollable::OnBeginScroll(const UI::SwipeEventData&) {
    // The handlers get their callbacks during set-up before the scroller is made, hence the test
    // in all three routines.
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void KvoScrollable::OnScroll(const UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void KvoScrollable::OnEndScroll(const UI::SwipeEventData&) {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

}  // namespace Mirovan::Kivo
