// Interpolation over time. A TweenLerpData is one step from a start to an end with its own delay and
// duration; a TweenLerper plays a list of steps in order, repeats them by the loop rule and hands the
// current step's index and values to the value holder it was given (owned by the tween that owns the
// lerper). Both are advanced by hand, once per frame.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "mirovan/tween/core/tween_data.h"

namespace platform {
class AmbientRest;
}

namespace Mirovan::Tween {

class TweenLerpData {
public:
    TweenLerpData(float start, float end, TweenData tweenData);
    TweenLerpData(const TweenValues& start, const TweenValues& end, TweenData tweenData);
    TweenLerpData(float start, float end, TimeDataRef time);
    TweenLerpData(float start, float end, float duration, float delay);
    TweenLerpData(const TweenValues& start, const TweenValues& end, float duration, float delay);
    TweenLerpData(platform::Vec2 start, platform::Vec2 end, float duration, float delay);

    // Start and end must be of one length; the shorter one governs when they are not.
    void Init(const TweenValues& start, const TweenValues& end, TweenData tweenData);
    // Back to waiting: the start values, a new delay drawn.
    void Replay();
    // True while the step runs. The first frame of a step only ends its delay (even a delay of 0), so
    // nothing is interpolated in it; the frame after the last one reports the step over.
    bool Lerping(float dt);
    // The one frame that most frames are: an interpolating step that goes on after dt more. True with
    // the time advanced and the values interpolated; false, with nothing changed, on any other frame.
    bool Advance(float dt);
    void Lerp(float percentage);
    // Finished, with the end values.
    void Done();
    // Exchanges start and end.
    void Swap();
    void SetValues(const TweenValues& newValues) { m_values = newValues; }

    const TweenValues& Values() const { return m_values; }
    bool IsWaiting() const { return m_phase == Phase::Waiting; }
    // Held at the start of a cycle while the scene rests; its delay has not begun.
    bool IsHeld() const { return m_phase == Phase::Held; }
    void Hold() { m_phase = Phase::Held; }
    void EndHold() { m_phase = Phase::Waiting; }
    bool IsInterpolating() const { return m_phase == Phase::Interpolating; }
    // The time counted in the current phase and that phase's length. A tween batch advances an
    // interpolating step's time outside the step and hands it back with SetElapsed.
    float Elapsed() const { return m_elapsed; }
    float Length() const { return m_length; }
    void SetElapsed(float elapsed) { m_elapsed = elapsed; }

private:
    enum class Phase : uint8_t { Idle, Waiting, Interpolating, Held };

    // The per-frame fields come first and sit together: the time counted, its phase and the values; the
    // step's record (whose curve is the one field of it read on every frame) follows them. One count
    // serves the delay and then the interpolation, which never run at once; it runs at the speed of
    // time, so it needs no multiplier.
    float m_elapsed = 0.f;
    float m_length = 0.f;
    Phase m_phase = Phase::Idle;

public:
    TweenValues m_start;
    TweenValues m_end;

private:
    TweenValues m_values;

public:
    TweenData m_tweenData;
};

// The steps of a lerper in play order. The first is held inline (most tweens have one step), so the
// per-frame update reads it next to the rest of its tween instead of in another heap block.
class TweenLerpSteps {
public:
    explicit TweenLerpSteps(std::vector<TweenLerpData> steps) : m_count(steps.size()) {
        if (steps.empty()) return;
        m_first.emplace(std::move(steps.front()));
        steps.erase(steps.begin());
        m_rest = std::move(steps);
    }
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    TweenLerpData& operator[](size_t i) { return i == 0 ? *m_first : m_rest[i - 1]; }

private:
    // The count is read on every frame, next to the first step.
    size_t m_count;
    std::optional<TweenLerpData> m_first;
    std::vector<TweenLerpData> m_rest;
};

class TweenLerper {
public:
    // The target must outlive the lerper. Starts playing at once.
    TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, LoopData loopData);
    TweenLerper(const TweenLerper&) = delete;
    TweenLerper& operator=(const TweenLerper&) = delete;

    void Replay();
    // True while anything is left to play.
    bool Lerping(float dt);
    // The current step's end values become current.
    void SetDone();
    // Jumps to the last step's end.
    void FastForward();
    // Every step back to its start, each with a new delay.
    void Reset();
    void Swap();
    // Called when the current step has just finished: moves to the next step or repeat; false when the
    // list is over.
    bool ShouldLoop();
    // An endless list that no finger started: while the scene rests, each time the list comes to its
    // end it waits there, holding its last values, until the rest is over. None: it never waits.
    void RestAtCycleEnds(const platform::AmbientRest* rest) { m_rest = rest; }
    // Waiting at the end of a cycle.
    bool IsHeld() {
        const TweenLerpData* cur = Current();
        return cur && cur->IsHeld();
    }

    size_t Count() const { return m_nodes.size(); }
    int32_t CurLoop() const { return m_curLoop; }
    // The step now playing, or none for a list without steps.
    TweenLerpData* Current() {
        return m_nodes.empty() ? nullptr : &m_nodes[static_cast<size_t>(m_target.CurIdx)];
    }

private:
    ITweenTargetData& m_target;
    TweenLerpSteps m_nodes;
    // The current step is held: true while the rest goes on, else the step's delay begins.
    bool WaitAtCycleEnd(float dt);

    LoopData m_loopData;
    int32_t m_curLoop = 0;
    int32_t m_delta = 1;
    const platform::AmbientRest* m_rest = nullptr;
};

// The per-frame path is defined here so that a tween's update compiles into one flat function.

inline bool TweenLerpData::Lerping(float dt) {
    if (m_phase == Phase::Waiting) {
        m_elapsed += dt;
        if (m_elapsed <= m_length) return true;
        // The rest of this frame's time is not carried into the interpolation.
        m_elapsed = 0.f;
        m_length = m_tweenData.m_timeData->m_duration.GetRand();
        m_phase = Phase::Interpolating;
        return true;
    }
    if (m_phase == Phase::Interpolating) {
        if (Advance(dt)) return true;
        m_elapsed += dt;
        m_phase = Phase::Idle;
        return false;
    }
    return false;
}

inline bool TweenLerpData::Advance(float dt) {
    if (m_phase != Phase::Interpolating) return false;
    const float elapsed = m_elapsed + dt;
    // A step of no length is over at its first interpolating frame.
    const float p = m_length > 0.f ? elapsed / m_length : std::numeric_limits<float>::infinity();
    if (p > 1.f) return false;
    m_elapsed = elapsed;
    Lerp(p);
    return true;
}

inline void TweenLerpData::Lerp(float percentage) {
    float e = CEasings::GetEasing(percentage, m_tweenData.m_easeType);
    // The eased fraction is held in [0, 1], so the Back curves' overshoot stays inside the step; NaN is 0.
    if (!(e >= 0.f))
        e = 0.f;
    else if (e > 1.f)
        e = 1.f;
    m_values = TweenValues::Lerp(m_start, m_end, e);
}

inline bool TweenLerper::Lerping(float dt) {
    // A list without steps has nothing to play.
    if (m_nodes.empty()) return false;
    TweenLerpData& cur = m_nodes[static_cast<size_t>(m_target.CurIdx)];
    if (cur.Lerping(dt)) {
        m_target.TargetData = cur.Values();
        return true;
    }
    if (cur.IsHeld()) return WaitAtCycleEnd(dt);
    SetDone();
    return ShouldLoop();
}

}  // namespace Mirovan::Tween
