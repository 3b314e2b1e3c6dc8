// A count-up timer that its owner advances by hand once per frame. The timer owns its TimerData; the
// owner drops or resets it once it has run out. Nothing here reads a clock.
#pragma once

#include <type_traits>

namespace Mirovan::Chrono {

// How far a timer has counted. Max: the time at which it runs out; Cur: time counted so far;
// Multiplier: factor applied to every advance. All in seconds.
struct TimerData {
    float Max = 0.f;
    float Cur = 0.f;
    float Multiplier = 1.f;

    TimerData() = default;
    explicit TimerData(float max) : Max(max) {}
    TimerData(float max, float multiplier) : Max(max), Multiplier(multiplier) {}

    template <class V>
    void Fields(V& f) {
        f("Max", Max);
        f("Cur", Cur);
        f("Multiplier", Multiplier);
    }
};

class Timer {
public:
    // A float or whole-number max (any number type, so Timer(0.5) is not ambiguous).
    template <class N>
    requires std::is_arithmetic_v<N>
    explicit Timer(N max) : m_data(static_cast<float>(max)) {}
    // Keeps its own copy of data.
    explicit Timer(const TimerData& data) : m_data(data) {}

    // Counts Multiplier x dT more; true while the count is at most Max, false once it is past Max.
    // Further calls keep counting.
    bool UpdateTimer(float dT);
    void Reset() { m_data.Cur = 0.f; }
    // Gives time back: Cur - time, clamped to 0..Max.
    void AddTime(float time);
    float GetCurrentTime() const { return m_data.Cur; }
    // Time left; negative once run out.
    float GetDeltaTime() const { return m_data.Max - m_data.Cur; }
    // Cur / Max. A timer of length 0 has nothing left to count and answers 1 (not a division by zero
    // that would carry NaN into an interpolation).
    float GetPercentage() const;

    const TimerData& Data() const { return m_data; }
    TimerData& Data() { return m_data; }

private:
    TimerData m_data;
};

}  // namespace Mirovan::Chrono
