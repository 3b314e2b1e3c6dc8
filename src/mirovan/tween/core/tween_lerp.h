// Interpolation over time. A TweenLerpData is one step from a start to an end with its own delay and
// duration; a TweenLerper plays a list of steps in order, repeats them by the loop rule and hands the
// current step's index and values to the value holder it was given (owned by the tween that owns the
// lerper). Both are advanced by hand, once per frame.
#pragma once

#include <optional>
#include <vector>

#include "mirovan/chrono/timer.h"
#include "mirovan/tween/core/tween_data.h"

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
    void Lerp(float percentage);
    // Finished, with the end values.
    void Done();
    // Exchanges start and end.
    void Swap();
    void SetValues(const TweenValues& newValues) { m_values = newValues; }

    const TweenValues& Values() const { return m_values; }
    bool IsWaiting() const { return m_delayTimer.has_value(); }
    bool IsInterpolating() const { return m_lerpTimer.has_value(); }

    TweenValues m_start;
    TweenValues m_end;
    TweenData m_tweenData;
    std::optional<Chrono::Timer> m_lerpTimer;
    std::optional<Chrono::Timer> m_delayTimer;

private:
    TweenValues m_values;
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

    const std::vector<TweenLerpData>& Nodes() const { return m_nodes; }
    int32_t CurLoop() const { return m_curLoop; }

private:
    ITweenTargetData& m_target;
    std::vector<TweenLerpData> m_nodes;
    LoopData m_loopData;
    int32_t m_curLoop = 0;
    int32_t m_delta = 1;
};

}  // namespace Mirovan::Tween
