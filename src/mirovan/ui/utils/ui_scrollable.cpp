/*
 * Moves its node sideways under swipes and glides, with SetX as the one path by which both reach
 * the position. Start caches the rectangles that later calls read and hooks up the swipe
 * callbacks. Each frame settles the limits before following the glide, so a glide step is clamped
 * against the current canvas width.
 */
#include "mirovan/ui/utils/ui_scrollable.h"

#include <cmath>

#include "mirovan/generics/math_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/tween/core/easing.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::UI {

UIScrollable::UIScrollable() = default;
UIScrollable::~UIScrollable() = default;

void UIScrollable::Start() {
    m_nodeRect = &Node()->Rect();
    m_rootNodeRect = &Node()->Root()->Rect();
    if (!m_reference)
        platform::Log::Error("UIScrollable " + Node()->Path() + ": no reference (" + m_reference.path +
                             "), so it does not scroll");
    m_swipeHandler = std::make_unique<CGestureHandler>(Node());
    m_swipeHandler->SetDraggable();
    // A new swipe takes over from any glide still running.
    m_swipeHandler->OnStartSwipeListeners.Add(this,
                                              [this](const SwipeEventData&) { m_inertiaPoint.reset(); });
    m_swipeHandler->OnSwipingListeners.Add(this, [this](const SwipeEventData& ev) { OnSwiping(ev); });
    m_swipeHandler->OnEndSwipeListeners.Add(this, [](const SwipeEventData&) {});
}

void UIScrollable::Update(float dt) {
    UpdateLimit();
    FollowInertia(dt);
}

void UIScrollable::UpdateLimit() {
    platform::SceneNode* reference = m_reference.Get();
    // Returning before the width is stored leaves the work to a later frame, once a reference can
    // be had.
    if (!reference || !m_rootNodeRect) return;
    const float rootWidth = m_rootNodeRect->Size().x;
    if (Tween::Approximately(rootWidth, m_rootWidth)) return;
    m_rootWidth = rootWidth;
    const platform::NodeRect& ref = reference->Rect();
    // Half the width difference, never negative, so -m_right cannot exceed m_left. A reference
    // 1600 wide at x 50 on a canvas 1000 wide gives e = 300, m_left = 250 and m_right = 350: x
    // runs from -350 to 250.
    const float e = std::fabs(ref.Size().x - rootWidth) * 0.5f;
    m_left = e - ref.AnchoredPosition().x;
    m_right = e + ref.AnchoredPosition().x;
    platform::Vec2 pos = m_nodeRect->AnchoredPosition();
    pos.x = m_left;
    m_nodeRect->SetAnchoredPosition(pos);
}

void UIScrollable::FollowInertia(float dt) {
    if (!m_inertiaPoint) return;
    const bool moving = m_inertiaPoint->Moving(dt, false);
    // The last step takes the glide's end point rather than Cur, so that the strip lands on it,
    // limits permitting.
    SetX(moving ? m_inertiaPoint->Cur.x : m_inertiaPoint->Max.x);
    if (!moving) m_inertiaPoint.reset();
}

void UIScrollable::OnSwiping(const SwipeEventData& ev) {
    // Limits are known only once a reference gave them; without one the strip stays put.
    if (!m_reference) return;
    const platform::Vec2 delta = NodeRectExtensions::GetScaledPos(Node(), ev.Delta);
    SetX(m_nodeRect->AnchoredPosition().x + delta.x);
}

void UIScrollable::SetX(float x) {
    platform::Vec2 pos = m_nodeRect->AnchoredPosition();
    pos.x = MathExtensions::Clamp(x, -m_right, m_left);
    m_nodeRect->SetAnchoredPosition(pos);
}

}  // namespace Mirovan::UI
