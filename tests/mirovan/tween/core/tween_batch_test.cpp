/*
 * Holds TweenBatch to one standard: a move advanced by the batch must give the same result as one
 * that runs its own update. Twins plays the same tween under a player with a batch and under one
 * without, and Run steps both and compares them exactly after each frame, so the plain side is the
 * reference. Several tests wait until the batch holds the move, assert that it does, and then
 * disturb it. Others use a batch without that comparison, for its slots and for the tweens it
 * refuses.
 */
#include "mirovan/tween/core/tween_batch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "platform/services/misuse.h"

namespace {

using namespace Mirovan::Tween;
using Mirovan::TimeData;
using platform::SceneNode;
using platform::Vec2;

// Two nodes with the same tween each: one played by a player that keeps its moves in a batch, the other by
// a player without one. Every frame both must write the same values to the bit and answer the same.
struct Twins {
    // Members are destroyed in reverse order, and this order counts: the tweens go first, then the
    // players, then the batch, and the nodes last, so none of them outlives what it writes to or
    // is registered with.
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>("Stage");
    SceneNode* nodes[2] = {root->CreateChild("Batched"), root->CreateChild("Plain")};
    std::unique_ptr<TweenBatch> batch = std::make_unique<TweenBatch>();
    TweenPlayer players[2] = {TweenPlayer(TweenerType::Simultaneous), TweenPlayer(TweenerType::Simultaneous)};
    // Held by pointer so that a tween keeps its address when the vector grows, since the players
    // are given raw pointers, and so that a test can destroy one and leave an empty place.
    std::vector<std::unique_ptr<CTweenMove>> tweens[2];
    int callbacks[2] = {0, 0};
    int heldFrames = 0;

    Twins() { players[0].UseBatch(batch.get()); }

