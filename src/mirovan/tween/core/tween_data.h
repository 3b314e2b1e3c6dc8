// The records that describe a tween (what value to reach, how, in how much time, how often) and the
// value holders that a tween, its lerper and its target share. Records are plain values configured in
// scene files or built in code; only their TimeData is shared by reference.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "mirovan/tween/core/easing.h"
#include "mirovan/tween/core/time_data.h"
#include "platform/base/enum_names.h"
#include "platform/base/math.h"

namespace Mirovan::Tween {

// To: the record's value is the step's end. By: it is added to the step's start.
enum class TweenType : int32_t { To = 0, By = 1 };
PLATFORM_ENUM_NAMES(TweenType, "To", "By")

// Restart: every repeat plays the steps again from the first. Yoyo: every repeat plays them backwards.
enum class Loop : int32_t { Restart = 0, Yoyo = 1 };
PLATFORM_ENUM_NAMES(Loop, "Restart", "Yoyo")

// How often the steps run again after the first pass (0: no repeat); below zero they never stop.
struct LoopData {
    int32_t m_loopCount = 0;
    Loop m_loopType = Loop::Restart;

    LoopData() = default;
    explicit LoopData(int32_t loopCount) : m_loopCount(loopCount) {}
    LoopData(int32_t loopCount, Loop loopType) : m_loopCount(loopCount), m_loopType(loopType) {}

    template <class V>
    void Fields(V& f) {
        f("m_loopCount", m_loopCount);
        f("m_loopType", m_loopType);
    }
};

// How one step moves: To or By, its curve, and its times (shared with every step built from it).
struct TweenData {
    TweenType m_tweenType = TweenType::To;
    Easing m_easeType = Easing::Linear;
    TimeDataRef m_timeData;

    TweenData() = default;
    explicit TweenData(TimeDataRef time) : m_timeData(std::move(time)) {}
    TweenData(Easing ease, TimeDataRef time) : m_easeType(ease), m_timeData(std::move(time)) {}
    TweenData(TweenType type, Easing ease, TimeDataRef time)
        : m_tweenType(type), m_easeType(ease), m_timeData(std::move(time)) {}

    template <class V>
    void Fields(V& f) {
        f("m_tweenType", m_tweenType);
        f("m_easeType", m_easeType);
        f("m_timeData", m_timeData);
    }
};

// The value a step reaches, under its field name: one of these per kind of step.
struct PosField {
    static constexpr const char* kName = "m_pos";
    platform::Vec2 m_pos;
    platform::Vec2& Value() { return m_pos; }
};
struct ScaleField {
    static constexpr const char* kName = "m_scale";
    platform::Vec2 m_scale;
    platform::Vec2& Value() { return m_scale; }
};
struct RotationField {
    static constexpr const char* kName = "m_rotation";
    float m_rotation = 0.f;
    float& Value() { return m_rotation; }
};
struct AlphaField {
    static constexpr const char* kName = "m_alpha";
    float m_alpha = 0.f;
    float& Value() { return m_alpha; }
};
struct ColorField {
    static constexpr const char* kName = "m_color";
    platform::Rgba m_color;
    platform::Rgba& Value() { return m_color; }
};

// A value to reach and the step that reaches it; the value's field comes first in scene files.
template <class Field>
struct StepData : Field {
    using ValueType = std::remove_reference_t<decltype(std::declval<Field&>().Value())>;

    TweenData m_tween;

    StepData() = default;
    StepData(ValueType value, TweenData tween) : m_tween(std::move(tween)) { this->Value() = value; }
    // A To step of a fixed duration.
    StepData(ValueType value, float duration, Easing ease, float delay)
        : StepData(value, TweenData(TweenType::To, ease, TimeData(duration, delay))) {}

    template <class V>
    void Fields(V& f) {
        f(Field::kName, this->Value());
        f("m_tween", m_tween);
    }
};

// An anchored position (or offset, with By) to reach.
struct MoveData : StepData<PosField> {
    using StepData::StepData;
    MoveData(platform::Vec2 pos, float duration, TweenType tweenType, Easing ease, float delay)
        : StepData(pos, TweenData(tweenType, ease, TimeData(duration, delay))) {}
    // A duration drawn from a range, no delay.
    MoveData(platform::Vec2 pos, RangeData range, TweenType tweenType, Easing ease)
        : StepData(pos, TweenData(tweenType, ease, TimeData(range))) {}
};

// A local scale x, y to reach.
struct ScaleData : StepData<ScaleField> {
    using StepData::StepData;
};

// Degrees about z to reach.
struct RotationData : StepData<RotationField> {
    using StepData::StepData;
};

// An alpha 0..1 to reach.
struct FadeData : StepData<AlphaField> {
    using StepData::StepData;
};

// A tint to reach.
struct ColorData : StepData<ColorField> {
    using StepData::StepData;
};

// A number counted from m_from to m_to (always absolute).
struct NumberData {
    float m_from = 0.f;
    float m_to = 0.f;
    Easing m_easeType = Easing::Linear;
    TimeDataRef m_timeData;

