#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/counters/kvo_counter.h"
#include "mirovan/kivo/object/counters/kvo_counter_tween.h"
#include "mirovan/tween/tween_chainer.h"
#include "platform/services/log.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoCounter;
using Mirovan::Kivo::KvoCounterTween;

class CounterTest : public GestureTest {
protected:
    // The buttons of feeding_bowl.json, by name, along y = -300.
    void Press(const std::string& button) {
        static const std::map<std::string, float> xs = {{"Feed", -500.f}, {"Reset", -400.f},
                                                        {"Take", -300.f}, {"Limit", -200.f},
                                                        {"Both", -100.f}, {"Big", 0.f}};
        Finger().Tap(1, Screen({xs.at(button), -300.f}));
    }
    int FullCount() const {
        const std::vector<std::string> heard = Heard();
        return static_cast<int>(std::count(heard.begin(), heard.end(), "full"));
    }
};

}  // namespace

TEST_F(CounterTest, TapsChangeTheCountAndEveryChangeAtOrAboveTheLimitSendsItsEvent) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        int count;
        // How many limit events had been heard after each tap.
        std::vector<int> full;
    };
    const int32_t top = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        // The third feed reaches the limit, and the fourth, still above it, sends again.
        {"third and fourth", {"Feed", "Feed", "Feed", "Feed"}, 4, {0, 0, 1, 2}},
        // A reset sets the count to its amount whatever it was.
        {"reset", {"Feed", "Feed", "Feed", "Feed", "Reset"}, 2, {0, 0, 1, 2, 2}},
        {"below zero", {"Take"}, -1, {0}},
        // A new limit below the count says nothing until the count changes again.
        {"lower limit", {"Feed", "Feed", "Limit", "Take"}, 1, {0, 0, 0, 1}},
        // An event that both receivers take only changes the count; the limit stays 3.
        {"delta before limit", {"Both", "Both", "Both"}, 3, {0, 0, 1}},
        // The count stops at the end of its type instead of wrapping round below zero.
        {"no wrap", {"Big", "Big", "Feed"}, top, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play("counters/feeding_bowl.json");
        std::vector<int> full;
        for (const std::string& tap : c.taps) {
            Press(tap);
            full.push_back(FullCount());
        }
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(Get<KvoCounter>("/Canvas/Main/Goal")->Count(), c.count);
    }
}

TEST_F(CounterTest, TweenCycleGoesRoundAndLeavesAPlayingTweenToRun) {
    Play("counters/dancer.json", {{"tweenIds", R"(["wave", "jump"])"}});
    auto& tweener = Object("/Canvas/Main/Dancer")->Tweener();
    auto finger = Finger();
    const Vec2 music = Screen({0.f, -300.f});
    // One tap at a time, each tween left to end: wave, jump, wave, jump.
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) {
        finger.Tap(1, music);
        played.push_back(tweener.IsTweenPlaying("wave")   ? "wave"
                         : tweener.IsTweenPlaying("jump") ? "jump"
                                                          : "-");
        finger.Frames(80);
        ASSERT_FALSE(tweener.IsPlaying());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"wave", "jump", "wave", "jump"}));
    EXPECT_EQ(Pos("/Canvas/Main/Dancer"), Vec2(100.f, 0.f));

    // Quick taps: the third finds wave still running and leaves it to end on time, one second after its
    // start; the cycle moves on all the same.
    Find("/Canvas/Main/Dancer")->Rect().SetAnchoredPosition({0.f, 0.f});
    finger.Tap(1, music);
    finger.Frames(30);
    finger.Tap(1, music);
    finger.Tap(1, music);
    finger.Frames(32);
    EXPECT_FALSE(tweener.IsTweenPlaying("wave"));
    EXPECT_TRUE(tweener.IsTweenPlaying("jump"));
    EXPECT_EQ(Pos("/Canvas/Main/Dancer"), Vec2(100.f, 0.f));
    EXPECT_EQ(Get<KvoCounterTween>("/Canvas/Main/Dancer")->Index(), 1);
}

TEST_F(CounterTest, AnEmptyTweenCycleIsReportedAndItsEventsPlayNothing) {
    platform::LogCapture log;
    Play("counters/dancer.json", {{"tweenIds", "[]"}});
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "counter tween /Canvas/Main/Dancer: m_tweenIds is empty, its events play nothing; list "
                "the tweens of the cycle"));
    Finger().Tap(1, Screen({0.f, -300.f}));
    Finger().Tap(1, Screen({0.f, -300.f}));
    EXPECT_FALSE(Object("/Canvas/Main/Dancer")->Tweener().IsPlaying());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"dance", "dance"}));
}

}  // namespace gesture_test