    // The same move on both nodes, each started as a set of its own.
    void Play(std::vector<MoveData> steps, Mirovan::Tween::LoopData loop) {
        // Each side has its own callback counter. The callback captures this, so a Twins must not
        // be moved or copied once something plays.
        for (int t = 0; t < 2; ++t) {
            tweens[t].push_back(
                std::make_unique<CTweenMove>("tw", TargetType::NodeRect, nodes[t], steps, loop));
            ITween* tween = tweens[t].back().get();
            players[t].Add(TweenChunk(std::span<ITween* const>(&tween, 1), [this, t] { ++callbacks[t]; }));
        }
    }
    // Runs frames and compares both sides after each; `each` may act on both sides before a frame.
    void Run(int frames, float dt, const std::function<void(int frame, int side)>& each = {}) {
        // A failed ASSERT leaves this function alone, and the calling test goes on. Frame numbers
        // start at 0 again in each call.
        for (int f = 0; f < frames; ++f) {
            // Both sides are acted on before either player updates, so an action falls in the same
            // frame for both.
            if (each)
                for (int t = 0; t < 2; ++t) each(f, t);
            const bool a = players[0].UpdateContainer(dt);
            const bool b = players[1].UpdateContainer(dt);
            if (batch && batch->HeldTweens() > 0) ++heldFrames;
            const Vec2 pa = nodes[0]->Rect().AnchoredPosition(), pb = nodes[1]->Rect().AnchoredPosition();
            ASSERT_EQ(a, b) << "frame " << f;
            ASSERT_EQ(pa.x, pb.x) << "frame " << f;
            ASSERT_EQ(pa.y, pb.y) << "frame " << f;
            ASSERT_EQ(callbacks[0], callbacks[1]) << "frame " << f;
            for (size_t i = 0; i < tweens[0].size(); ++i) {
                if (!tweens[0][i] || !tweens[1][i]) continue;
                ASSERT_EQ(tweens[0][i]->IsPlaying(), tweens[1][i]->IsPlaying()) << "frame " << f;
            }
        }
    }
};

MoveData Step(Vec2 to, float duration, Easing ease, float delay = 0.f, TweenType type = TweenType::To) {
    // The arguments come in another order than MoveData's, which takes the type before the curve.
    return MoveData(to, duration, type, ease, delay);
}

TEST(TweenBatch, BatchedMovesWriteWhatTheirOwnUpdateWritesFrameForFrame) {
    struct Case {
        const char* name;
        std::vector<MoveData> steps;
        Mirovan::Tween::LoopData loop;
        float dt;
        // Frames the batch ran out of 400: most of those in which the tween only interpolated.
        int held;
    };
    // The last number is the least count of held frames. One step of 1 s at 1/60 has about 60
    // interpolating frames, and the batch must hold the move after at least 55. At 0.25 s a frame,
    // the last case has about four per pass and two passes, and 4 are enough.
    const std::vector<Case> cases = {
        {"one step", {Step({100, 40}, 1.f, Easing::Linear)}, {}, 1.f / 60, 55},
        {"endless yoyo", {Step({-30, 75}, 0.7f, Easing::OutQuad)}, {-1, Loop::Yoyo}, 1.f / 60, 350},
        {"three steps by, with delays, restarted twice",
         {Step({0, 300}, 0.4f, Easing::InOutCubic, 0.1f, TweenType::By),
          Step({500, 0}, 0.3f, Easing::OutBounce, 0.f, TweenType::By),
          Step({0, -100}, 0.2f, Easing::InExpo, 0.25f, TweenType::By)},
         {2, Loop::Restart},
         1.f / 60,
         100},
        {"overshooting curve, yoyo three times",
         {Step({10, 10}, 0.5f, Easing::InOutBack)},
         {3, Loop::Yoyo},
         0.013f,
         100},
        {"a step of no length before a short one",
         {Step({50, 50}, 0.f, Easing::Linear), Step({0, 0}, 0.3f, Easing::OutCirc)},
         {1, Loop::Yoyo},
         1.f / 30,
         15},
        {"frames that land on the step's end",
         {Step({8, 4}, 1.f, Easing::InQuad)},
         {1, Loop::Restart},
         0.25f,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Twins twins;
        twins.nodes[0]->Rect().SetAnchoredPosition({3, 7});
        twins.nodes[1]->Rect().SetAnchoredPosition({3, 7});
        twins.Play(c.steps, c.loop);
        twins.Run(400, c.dt);
        // The batch did the work on most frames; the others went through the tweens' own update.
        EXPECT_GE(twins.heldFrames, c.held);
    }
}

TEST(TweenBatch, ChangesInMidStepTakeTheStepBackFirst) {
    // Each action is done on both sides before the given frame; the batched side must never lag or lead.
    struct Case {
        const char* name;
        std::function<void(Twins&, int frame, int side)> act;
    };
    const std::vector<Case> cases = {
        {"stopped",
         [](Twins& w, int f, int t) {
             // Frames count from the second Run, so this is about frame 50 of a pass that takes 90
             // (1.5 s at 1/60), well inside the step.
             if (f == 30) w.tweens[t][0]->Stop();
         }},
        {"fast-forwarded",
         [](Twins& w, int f, int t) {
             if (f == 30) w.tweens[t][0]->FastForward();
         }},
        {"paused and resumed",
         [](Twins& w, int f, int t) {
             if (f == 20) w.tweens[t][0]->GetTween().Pause();
             if (f == 45) w.tweens[t][0]->GetTween().Resume();
         }},
        {"played again from where it is",
         [](Twins& w, int f, int t) {
             if (f == 40) w.tweens[t][0]->Play();
         }},
        {"updated by hand as well",
         [](Twins& w, int f, int t) {
             // Every seventh frame gets an extra half frame of time on top of the player's update,
             // so the step is taken back from the batch again and again.
             if (f % 7 == 3) w.tweens[t][0]->UpdateTween(1.f / 120);
         }},
        {"a second set joins",
         [](Twins& w, int f, int t) {
             if (f != 25) return;
             // The second move drives the same node, so whichever of the two writes last in a
             // frame decides the position, and the batch must keep that order.
             w.tweens[t].push_back(std::make_unique<CTweenMove>(
                 "other", TargetType::NodeRect, w.nodes[t],
                 std::vector<MoveData>{Step({-5, 9}, 0.2f, Easing::OutQuad)}, Mirovan::Tween::LoopData()));
             ITween* tween = w.tweens[t].back().get();
             w.players[t].Add(TweenChunk(std::span<ITween* const>(&tween, 1), nullptr));
         }},
        {"its id removed",
         [](Twins& w, int f, int t) {
             if (f == 50) w.players[t].Remove("tw");
         }},
        {"the tween destroyed",
         [](Twins& w, int f, int t) {
             // The set is still with the player when its tween goes. Run skips the empty pointer
             // from here on and compares positions, answers and callbacks.
             if (f == 35) w.tweens[t][0].reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Twins twins;
        twins.Play({Step({200, -60}, 1.5f, Easing::OutQuad)}, {-1, Loop::Yoyo});
        // The first frame only starts the interpolation, so the batch needs a few frames before it
        // has the move. Without the check below, a case could pass with the batch never involved.
        twins.Run(20, 1.f / 60);
        ASSERT_EQ(twins.batch->HeldTweens(), 1u) << "the move is held before anything happens";
        twins.Run(120, 1.f / 60, [&](int f, int t) { c.act(twins, f, t); });
    }
}

TEST(TweenBatch, AMoveThatLeavesInMidStepHoldsTheValuesTheBatchWroteLast) {
    struct Case {
        const char* name;
        std::function<void(Twins&, int side)> leave;
    };
    const std::vector<Case> cases = {
        {"stopped", [](Twins& w, int t) { w.tweens[t][0]->Stop(); }},
        {"paused", [](Twins& w, int t) { w.tweens[t][0]->GetTween().Pause(); }},
        {"its batch gone",
         [](Twins& w, int t) {
             if (t == 0) w.batch.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Twins twins;
        twins.Play({Step({120, -80}, 2.f, Easing::InOutQuad)}, {-1, Loop::Yoyo});
        twins.Run(30, 1.f / 60);
        ASSERT_EQ(twins.batch->HeldTweens(), 1u);
        // No frame runs between leaving and the checks, so the tween's own values have to be up to
        // date through the leaving itself, not through the next update.
        for (int t = 0; t < 2; ++t) c.leave(twins, t);
        ASSERT_FALSE(twins.tweens[0][0]->GetTween().IsInBatch());
        const Vec2 written = twins.nodes[0]->Rect().AnchoredPosition();
        const TweenValues& held = twins.tweens[0][0]->GetTween().ValueHolder().TargetData;
        const TweenValues& plain = twins.tweens[1][0]->GetTween().ValueHolder().TargetData;
        ASSERT_EQ(held.size(), 2u);
        EXPECT_EQ(held[0], written.x);
        EXPECT_EQ(held[1], written.y);
        EXPECT_EQ(held[0], plain[0]);
        EXPECT_EQ(held[1], plain[1]);
    }
}

TEST(TweenBatch, ASlotNotedBeforeItsPlayerLeftNeverAdvancesThePlayerThatTakesItOver) {
    TweenBatch batch;
    auto root = std::make_unique<SceneNode>("Stage");
    SceneNode* nodes[2] = {root->CreateChild("Old"), root->CreateChild("New")};
    CTweenMove moves[2] = {CTweenMove("a", TargetType::NodeRect, nodes[0],
                                      {Step({100, 0}, 1.f, Easing::Linear)}, {-1, Loop::Yoyo}),
                           CTweenMove("b", TargetType::NodeRect, nodes[1],
                                      {Step({0, 100}, 1.f, Easing::Linear)}, {-1, Loop::Yoyo})};
    auto oldPlayer = std::make_unique<TweenPlayer>(TweenerType::Simultaneous);
    oldPlayer->UseBatch(&batch);
    ITween* first = &moves[0];
    oldPlayer->Add(TweenChunk(std::span<ITween* const>(&first, 1), nullptr));
    for (int f = 0; f < 3; ++f) oldPlayer->UpdateContainer(1.f / 60);
    TweenBatchRun run(batch);
    run.Reset(1);
    run.Note(0, oldPlayer.get());
    ASSERT_EQ(run.PlayerAt(0), oldPlayer.get());

    // In one frame the old player goes and a new one takes the freed slot and fills it.
    oldPlayer.reset();
    TweenPlayer newPlayer(TweenerType::Simultaneous);
    newPlayer.UseBatch(&batch);
    ITween* second = &moves[1];
    newPlayer.Add(TweenChunk(std::span<ITween* const>(&second, 1), nullptr));
    for (int f = 0; f < 3; ++f) newPlayer.UpdateContainer(1.f / 60);
    ASSERT_TRUE(newPlayer.IsInBatch());
    // The old player had the batch's first slot; the new one's move is held there and nowhere else.
    ASSERT_TRUE(batch.IsHeld(0) && !batch.IsHeld(1)) << "the freed slot is given again";
    const Vec2 before = nodes[1]->Rect().AnchoredPosition();

    // Slot 0 is occupied again, so looking at the slot alone would find a player; the note has to
    // notice that it is not the one it was made for.
    EXPECT_EQ(run.PlayerAt(0), nullptr);
    EXPECT_EQ(run.Advance(0, 1.f / 60), 0u);
    EXPECT_EQ(nodes[1]->Rect().AnchoredPosition(), before);
    EXPECT_TRUE(newPlayer.IsInBatch());
}

TEST(TweenBatch, ADestroyedNodeTakesItsMoveOutAndTheTweenStops) {
    Twins twins;
    twins.Play({Step({90, 90}, 2.f, Easing::Linear)}, {-1, Loop::Yoyo});
    twins.Run(10, 1.f / 60);
    ASSERT_EQ(twins.batch->HeldTweens(), 1u);
    // Destroyed outright: the batch must not write to the freed rectangle (the sanitizer build sees it).
    twins.nodes[0]->Detach().reset();
    // Checked before the next frame: the move must be out as soon as the node goes, not when the
    // batch next runs.
    EXPECT_EQ(twins.batch->HeldTweens(), 0u);
    // The player is updated directly, as Run would read the freed node through nodes[0].
    EXPECT_FALSE(twins.players[0].UpdateContainer(1.f / 60))
        << "the set completes once its tween has stopped";
    EXPECT_FALSE(twins.tweens[0][0]->IsPlaying());
    // Losing the node counts as an end: the callback of the set still runs, once.
    EXPECT_EQ(twins.callbacks[0], 1);
}

TEST(TweenBatch, ABatchThatGoesFirstHandsTheStepsBackAndThePlayerGoesOn) {
    Twins twins;
    twins.Play({Step({40, -40}, 0.9f, Easing::InOutQuad)}, {-1, Loop::Yoyo});
    twins.Run(30, 1.f / 60);
    ASSERT_EQ(twins.batch->HeldTweens(), 1u);
    twins.batch.reset();
    // 200 frames at 54 a pass take the move through several turns, so it must also start new
    // passes without a batch.
    twins.Run(200, 1.f / 60);
}

// A paused tween with nothing to play answers its update with true: the set it is in stays with the player
// (batch or not) after the move beside it ends, and completes once the tween resumes.
TEST(TweenBatch, APausedTweenWithNothingToPlayKeepsItsSetWithOrWithoutTheBatch) {
    Twins twins;
    for (int t = 0; t < 2; ++t) {
        // Added by hand because Twins::Play makes a set for each tween, and this case needs two
        // tweens in one set.
        twins.tweens[t].push_back(std::make_unique<CTweenMove>(
            "tw", TargetType::NodeRect, twins.nodes[t],
            std::vector<MoveData>{Step({100, 0}, 0.5f, Easing::Linear)}, Mirovan::Tween::LoopData()));
        twins.tweens[t].push_back(std::make_unique<CTweenMove>("tw_idle", TargetType::NodeRect,
                                                               twins.nodes[t], std::vector<MoveData>{},
                                                               Mirovan::Tween::LoopData()));
        twins.tweens[t][1]->GetTween().Pause();
        ITween* set[] = {twins.tweens[t][0].get(), twins.tweens[t][1].get()};
        twins.players[t].Add(TweenChunk(set, [&twins, t] { ++twins.callbacks[t]; }));
    }
    // This is 1 s, twice the length of the move, so by the end the paused tween alone keeps the
    // set.
    twins.Run(60, 1.f / 60);
    for (int t = 0; t < 2; ++t) {
        EXPECT_FALSE(twins.tweens[t][0]->IsPlaying());
        EXPECT_FALSE(twins.tweens[t][1]->IsPlaying()) << "nothing plays";
        EXPECT_EQ(twins.players[t].Count(), 1u) << "the paused tween keeps its set";
        EXPECT_EQ(twins.callbacks[t], 0);
        twins.tweens[t][1]->GetTween().Resume();
    }
    EXPECT_EQ(twins.nodes[0]->Rect().AnchoredPosition(), (Vec2{100, 0}));
    // One frame after Resume is enough: the idle tween no longer keeps the set, and it completes.
    twins.Run(1, 1.f / 60);
    EXPECT_EQ(twins.players[0].Count(), 0u);
    EXPECT_EQ(twins.callbacks[0], 1);
}

TEST(TweenBatch, OnlyPlainRectangleMovesJoin) {
    Twins twins;
    // A move on an image target and a scale are not the batch's.
    platform::SceneNode* node = twins.nodes[0];
    node->AddComponent<platform::ImageView>();
    CTweenMove onImage("img", TargetType::Image, node, {Step({1, 1}, 1.f, Easing::Linear)});
    CTweenScale scale("scale", TargetType::NodeRect, node, {ScaleData({2, 2}, 1.f, Easing::Linear, 0.f)});
    for (ITween* tween : std::vector<ITween*>{&onImage, &scale}) {
        TweenPlayer player(TweenerType::Simultaneous);
        player.UseBatch(twins.batch.get());
        player.Add(TweenChunk(std::span<ITween* const>(&tween, 1), nullptr));
        // Half of the tween's 1 s: it is past its first frame and still interpolating, which is
        // when a plain rectangle move would be held.
        for (int f = 0; f < 5; ++f) player.UpdateContainer(0.1f);
        EXPECT_FALSE(player.IsInBatch()) << tween->TweenId();
    }
    // A StepByStep player keeps its own order of sets and takes no batch.
    TweenPlayer steps(TweenerType::StepByStep);
    steps.UseBatch(twins.batch.get());
    EXPECT_EQ(steps.Batch(), nullptr);
    EXPECT_EQ(twins.batch->HeldTweens(), 0u);
}

TEST(TweenBatch, ASlotLetGoTwiceIsAMisuseAndNeverGoesToTwoPlayers) {
    TweenPlayer first(TweenerType::Simultaneous), second(TweenerType::Simultaneous);
    TweenBatch batch;
    const uint32_t slot = batch.Attach(&first);
    batch.Detach(slot);
    // Where a misuse stops the process, the second Detach can only run in the child of a death
    // test. The test then returns, since the direct call below would stop it.
    if (platform::kMisuseStops) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(batch.Detach(slot), "misuse: a tween batch slot let go after its end");
        return;
    }
    platform::LogCapture log;
    batch.Detach(slot);
    EXPECT_TRUE(
        log.HasContaining(platform::LogLevel::Error, "misuse: a tween batch slot let go after its end"));
    // A slot freed twice would be on offer twice, and both players would get the same number.
    EXPECT_NE(batch.Attach(&first), batch.Attach(&second));
}

}  // namespace