    NumberData() = default;
    NumberData(float from, float to, Easing easeType, TimeDataRef time)
        : m_from(from), m_to(to), m_easeType(easeType), m_timeData(std::move(time)) {}

    template <class V>
    void Fields(V& f) {
        f("m_from", m_from);
        f("m_to", m_to);
        f("m_easeType", m_easeType);
        f("m_timeData", m_timeData);
    }
};

// One frame of a sprite animation: the sprite (by name), how long it shows and, above 0, the size that
// the image is fitted into when the frame shows.
struct SpriteAnimData {
    std::string m_sprite;
    float m_duration = 0.f;
    float m_maxSize = 0.f;

    template <class V>
    void Fields(V& f) {
        f("m_sprite", m_sprite);
        f("m_duration", m_duration);
        f("m_maxSize", m_maxSize);
    }
};

// The values of one tween step: at most four floats (x, y; an angle; an alpha; r, g, b, a), kept inline
// so that building, interpolating and writing values never allocates. Entries past four are dropped.
class TweenValues {
public:
    static constexpr size_t kCapacity = 4;

    TweenValues() = default;
    TweenValues(std::initializer_list<float> values)
        : TweenValues(std::span<const float>(values.begin(), values.size())) {}
    explicit TweenValues(std::span<const float> values)
        : m_size(static_cast<uint32_t>(std::min(values.size(), kCapacity))) {
        std::copy_n(values.begin(), m_size, m_v.begin());
    }
    static TweenValues Of(platform::Vec2 v) { return {v.x, v.y}; }
    static TweenValues Of(const platform::Rgba& c) { return {c.r, c.g, c.b, c.a}; }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    float& operator[](size_t i) { return m_v[i]; }
    float operator[](size_t i) const { return m_v[i]; }
    float* begin() { return m_v.data(); }
    float* end() { return m_v.data() + m_size; }
    const float* begin() const { return m_v.data(); }
    const float* end() const { return m_v.data() + m_size; }
    std::span<const float> Span() const { return {m_v.data(), m_size}; }
    // a + e x (b - a) for every entry of a. All four lanes are computed so that the result is one wide
    // store: the per-frame path copies and reads it straight after, and a wide read of values written one
    // float at a time would stall on store forwarding. Lanes past the size hold finite leftovers.
    static TweenValues Lerp(const TweenValues& a, const TweenValues& b, float e) {
        TweenValues r;
        for (size_t i = 0; i < kCapacity; ++i) r.m_v[i] = a.m_v[i] + e * (b.m_v[i] - a.m_v[i]);
        r.m_size = a.m_size;
        return r;
    }
    // Shortens to n entries (never grows).
    void Truncate(size_t n) { m_size = static_cast<uint32_t>(std::min<size_t>(n, m_size)); }

    // Component-wise sum over the shorter of the two.
    TweenValues operator+(const TweenValues& o) const {
        TweenValues r = *this;
        r.Truncate(o.size());
        for (size_t i = 0; i < r.size(); ++i) r.m_v[i] += o.m_v[i];
        return r;
    }
    bool operator==(const TweenValues& o) const {
        return m_size == o.m_size && std::equal(begin(), end(), o.begin());
    }

private:
    std::array<float, kCapacity> m_v{};
    uint32_t m_size = 0;
};

// What a tween, its lerper and its target all see: the values now and which step is running. Each kind
// of value has its own empty subclass, which gives a target a separate read and write for each kind.
class ITweenTargetData {
public:
    TweenValues TargetData;
    int32_t CurIdx = 0;
};

class TweenMoveData : public ITweenTargetData {};      // x, y
class TweenRotationData : public ITweenTargetData {};  // degrees
class TweenScaleData : public ITweenTargetData {};     // x, y
class TweenFadeData : public ITweenTargetData {};      // alpha
class TweenColorData : public ITweenTargetData {};     // r, g, b, a
class TweenAnimData : public ITweenTargetData {};      // a fraction nobody reads; CurIdx is the frame
class TweenNumberData : public ITweenTargetData {};    // the number

}  // namespace Mirovan::Tween
