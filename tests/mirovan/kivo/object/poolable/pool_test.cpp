#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/poolable/kvo_poolable.h"

namespace gesture_test {
namespace {

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoPoolable;

class PoolTest : public GestureTest {
protected:
    // balls.json as the scene "room", beside the empty "hall" to leave for.
    void PlayBalls(bool asleep = false) {
        // The run before goes first: each run puts back the services it found.
        m_scene.reset();
        m_scene = std::make_unique<testing_support::TestScene>();
        m_scene->SetScenes(
            {{"room", SceneText("poolable/balls.json", {{"asleep", asleep ? "true" : "false"}})},
             {"hall", SceneText("poolable/hall.json")}});
        m_scene->Step();
        Journal().clear();
    }
    void TapRelease() { Finger().Tap(1, Screen({-500.f, -300.f})); }
    void TapWake() { Finger().Tap(1, Screen({-400.f, -300.f})); }
    // The ball's node wherever it is now (a drag moves it under the main node).
    platform::SceneNode* Ball(int n) {
        KvoObject* obj = Controller()->GetObjectById("Ball" + std::to_string(n));
        return obj ? obj->Node() : nullptr;
    }
    // Carries the ball with a finger from where it shows onto the bin, or to `to`.
    void Throw(int n) { Carry(n, {400.f, -200.f}); }
    void Carry(int n, Vec2 to) {
        Finger().Drag(1, platform::headless::ScriptedPointer::CentreOf(*Ball(n)), Screen(to), 1, 0);
    }
    std::vector<std::string> SavedOut() {
        return Object("/Canvas/Main/Pool")->ObjectData().GetStrings("pool_release0");
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (int n = 1; n <= 3; ++n)
            if (Ball(n)->ActiveSelf()) shown.push_back("Ball" + std::to_string(n));
        return shown;
    }
    // Leaves through ToScene for the hall and comes back the same way.
    void LeaveAndComeBack() {
        Controller()->ToScene("hall");
        m_scene->Step(2);
        Journal().clear();
        Get<Mirovan::Kivo::KvoGameController>("/Canvas/Controller")->ToScene("room");
        m_scene->Step(2);
    }
};

}  // namespace

TEST_F(PoolTest, RequestsReleaseTheBallsInListOrderUntilNoneIsLeft) {
    PlayBalls();
    EXPECT_TRUE(Shown().empty());
    const std::vector<std::vector<std::string>> shown = {
        {"Ball1"}, {"Ball1", "Ball2"}, {"Ball1", "Ball2", "Ball3"}};
    for (int i = 0; i < 3; ++i) {
        Journal().clear();
        TapRelease();
        EXPECT_EQ(Shown(), shown[i]);
        // The release event goes out within the request; the pool without items runs out every time.
        EXPECT_EQ(Heard(), (std::vector<std::string>{"out" + std::to_string(i + 1), "ran_out", "release"}));
    }
    EXPECT_EQ(SavedOut(), (std::vector<std::string>{"Ball1", "Ball2", "Ball3"}));
    // All out: a fourth request changes nothing and this pool sends nothing, not even that it ran out.
    Journal().clear();
    TapRelease();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ran_out", "release"}));
    EXPECT_EQ(SavedOut(), (std::vector<std::string>{"Ball1", "Ball2", "Ball3"}));
}

TEST_F(PoolTest, ABallDestroyedIsTakenBackTheFrameAfterWhereItStartedAndIsNextToGoOut) {
    PlayBalls();
    TapRelease();
    TapRelease();
    KvoObject* shelf = Object("/Canvas/Main/Shelf");
    KvoObject* ball2 = Controller()->GetObjectById("Ball2");
    Throw(2);
    auto finger = Finger();
    for (int i = 0; i < 60 && !ball2->IsDestroyed; ++i) finger.Frames(1);
    ASSERT_TRUE(ball2->IsDestroyed);
    // Swallowed in this frame: still inside the bin, shrunk, nothing taken back yet.
    EXPECT_EQ(Ball(2)->Parent(), Find("/Canvas/Main/Bin"));
    EXPECT_EQ(SavedOut(), (std::vector<std::string>{"Ball1", "Ball2"}));
    Journal().clear();

    finger.Frames(1);
    EXPECT_FALSE(ball2->IsDestroyed);
    EXPECT_EQ(Ball(2)->Parent(), Find("/Canvas/Main/Shelf"));
    EXPECT_EQ(ball2->Parent(), shelf);
    EXPECT_EQ(NodeRectExtensions::Pos(Ball(2)), Vec2(0.f, 40.f));
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(Ball(2)), 20.f);
    EXPECT_EQ(NodeRectExtensions::Scale(Ball(2)), Vec2(1.f, 1.f));
    EXPECT_FALSE(Ball(2)->ActiveSelf());
    EXPECT_EQ(SavedOut(), (std::vector<std::string>{"Ball1"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"back"}));
    finger.Frames(5);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"back"}));

    // Ball1 is still out, so the next request gives Ball2 again.
    Journal().clear();
    TapRelease();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ball1", "Ball2"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"out2", "ran_out", "release"}));
}

