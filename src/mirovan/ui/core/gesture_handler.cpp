/*
 * A new handler reports nothing until SetTappable, SetDraggable or SetPressable subscribes it to
 * the matching trigger events. Two flags then link the callbacks: the swipe flag, up from drag
 * begin to drag end, silences taps, and the down flag lets UpdateHandler gather press time. Only a
 * handler that is both tappable and draggable can tell a tap from a drag, since the drag events
 * are what raise the swipe flag.
 */
#include "mirovan/ui/core/gesture_handler.h"

#include <cmath>

namespace Mirovan::UI {

using platform::PointerEventKind;
using platform::PointerInfo;

SwipeAxis SwipeEventData::Axis() const {
    // A tie counts as vertical, and so does no movement: (5, -5) and (0, 0) both give Vertical.
    return std::fabs(Delta.x) > std::fabs(Delta.y) ? SwipeAxis::Horizontal : SwipeAxis::Vertical;
}

// A delta of (-8, 3) is horizontal and gives -1; (2, -6) is vertical and gives 1; a zero delta
// gives 0.
int SwipeEventData::Direction() const {
    auto sign = [](float v) { return v > 0.f ? 1 : (v < 0.f ? -1 : 0); };
    return Axis() == SwipeAxis::Horizontal ? sign(Delta.x) : -sign(Delta.y);
}

void PointerTriggerExt::AddTriggerListener(platform::PointerTrigger& trigger, PointerEventKind kind,
                                           const void* owner, platform::PointerCallback callback, int slot) {
    trigger.AddListener(kind, owner, std::move(callback), slot);
}

CGestureHandler::CGestureHandler(platform::SceneNode* node) : m_node(node->Handle()) {
    // A trigger already on the node is shared with its other users, so the destructor takes out
    // only this handler's listeners and leaves the component in place.
    m_eventTrigger = node->GetComponent<platform::PointerTrigger>();
    if (!m_eventTrigger) m_eventTrigger = node->AddComponent<platform::PointerTrigger>();
}

CGestureHandler::~CGestureHandler() {
    // The trigger goes with the node; while the node lives, no callback may reach a dead handler.
    if (m_node) m_eventTrigger->RemoveListeners(this);
}

// Only the gesture lists are touched: the handler's own subscriptions to the trigger stay, so
// other owners' callbacks go on working.
void CGestureHandler::RemoveListeners(const void* owner) {
    OnTapListeners.RemoveOwner(owner);
    OnStartSwipeListeners.RemoveOwner(owner);
    OnSwipingListeners.RemoveOwner(owner);
    OnEndSwipeListeners.RemoveOwner(owner);
    OnStartPressListeners.RemoveOwner(owner);
    OnPressingListeners.RemoveOwner(owner);
    OnEndPressListeners.RemoveOwner(owner);
}

void CGestureHandler::SetTappable() {
    // Passing this as the owner is what lets the destructor find and remove the callback, which
    // captures the handler.
    PointerTriggerExt::AddTriggerListener(*m_eventTrigger, PointerEventKind::PointerClick, this,
                                          [this](const PointerInfo& i) { Click(i); });
}

void CGestureHandler::SetDraggable() {
    PointerTriggerExt::AddTriggerListener(*m_eventTrigger, PointerEventKind::BeginDrag, this,
                                          [this](const PointerInfo& i) { BeginDrag(i); });
    PointerTriggerExt::AddTriggerListener(*m_eventTrigger, PointerEventKind::Drag, this,
                                          [this](const PointerInfo& i) { Drag(i); });
    PointerTriggerExt::AddTriggerListener(*m_eventTrigger, PointerEventKind::EndDrag, this,
                                          [this](const PointerInfo& i) { EndDrag(i); });
}

void CGestureHandler::SetPressable() {
    PointerTriggerExt::AddTriggerListener(*m_eventTrigger, PointerEventKind::PointerUp, this,
                                          [this](const PointerInfo& i) { PointerUp(i); });
    PointerTriggerExt::AddTriggerListener(*m_eventTrigger, PointerEventKind::PointerDown, this,
                                          [this](const PointerInfo& i) { PointerDown(i); });
}

void CGestureHandler::UpdateHandler(float dt) {
    if (!m_onDown) return;
    // Added before the call, so PressTime already includes this frame when the listeners run; they
    // are passed the frame's time, not the total.
    m_pressTime += dt;
    OnPressingListeners.Invoke(dt);
}

void CGestureHandler::Click(const PointerInfo& info) {
    // The click of a released drag arrives while the drag is still on: a drag is never also a tap.
    if (m_isSwiping) return;
    OnTapListeners.Invoke(info.position);
}

void CGestureHandler::BeginDrag(const PointerInfo& info) {
    m_isSwiping = true;
    OnStartSwipeListeners.Invoke({info.delta, info.position, info.pointerId});
}

void CGestureHandler::Drag(const PointerInfo& info) {
    OnSwipingListeners.Invoke({info.delta, info.position, info.pointerId});
}

void CGestureHandler::EndDrag(const PointerInfo& info) {
    // The flag falls only after the listeners have run, so IsSwiping still reads true inside them.
    OnEndSwipeListeners.Invoke({info.delta, info.position, info.pointerId});
    m_isSwiping = false;
}

void CGestureHandler::PointerDown(const PointerInfo&) {
    m_onDown = true;
    OnStartPressListeners.Invoke();
}

void CGestureHandler::PointerUp(const PointerInfo&) {
    m_onDown = false;
    // The total comes from UpdateHandler alone: three frames of 0.02 s give about 0.06, and a
    // press released before any update gives 0. The reset comes afterwards, so that the next press
    // starts from zero.
    OnEndPressListeners.Invoke(m_pressTime);
    m_pressTime = 0.f;
}

}  // namespace Mirovan::UI
