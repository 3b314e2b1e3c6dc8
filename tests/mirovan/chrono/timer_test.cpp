/*
 * Checks a timer that counts up from zero towards Max, scaling each step by Multiplier.
 * UpdateTimer answers whether time is left, while the other calls read or shift the same count.
 * Each test builds its own Timer, so no state passes between cases.
 */
#include "mirovan/chrono/timer.h"

#include <gtest/gtest.h>

#include <cmath>

using Mirovan::Chrono::Timer;
using Mirovan::Chrono::TimerData;

// The answer is given after the step is added. With multiplier 2, steps of 0.2 count 0.4, 0.8 and
// 1.2, so the third answers false against a Max of 1.
TEST(Timer, AnswersTrueUntilTheCountPassesMax) {
    struct Case {
        float max;
        float multiplier;
        std::vector<float> steps;
        std::vector<bool> answers;
        float cur;
    };
    const Case cases[] = {
        // Max 1 advanced by 0.5 three times: true, true, false.
        {1.f, 1.f, {0.5f, 0.5f, 0.5f}, {true, true, false}, 1.5f},
        // Exactly at Max is still running.
        {1.f, 1.f, {0.25f, 0.75f}, {true, true}, 1.f},
        // Multiplier 2: out after 0.6 seconds.
        {1.f, 2.f, {0.2f, 0.2f, 0.2f}, {true, true, false}, 1.2f},
        // Out of time, it keeps counting.
        {0.5f, 1.f, {1.f, 1.f}, {false, false}, 2.f},
    };
    for (const auto& c : cases) {
        Timer t(TimerData(c.max, c.multiplier));
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(t.UpdateTimer(c.steps[i]), c.answers[i]) << "max " << c.max << " step " << i;
        EXPECT_NEAR(t.GetCurrentTime(), c.cur, 1e-6f);
        // The delta is the time left and goes negative once the timer has run out: 1 - 1.5 = -0.5.
        EXPECT_NEAR(t.GetDeltaTime(), c.max - c.cur, 1e-6f);
    }
}

// AddTime lowers the count, so a negative argument uses time up. From 3, adding 5 would give -2
// and stops at 0; adding -20 would give 23 and stops at Max, 10.
TEST(Timer, AddTimeGivesTimeBackWithinZeroAndMax) {
    struct Case {
        float cur, time, expected;
    };
    const Case cases[] = {{3.f, 5.f, 0.f}, {3.f, 1.f, 2.f}, {3.f, -4.f, 7.f}, {3.f, -20.f, 10.f}};
    for (const auto& c : cases) {
        Timer t(10);
        t.UpdateTimer(c.cur);
        t.AddTime(c.time);
        EXPECT_FLOAT_EQ(t.GetCurrentTime(), c.expected) << c.time;
    }
}

TEST(Timer, PercentageResetAndOwnCopyOfData) {
    TimerData data(4.f);
    Timer t(data);
    t.UpdateTimer(1.f);
    EXPECT_FLOAT_EQ(t.GetPercentage(), 0.25f);
    // The timer counts on its own copy.
    EXPECT_EQ(data.Cur, 0.f);
    t.Reset();
    EXPECT_EQ(t.GetCurrentTime(), 0.f);
    EXPECT_EQ(t.Data().Multiplier, 1.f);

    const Timer fromInt(3);
    EXPECT_EQ(fromInt.Data().Max, 3.f);
    EXPECT_EQ(fromInt.Data().Cur, 0.f);
    const Timer fromDouble(0.5);
    EXPECT_EQ(fromDouble.Data().Max, 0.5f);
    EXPECT_EQ(fromDouble.Data().Multiplier, 1.f);

    // A zero-length timer is complete rather than NaN.
    Timer zero(0.f);
    // Zero divided by zero would be NaN, so this length needs an answer of its own.
    EXPECT_EQ(zero.GetPercentage(), 1.f);
    zero.UpdateTimer(0.1f);
    EXPECT_FALSE(std::isnan(zero.GetPercentage()));
}
