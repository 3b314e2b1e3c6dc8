#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mirovan/tween/core/tween_lerp.h"
#include "platform/services/services.h"

namespace {

using namespace Mirovan::Tween;
using Mirovan::RangeData;
using Mirovan::TimeData;
using Mirovan::TimeDataRef;

// Counts the seeds drawn, so a test can tell whether a range called the random generator.
class CountingSeeds : public platform::IClockRandom {
public:
    CountingSeeds() : m_previous(platform::Services::Get().clockRandom) {
        platform::Services::Get().clockRandom = this;
    }
    ~CountingSeeds() override { platform::Services::Get().clockRandom = m_previous; }
    int64_t UtcNowSeconds() const override { return 0; }
    uint64_t NewSeed() override { return 0x1234u + static_cast<uint64_t>(++seeds); }
    int seeds = 0;

private:
    platform::IClockRandom* m_previous;
};

TEST(RangeData, ClampsOnceOnFirstUseThroughEverySharer) {
    TimeDataRef time(TimeData(RangeData(3.f, 2000.f), RangeData(-1.f, -1.f)));
    TweenData a(time);
    TweenData b(time);
    a.m_timeData->m_duration.GetRand();
    a.m_timeData->m_delay.GetRand();
    // b shares the TimeData, so it sees the clamp.
    EXPECT_EQ(b.m_timeData->m_duration.m_min, 3.f);
    EXPECT_EQ(b.m_timeData->m_duration.m_max, 1000.f);
    EXPECT_EQ(b.m_timeData->m_delay.m_min, 0.f);
    EXPECT_EQ(b.m_timeData->m_delay.m_max, 0.f);
    EXPECT_TRUE(b.m_timeData->m_duration.m_hasClamped);

    // A reversed range is repaired: max is clamped up to min.
    RangeData reversed(5.f, 2.f);
    EXPECT_EQ(reversed.GetRand(), 5.f);
    // Clamped once only: values changed afterwards stand.
    reversed.m_max = 2000.f;
    reversed.Clamp();
    EXPECT_EQ(reversed.m_max, 2000.f);
}

TEST(RangeData, SingleValueNeedsNoRandomDrawAndRangesStayInside) {
    CountingSeeds seeds;
    RangeData fixed(2.f, 2.f);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fixed.GetRand(), 2.f);
    EXPECT_EQ(seeds.seeds, 0);

    RangeData range(1.f, 3.f);
    float sum = 0.f;
    for (int i = 0; i < 2000; ++i) {
        const float v = range.GetRand();
        ASSERT_GE(v, 1.f);
        ASSERT_LE(v, 3.f);
        sum += v;
    }
    EXPECT_EQ(seeds.seeds, 2000);
    EXPECT_NEAR(sum / 2000.f, 2.f, 0.1f);
}

// Advances a step and records (still running, value) per frame.
std::vector<std::pair<bool, float>> RunStep(TweenLerpData& step, int frames, float dt) {
    std::vector<std::pair<bool, float>> out;
    for (int i = 0; i < frames; ++i) {
        const bool running = step.Lerping(dt);
        out.emplace_back(running, step.Values()[0]);
    }
    return out;
}

TEST(TweenLerpData, FirstFrameOnlyEndsTheDelayThenInterpolatesToTheEnd) {
    TweenLerpData step(0.f, 10.f, 1.f, 0.f);
    const auto frames = RunStep(step, 6, 0.25f);
    const std::vector<std::pair<bool, float>> expected = {{true, 0.f},  {true, 2.5f}, {true, 5.f},
                                                          {true, 7.5f}, {true, 10.f}, {false, 10.f}};
    EXPECT_EQ(frames, expected);
    EXPECT_FALSE(step.IsWaiting());
    EXPECT_FALSE(step.IsInterpolating());
    EXPECT_FALSE(step.Lerping(0.25f));
}

TEST(TweenLerpData, DelayHoldsTheStartUntilItsElapsedTimeIsPastIt) {
    TweenLerpData step(0.f, 10.f, 1.f, 0.5f);
    EXPECT_TRUE(step.Lerping(0.25f));
    EXPECT_TRUE(step.IsWaiting());
    // Elapsed exactly 0.5 is not past the delay.
    EXPECT_TRUE(step.Lerping(0.25f));
    EXPECT_TRUE(step.IsWaiting());
    EXPECT_TRUE(step.Lerping(0.25f));
    EXPECT_TRUE(step.IsInterpolating());
    EXPECT_EQ(step.Values()[0], 0.f);
    EXPECT_TRUE(step.Lerping(0.25f));
    EXPECT_EQ(step.Values()[0], 2.5f);
}

TEST(TweenLerpData, ZeroDurationEndsAtTheFirstInterpolatingFrameWithoutNaN) {
    TweenLerpData step(0.f, 10.f, 0.f, 0.f);
    // A frame of no time does not get past even a zero delay.
    EXPECT_TRUE(step.Lerping(0.f));
    EXPECT_TRUE(step.IsWaiting());
    EXPECT_TRUE(step.Lerping(0.25f));
    EXPECT_TRUE(step.IsInterpolating());
    // No length: over at once, also on a frame of no time (0 / 0 must not reach the values).
    EXPECT_FALSE(step.Lerping(0.f));
    EXPECT_EQ(step.Values()[0], 0.f);
    step.Done();
    EXPECT_EQ(step.Values()[0], 10.f);
}

