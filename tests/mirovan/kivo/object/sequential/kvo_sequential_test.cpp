/*
 * Checks a sequence that shows its steps one after another, each tweened in while the one before
 * drops away. The tests send the button's event through Next and step frames themselves, because
 * an event that arrives during a tween is lost. Forty frames are enough for a step to settle, so
 * most tests wait that long between events. The finished event comes once the last step has come
 * to rest.
 */
#include "mirovan/kivo/object/sequential/kvo_sequential.h"

#include <gtest/gtest.h>

#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/state_fixture.h"

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoSequential;
using state_testing::StateScene;

namespace {

const char* kThreeSteps = R"(["/Canvas/Main/A", "/Canvas/Main/B", "/Canvas/Main/C"])";

// Reads the node's own active flag, not whether its parents are active.
bool Shown(StateScene& s, const char* name) {
    return s.Find(std::string("/Canvas/Main/") + name)->ActiveSelf();
}
KvoSequential* Show(StateScene& s) {
    return s.Comp<KvoSequential>("/Canvas/Main/Show");
}
void Next(StateScene& s) {
    s.Send("/Canvas/Main/Button", "button", "next");
}

}  // namespace

TEST(KvoSequentialTest, StepsComeInOneByOneWhileEventsDuringTheirTweensAreDropped) {
    StateScene s("sequential/three_pictures.json", {{"steps", kThreeSteps}});
    EXPECT_TRUE(Shown(s, "A"));
    EXPECT_FALSE(Shown(s, "B"));
    EXPECT_FALSE(Shown(s, "C"));
    EXPECT_TRUE(Show(s)->IsPlaying());
    s.Step(10);
    // A is still growing: this one is dropped, not kept for later.
    Next(s);
    // Together with the ten frames before, this makes forty, enough for A to finish growing.
    s.Step(30);
    ASSERT_FALSE(Show(s)->IsPlaying());
    EXPECT_FALSE(Shown(s, "B"));
    EXPECT_FLOAT_EQ(NodeRectExtensions::Scale(s.Find("/Canvas/Main/A")).x, 1.2f);

    Next(s);
    EXPECT_TRUE(Shown(s, "A"));
    EXPECT_TRUE(Shown(s, "B"));
    // A drops away in a quarter second and is hidden as soon as it has, while B still grows.
    s.Step(10);
    EXPECT_TRUE(Shown(s, "A"));
    EXPECT_LT(NodeRectExtensions::Y(s.Find("/Canvas/Main/A")), 0.f);
    // Eighteen frames since the event. A quarter second is 15 frames at 60 a second, so A is seen
    // before and after its end.
    s.Step(8);
    EXPECT_FALSE(Shown(s, "A"));
    EXPECT_TRUE(Show(s)->IsPlaying());
    EXPECT_EQ(s.HeardCount("show:finished"), 0);

    // B must have finished growing here, or the next event would be dropped and C would not
    // appear.
    s.Step(30);
    Next(s);
    EXPECT_TRUE(Shown(s, "C"));
    // C is already visible, but the end is reported only when its tween is over.
    EXPECT_EQ(s.HeardCount("show:finished"), 0);
    s.Step(40);
    EXPECT_EQ(s.HeardCount("show:finished"), 1);
    EXPECT_FALSE(Shown(s, "B"));
    // The last step stays for good.
    for (int i = 0; i < 3; ++i) {
        Next(s);
        s.Step(40);
    }
    EXPECT_TRUE(Shown(s, "C"));
    EXPECT_EQ(Show(s)->Current(), s.Object("/Canvas/Main/C"));
    EXPECT_EQ(s.HeardCount("show:finished"), 1);
}

TEST(KvoSequentialTest, ASequenceOfOneReportsItsEndWithoutAnyEvent) {
    StateScene s("sequential/three_pictures.json", {{"steps", R"(["/Canvas/Main/B"])"}});
    EXPECT_TRUE(Shown(s, "B"));
    // A and C are not steps: they stay as authored.
    EXPECT_TRUE(Shown(s, "A"));
    s.Step(40);
    EXPECT_EQ(s.HeardCount("show:finished"), 1);
}

TEST(KvoSequentialTest, AReloadStartsAgainAtTheFirstStep) {
    StateScene s("sequential/three_pictures.json", {{"steps", kThreeSteps}});
    s.Step(40);
    Next(s);
    s.Step(40);
    ASSERT_TRUE(Shown(s, "B"));
    ASSERT_FALSE(Shown(s, "A"));
    s.LeaveAndComeBack();
    EXPECT_TRUE(Shown(s, "A"));
    EXPECT_FALSE(Shown(s, "B"));
    // B and C are left; the step on show is not counted.
    EXPECT_EQ(Show(s)->Remaining(), 2u);
}

TEST(KvoSequentialTest, AStepListedTwiceInARowStaysShownOnceItsTweensHaveEnded) {
    StateScene s("sequential/three_pictures.json",
                 {{"steps", R"(["/Canvas/Main/A", "/Canvas/Main/A", "/Canvas/Main/B"])"}});
    s.Step(40);
    Next(s);
    // Current was A before this event too, so only the later change to B proves that the second
    // entry was used up.
    EXPECT_EQ(Show(s)->Current(), s.Object("/Canvas/Main/A"));
    // A is both the step leaving and the step arriving, so the hiding that ends a leaving tween
    // must not win.
    s.Step(40);
    ASSERT_FALSE(Show(s)->IsPlaying());
    EXPECT_TRUE(Shown(s, "A"));
    // Replaced by the next step, it goes as any other.
    Next(s);
    s.Step(40);
    EXPECT_FALSE(Shown(s, "A"));
    EXPECT_TRUE(Shown(s, "B"));
}
