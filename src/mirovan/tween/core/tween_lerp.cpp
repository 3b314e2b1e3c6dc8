/*
 * Sets up, rewinds and ends the steps of an interpolation and decides what plays after each one. A
 * step's Init stores its ends and its record, then rewinds through Replay; the per-frame path ends
 * a step with SetDone and asks ShouldLoop for the next. The lerper keeps its position in CurIdx of
 * the value holder it shares, so whatever changes that index steers playback. Steps are rewound
 * together, once per pass, not as each one begins.
 */
#include "mirovan/tween/core/tween_lerp.h"

#include <utility>

#include "mirovan/generics/math_extensions.h"
#include "platform/scene/ambient_rest.h"

namespace Mirovan::Tween {

TweenLerpData::TweenLerpData(float start, float end, TweenData tweenData) {
    Init({start}, {end}, std::move(tweenData));
}
TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, TweenData tweenData) {
    Init(start, end, std::move(tweenData));
}
TweenLerpData::TweenLerpData(float start, float end, TimeDataRef time) {
    Init({start}, {end}, TweenData(std::move(time)));
}
TweenLerpData::TweenLerpData(float start, float end, float duration, float delay) {
    Init({start}, {end}, TweenData(TimeData(duration, delay)));
}
TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, float duration, float delay) {
    Init(start, end, TweenData(TimeData(duration, delay)));
}
TweenLerpData::TweenLerpData(platform::Vec2 start, platform::Vec2 end, float duration, float delay) {
    Init(TweenValues::Of(start), TweenValues::Of(end), TweenData(TimeData(duration, delay)));
}

void TweenLerpData::Init(const TweenValues& start, const TweenValues& end, TweenData tweenData) {
    m_start = start;
    m_end = end;
    // Interpolating reads both arrays at every index of the values.
    const size_t n = std::min(m_start.size(), m_end.size());
    m_start.Truncate(n);
    m_end.Truncate(n);
    m_tweenData = std::move(tweenData);
    // Has to come last: Replay copies the shortened start and draws the delay from the record just
    // stored.
    Replay();
}

void TweenLerpData::Replay() {
    m_values = m_start;
    m_elapsed = 0.f;
    // This length is the delay's for now; Lerping draws the duration into the same field once the
    // delay has run out.
    m_length = m_tweenData.m_timeData->m_delay.GetRand();
    m_phase = Phase::Waiting;
}

void TweenLerpData::Done() {
    m_phase = Phase::Idle;
    m_values = m_end;
}

void TweenLerpData::Swap() {
    std::swap(m_start, m_end);
}

TweenLerper::TweenLerper(ITweenTargetData& target, std::vector<TweenLerpData> nodes, LoopData loopData)
    : m_target(target), m_nodes(std::move(nodes)), m_loopData(loopData) {
    Replay();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    m_target.CurIdx = 0;
    Reset();
}

void TweenLerper::Reset() {
    for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i].Replay();
}

void TweenLerper::Swap() {
    for (size_t i = 0; i < m_nodes.size(); ++i) m_nodes[i].Swap();
}

void TweenLerper::SetDone() {
    if (m_nodes.empty()) return;
    TweenLerpData& cur = m_nodes[static_cast<size_t>(m_target.CurIdx)];
    cur.Done();
    m_target.TargetData = cur.Values();
}

bool TweenLerper::ShouldLoop() {
    const int32_t count = static_cast<int32_t>(m_nodes.size());
    if (count == 0) return false;
    const int32_t finished = m_target.CurIdx;
    const int32_t next = finished + m_delta;
    m_target.CurIdx = next;
    // The next step's delay has been waiting since the last Reset; it starts at the next update.
    if (next >= 0 && next < count) return true;
    // With three steps, Yoyo and a count of 1, the indices run 0, 1, 2, then 2, 1, 0. Next is 3
    // when the first pass ends and -1 when the second does; by then the count is 0, and the clamp
    // turns -1 into 0 so that Current still finds a real step.
    if (m_curLoop == 0) {
        m_target.CurIdx = MathExtensions::Clamp(next, 0, count - 1);
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        // The step that just finished plays again, now backwards.
        m_delta = -m_delta;
        m_target.CurIdx = finished;
        Swap();
    } else {
        m_target.CurIdx = 0;
    }
    // A negative count is never decreased, so it never reaches 0.
    if (m_curLoop > 0) --m_curLoop;
    // Puts every step in Waiting, so the Hold below must follow it or the hold would be lost.
    Reset();
    // The cycle is over: a resting scene keeps it here, at the values it ended on.
    if (m_rest && m_rest->Resting()) m_nodes[static_cast<size_t>(m_target.CurIdx)].Hold();
    return true;
}

bool TweenLerper::WaitAtCycleEnd(float dt) {
    if (m_rest && m_rest->Resting()) return true;
    // The step is Waiting before Lerping runs again, so this frame's dt already counts towards its
    // delay and the call cannot come back here.
    m_nodes[static_cast<size_t>(m_target.CurIdx)].EndHold();
    return Lerping(dt);
}

void TweenLerper::FastForward() {
    if (m_nodes.empty()) return;
    m_target.CurIdx = static_cast<int32_t>(m_nodes.size()) - 1;
    SetDone();
}

}  // namespace Mirovan::Tween
