/*
 * Counts time up towards a limit: with Max 1, a count of exactly 1 still reports true, and the
 * next positive advance reports false.
 */
#include "mirovan/chrono/timer.h"

#include "mirovan/generics/math_extensions.h"

namespace Mirovan::Chrono {

bool Timer::UpdateTimer(float dT) {
    m_data.Cur += m_data.Multiplier * dT;
    return m_data.Cur <= m_data.Max;
}

void Timer::AddTime(float time) {
    m_data.Cur = MathExtensions::Clamp(m_data.Cur - time, 0.f, m_data.Max);
}

float Timer::GetPercentage() const {
    if (m_data.Max == 0.f) return 1.f;
    return m_data.Cur / m_data.Max;
}

}  // namespace Mirovan::Chrono
