#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/random/kvo_random_number.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/services/log.h"

using motion_testing::EventListener;
using motion_testing::MotionScene;

namespace {

struct Dice {
    std::string min = "1", max = "3", onStart = "false", inactive = "false";
};

// Starts the dice in `run`, the run before gone first: each run puts back the services it found.
MotionScene& Start(std::unique_ptr<MotionScene>& run, const Dice& d) {
    run.reset();
    run = std::make_unique<MotionScene>(
        "random/dice.json",
        testing_support::FixtureParams{
            {"min", d.min}, {"max", d.max}, {"onStart", d.onStart}, {"inactive", d.inactive}});
    return *run;
}

// Taps the Roll button `times` times and answers what the dice said, sender included.
std::vector<std::string> Roll(MotionScene& s, int times) {
    auto* ear = s.Comp<EventListener>("/Canvas/Main/Ear");
    ear->heard.clear();
    platform::headless::ScriptedPointer finger(s.Scene().Backend());
    for (int i = 0; i < times; ++i) finger.Tap(1, {640.f, 60.f});
    std::vector<std::string> said;
    for (const std::string& h : ear->heard)
        if (h.rfind("roll:", 0) != 0) said.push_back(h);
    return said;
}

}  // namespace

TEST(RandomNumberTest, EachRollEndsTheNameInANumberOfItsRange) {
    std::unique_ptr<MotionScene> run;
    EXPECT_EQ(Roll(Start(run, {.min = "1", .max = "1"}), 5), std::vector<std::string>(5, "dice:pick1"));

    // Every draw has a new generator, and over many draws each number of the range comes up.
    const std::vector<std::string> said = Roll(Start(run, {.min = "0", .max = "2"}), 60);
    ASSERT_EQ(said.size(), 60u);
    EXPECT_EQ(std::set<std::string>(said.begin(), said.end()),
              (std::set<std::string>{"dice:pick0", "dice:pick1", "dice:pick2"}));
}

TEST(RandomNumberTest, TheStartDrawIsSentByTheComponentsNodeOnlyWhenActive) {
    std::unique_ptr<MotionScene> run;
    const std::vector<std::string> atStart =
        Start(run, {.onStart = "true"}).Comp<EventListener>("/Canvas/Main/Ear")->heard;
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_TRUE(atStart[0] == "Cup:ev_startrandom4" || atStart[0] == "Cup:ev_startrandom5" ||
                atStart[0] == "Cup:ev_startrandom6")
        << atStart[0];

    // Asleep, it neither draws at the start nor answers a roll.
    MotionScene& asleep = Start(run, {.onStart = "true", .inactive = "true"});
    EXPECT_TRUE(asleep.Comp<EventListener>("/Canvas/Main/Ear")->heard.empty());
    EXPECT_TRUE(Roll(asleep, 3).empty());
}

TEST(RandomNumberTest, ARangeRunningDownwardsIsReportedAndDrawsItsMinimum) {
    platform::LogCapture log;
    std::unique_ptr<MotionScene> run;
    MotionScene& s = Start(run, {.min = "5", .max = "2"});
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "random number /Canvas/Main/Dice/Cup: m_randomNumberEvs[0] runs from 5 down to 2, every "
                "draw gives 5; swap the two numbers"));
    EXPECT_EQ(Roll(s, 3), std::vector<std::string>(3, "dice:pick5"));
}

TEST(RandomNumberTest, DrawsReachBothEndsOfTheWholeNumbers) {
    // The largest and smallest whole numbers are inside the range; the draw never steps past them.
    struct Case {
        std::string min, max;
        std::set<std::string> said;
    };
    const Case cases[] = {{"2147483646", "2147483647", {"dice:pick2147483646", "dice:pick2147483647"}},
                          {"-2147483648", "-2147483647", {"dice:pick-2147483648", "dice:pick-2147483647"}}};
    std::unique_ptr<MotionScene> run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        const std::vector<std::string> said = Roll(Start(run, {.min = c.min, .max = c.max}), 60);
        EXPECT_EQ(std::set<std::string>(said.begin(), said.end()), c.said);
    }
    // The whole span of the type at once.
    EXPECT_EQ(Roll(Start(run, {.min = "-2147483648", .max = "2147483647"}), 20).size(), 20u);
}
