#include "mirovan/kivo/object/gestures/scrollable.h"

#include <cmath>

#include "mirovan/generics/math_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"

namespace Mirovan::UI {

namespace {
// Coasting below this speed (design units per second) stops.
constexpr float kRestSpeed = 1.f;
}  // namespace

CScrollable::CScrollable(platform::NodeRect* target, SwipeAxis axis, platform::Vec2 limit)
    : m_target(target), m_axisInt(axis == SwipeAxis::Vertical ? 1 : 0), m_limit(limit) {
    if (m_target && m_target->Node()) {
        m_targetNode = m_target->Node()->Handle();
        // Measured from where the strip stands, so that a scroll in the first frame has no jump in speed.
        m_prevPos = m_target->AnchoredPosition();
    }
}

platform::NodeRect* CScrollable::Target() const {
    return m_targetNode.Get() ? m_target : nullptr;
}

float CScrollable::Clamped(float a) const {
    return MathExtensions::Clamp(a, m_limit.x, m_limit.y);
}

void CScrollable::OnBeginScroll() {
    m_scrolling = true;
}

void CScrollable::OnEndScroll() {
    m_scrolling = false;
}

void CScrollable::OnScroll(platform::Vec2 delta) {
    platform::NodeRect* target = Target();
    if (!target) return;
    platform::Vec2 step = NodeRectExtensions::GetScaledPos(target->Node(), delta);
    platform::Vec2 pos = target->AnchoredPosition();
    AxisOf(pos) = Clamped(AxisOf(pos) + AxisOf(step));
    target->SetAnchoredPosition(pos);
}

void CScrollable::UpdateScroll(float dt) {
    platform::NodeRect* target = Target();
    if (!target) return;
    platform::Vec2 pos = target->AnchoredPosition();
    if (m_scrolling) {
        // A frame without time measures no speed (and divides by nothing).
        if (dt > 0.f) {
            const platform::Vec2 measured = (pos - m_prevPos) / dt;
            const float t = MathExtensions::Clamp(2.f * dt, 0.f, 1.f);
            m_velocity = platform::Vec2::Lerp(m_velocity, measured, {t, t});
        }
    } else {
        float& v = AxisOf(m_velocity);
        v *= std::pow(m_decelerationRate, dt);
        if (std::fabs(v) < kRestSpeed) v = 0.f;
        // Clamped every frame, at rest too: a strip placed beyond its limits is brought back.
        AxisOf(pos) = Clamped(AxisOf(pos) + v * dt);
        target->SetAnchoredPosition(pos);
    }
    m_prevPos = target->AnchoredPosition();
}

}  // namespace Mirovan::UI