TEST(TweenLerpData, BackOvershootIsClampedToTheEnds) {
    TweenLerpData out(0.f, 100.f, TweenData(Easing::OutBack, TimeData(1.f)));
    bool reachedEarly = false;
    for (int i = 0; i < 120 && out.Lerping(1.f / 100.f); ++i) {
        ASSERT_LE(out.Values()[0], 100.f);
        if (i < 90 && out.Values()[0] == 100.f) reachedEarly = true;
    }
    EXPECT_TRUE(reachedEarly);

    TweenLerpData in(0.f, 100.f, TweenData(Easing::InBack, TimeData(1.f)));
    for (int i = 0; i < 120 && in.Lerping(1.f / 100.f); ++i) ASSERT_GE(in.Values()[0], 0.f);
}

TEST(TweenLerpData, SwapDoneAndSetValues) {
    TweenLerpData step(TweenValues{1.f, 2.f}, TweenValues{3.f, 4.f}, 1.f, 0.f);
    step.Swap();
    EXPECT_EQ(step.m_start, (TweenValues{3.f, 4.f}));
    EXPECT_EQ(step.m_end, (TweenValues{1.f, 2.f}));
    step.Done();
    EXPECT_EQ(step.Values(), (TweenValues{1.f, 2.f}));
    step.SetValues({9.f, 9.f});
    EXPECT_EQ(step.Values(), (TweenValues{9.f, 9.f}));
    // Start and end of different lengths are cut to the shorter one.
    TweenLerpData uneven(TweenValues{1.f, 2.f, 3.f}, TweenValues{4.f}, 1.f, 0.f);
    EXPECT_EQ(uneven.Values().size(), 1u);
}

// Plays a lerper frame by frame; records the target's (CurIdx, value) and the lerper's answer.
struct Frame {
    bool running;
    int idx;
    float value;
    bool operator==(const Frame&) const = default;
};

std::vector<Frame> Play(TweenLerper& lerper, ITweenTargetData& target, int frames, float dt) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        const bool running = lerper.Lerping(dt);
        out.push_back({running, target.CurIdx, target.TargetData[0]});
    }
    return out;
}

std::vector<TweenLerpData> TwoSteps() {
    std::vector<TweenLerpData> steps;
    steps.emplace_back(0.f, 1.f, 0.5f, 0.f);
    steps.emplace_back(1.f, 2.f, 0.5f, 0.f);
    return steps;
}

void PrintTo(const Frame& f, std::ostream* os) {
    *os << "{" << f.running << ", " << f.idx << ", " << f.value << "}";
}

TEST(TweenLerper, RestartPlaysTheListAgainFromTheFirstStart) {
    TweenMoveData target;
    TweenLerper lerper(target, TwoSteps(), LoopData(1, Loop::Restart));
    const std::vector<Frame> expected = {
        {true, 0, 0.f}, {true, 0, 0.5f}, {true, 0, 1.f}, {true, 1, 1.f},   // A; its end frame moves on to B
        {true, 1, 1.f}, {true, 1, 1.5f}, {true, 1, 2.f}, {true, 0, 2.f},   // B; the repeat jumps back to A
        {true, 0, 0.f}, {true, 0, 0.5f}, {true, 0, 1.f}, {true, 1, 1.f},   // A again
        {true, 1, 1.f}, {true, 1, 1.5f}, {true, 1, 2.f}, {false, 1, 2.f},  // B again, then over
    };
    EXPECT_EQ(Play(lerper, target, 16, 0.25f), expected);
}

TEST(TweenLerper, YoyoPlaysTheStepsBackwardsFromWhereTheForwardPassEnded) {
    TweenMoveData target;
    TweenLerper lerper(target, TwoSteps(), LoopData(1, Loop::Yoyo));
    const std::vector<Frame> expected = {
        {true, 0, 0.f}, {true, 0, 0.5f}, {true, 0, 1.f}, {true, 1, 1.f},
        {true, 1, 1.f}, {true, 1, 1.5f}, {true, 1, 2.f}, {true, 1, 2.f},  // B plays again, reversed
        {true, 1, 2.f}, {true, 1, 1.5f}, {true, 1, 1.f}, {true, 0, 1.f},
        {true, 0, 1.f}, {true, 0, 0.5f}, {true, 0, 0.f}, {false, 0, 0.f},  // A reversed, then over
    };
    EXPECT_EQ(Play(lerper, target, 16, 0.25f), expected);
}

TEST(TweenLerper, NegativeCountNeverEndsAndFastForwardTakesTheLastEnd) {
    TweenMoveData target;
    TweenLerper lerper(target, TwoSteps(), LoopData(-1, Loop::Restart));
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(lerper.Lerping(0.1f));
    EXPECT_EQ(lerper.CurLoop(), -1);
    lerper.FastForward();
    EXPECT_EQ(target.CurIdx, 1);
    EXPECT_EQ(target.TargetData[0], 2.f);
}

TEST(TweenLerper, EveryRepeatDrawsNewTimes) {
    CountingSeeds seeds;
    TweenMoveData target;
    std::vector<TweenLerpData> steps;
    steps.emplace_back(0.f, 1.f, TweenData(TimeData(RangeData(0.1f, 0.2f), RangeData(0.f, 0.1f))));
    TweenLerper lerper(target, std::move(steps), LoopData(2, Loop::Restart));
    while (lerper.Lerping(0.05f)) {
    }
    // A delay when the step is made and again when the lerper starts, one per repeat, and a duration per
    // pass: 2 + 2 + 3.
    EXPECT_EQ(seeds.seeds, 7);
}

TEST(TweenLerper, EmptyListIsOverAtOnce) {
    TweenMoveData target;
    TweenLerper lerper(target, {}, LoopData(-1));
    EXPECT_FALSE(lerper.Lerping(0.1f));
    lerper.FastForward();
    lerper.SetDone();
    EXPECT_FALSE(lerper.ShouldLoop());
    EXPECT_EQ(target.CurIdx, 0);
}

}  // namespace
