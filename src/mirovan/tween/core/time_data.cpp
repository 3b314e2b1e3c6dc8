/*
 * Clamps a time range once, then answers its single value or a linear blend between its ends from
 * one random draw.
 */
#include "mirovan/tween/core/time_data.h"

#include "mirovan/generics/math_extensions.h"
#include "mirovan/tween/core/easing.h"

namespace Mirovan {

namespace {

constexpr float kLongestTime = 1000.f;

}  // namespace

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_min = MathExtensions::Clamp(m_min, 0.f, kLongestTime);
    // Uses the already clamped m_min, so a range of 5..2 becomes 5..5.
    m_max = MathExtensions::Clamp(m_max, m_min, kLongestTime);
    m_hasClamped = true;
}

float RangeData::GetRand() {
    Clamp();
    if (Tween::Approximately(m_max, m_min)) return m_max;
    const float r = static_cast<float>(MathExtensions::GetRandom().NextDouble());
    return m_min + (m_max - m_min) * r;
}

}  // namespace Mirovan