TEST_F(PoolTest, LeavingAndComingBackShowsTheBallsThatWereOutWithoutTheirEvents) {
    PlayBalls();
    for (int i = 0; i < 3; ++i) TapRelease();
    Carry(3, {-100.f, -100.f});
    Throw(2);
    Finger().Frames(40);
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Ball1", "Ball3"}));
    // A ball the pool no longer holds, as a save from an older scene would name it.
    Object("/Canvas/Main/Pool")->ObjectData().AddPair(Mirovan::Kivo::KVData("pool_release0", "Gone"));

    LeaveAndComeBack();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ball1", "Ball3"}));
    EXPECT_TRUE(Heard().empty());
    // Each ball stands where its own record put it; the unknown name is gone from the record.
    EXPECT_EQ(NodeRectExtensions::Pos(Ball(3)), Vec2(-100.f, -100.f));
    EXPECT_EQ(NodeRectExtensions::Pos(Ball(1)), Vec2(-200.f, 100.f));
    EXPECT_EQ(SavedOut(), (std::vector<std::string>{"Ball1", "Ball3"}));
    // Ball2 is the one still in the pool.
    TapRelease();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ball1", "Ball2", "Ball3"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"out2", "ran_out", "release"}));
}

TEST_F(PoolTest, AnAsleepPoolReleasesNothingUntilTheEventThatWakesIt) {
    PlayBalls(/*asleep=*/true);
    TapRelease();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(SavedOut().empty());
    // Switched on first, then released by the same event.
    TapWake();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ball1"}));
    TapRelease();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ball1", "Ball2"}));
}

}  // namespace gesture_test

namespace gesture_test {

TEST_F(PoolTest, ABallDeletedFromTheSceneIsPassedOverAndNeverTouchedAgain) {
    PlayBalls();
    TapRelease();
    // One ball deleted while in the pool, one while out: the pool goes on with the others.
    Ball(2)->Destroy();
    Ball(1)->Destroy();
    Finger().Frames(2);
    Journal().clear();
    TapRelease();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"out3", "ran_out", "release"}));
    EXPECT_TRUE(Ball(3)->ActiveSelf());
    Journal().clear();
    TapRelease();
    Finger().Frames(5);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ran_out", "release"}));
}

}  // namespace gesture_test

namespace gesture_test {

// A long session, run under the sanitizers too: balls go out and come back a hundred times, the room is
// left and found again every tenth round, and what the pool keeps for saving is always what is shown.
TEST_F(PoolTest, AHundredRoundsOutAndBackWithVisitsInBetweenKeepTheSaveEqualToTheScreen) {
    PlayBalls();
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    int taken = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        TapRelease();
        TapRelease();
        const std::vector<std::string> out = Shown();
        ASSERT_FALSE(out.empty());
        const std::string thrown = out[static_cast<size_t>(round) % out.size()];
        KvoObject* ball = Controller()->GetObjectById(thrown);
        Throw(thrown.back() - '0');
        auto finger = Finger();
        for (int i = 0; i < 90 && ball->Node()->ActiveSelf(); ++i) finger.Frames(1);
        ASSERT_FALSE(ball->Node()->ActiveSelf()) << thrown << " was not taken back";
        ++taken;
        ASSERT_EQ(sorted(SavedOut()), Shown());
        if (round % 10 == 9) {
            const std::vector<std::string> before = Shown();
            LeaveAndComeBack();
            ASSERT_EQ(Shown(), before);
            ASSERT_EQ(sorted(SavedOut()), before);
        }
    }
    EXPECT_EQ(taken, 100);
}

}  // namespace gesture_test
