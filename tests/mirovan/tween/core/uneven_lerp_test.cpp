// A step whose end holds more values than its start (a record of two values on a target that gave one):
// the target is only ever handed as many values as it gave, going and coming back in a yoyo.
#include <gtest/gtest.h>

#include <vector>

#include "mirovan/tween/core/tween_lerp.h"

namespace {

using namespace Mirovan::Tween;

TEST(UnevenLerp, ALongerEndIsCutToTheStartsLengthInEveryDirection) {
    TweenLerpData step(TweenValues{1.f}, TweenValues{3.f, 7.f}, 0.5f, 0.f);
    EXPECT_EQ(step.m_end, (TweenValues{3.f}));
    step.Done();
    EXPECT_EQ(step.Values(), (TweenValues{3.f}));

    // A yoyo of the same step, once there and back: every frame hands the target one value.
    TweenFadeData target;
    std::vector<TweenLerpData> steps;
    steps.emplace_back(TweenValues{1.f}, TweenValues{3.f, 7.f}, 0.5f, 0.f);
    TweenLerper lerper(target, std::move(steps), LoopData(1, Loop::Yoyo));
    std::vector<float> seen;
    for (int i = 0; i < 20 && lerper.Lerping(0.25f); ++i) {
        ASSERT_EQ(target.TargetData.size(), 1u) << "frame " << i;
        seen.push_back(target.TargetData[0]);
    }
    EXPECT_EQ(target.TargetData, (TweenValues{1.f}));
    EXPECT_EQ(seen, (std::vector<float>{1.f, 2.f, 3.f, 3.f, 3.f, 2.f, 1.f}));
}

}  // namespace
