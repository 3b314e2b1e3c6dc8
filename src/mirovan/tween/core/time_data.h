// The timing of a tween step: a duration and a delay, each a range that a value is drawn from. A
// TimeData is shared by reference (TimeDataRef) between a record and every step built from it, so the
// one-time clamp of its ranges is seen by all of them.
#pragma once

#include <memory>

namespace Mirovan {

// A float range; with min equal to max it is a single value.
struct RangeData {
    float m_min = 0.f;
    float m_max = 0.f;
    // Set by the first Clamp; not configured.
    bool m_hasClamped = false;

    RangeData() = default;
    explicit RangeData(float value) : m_min(value), m_max(value) {}
    RangeData(float min, float max) : m_min(min), m_max(max) {}

    // A value from the range, clamping it first. A single value is answered without drawing.
    float GetRand();
    // The first time only: min into 0..1000, then max into min..1000. Negative times read as 0.
    void Clamp();

    template <class V>
    void Fields(V& f) {
        f("m_min", m_min);
        f("m_max", m_max);
    }
};

// Seconds: how long a step interpolates and how long it waits before.
struct TimeData {
    RangeData m_duration;
    RangeData m_delay;

    TimeData() = default;
    explicit TimeData(float duration) : m_duration(duration), m_delay(0.f) {}
    TimeData(float duration, float delay) : m_duration(duration), m_delay(delay) {}
    explicit TimeData(RangeData duration) : m_duration(duration), m_delay(0.f) {}
    TimeData(RangeData duration, RangeData delay) : m_duration(duration), m_delay(delay) {}

    template <class V>
    void Fields(V& f) {
        f("m_duration", m_duration);
        f("m_delay", m_delay);
    }
};

// A shared reference to a TimeData: copies of the reference share one object. A default reference holds
// a new TimeData of its own. Its fields are the TimeData's, so scene files write the times inline and a
// copied node gets TimeData objects of its own.
class TimeDataRef {
public:
    TimeDataRef() : m_ptr(std::make_shared<TimeData>()) {}
    TimeDataRef(std::shared_ptr<TimeData> ptr) : m_ptr(ptr ? std::move(ptr) : std::make_shared<TimeData>()) {}
    TimeDataRef(const TimeData& data) : m_ptr(std::make_shared<TimeData>(data)) {}

    TimeData& operator*() const { return *m_ptr; }
    TimeData* operator->() const { return m_ptr.get(); }
    TimeData* Get() const { return m_ptr.get(); }
    bool operator==(const TimeDataRef& o) const { return m_ptr == o.m_ptr; }

    template <class V>
    void Fields(V& f) {
        m_ptr->Fields(f);
    }

private:
    std::shared_ptr<TimeData> m_ptr;
};

}  // namespace Mirovan
