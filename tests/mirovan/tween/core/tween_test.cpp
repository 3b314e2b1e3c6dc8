/*
 * Plays single tweens by hand on a small scene and checks, update by update, what lands on the
 * node or its component. A test starts a tween with Play or Start, then calls UpdateTween with a
 * frame time until it answers false, reading the node between calls. Two things shape many of the
 * expected numbers: the first update of a step holds its start value, and a step whose time comes
 * out exactly at its length needs one more update to finish. The last test instead compares a
 * tween frame by frame with a lerper that is handed the same steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mirovan/tween/core/tweens.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace {

using namespace Mirovan::Tween;
using platform::SceneNode;
using platform::Vec2;

// root has to stay declared before ball: members are initialised in that order, and ball is
// created from root. root owns the tree, so ball is a plain pointer that is good only while its
// node lives.
struct Room {
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>("Room");
    SceneNode* ball = root->CreateChild("Ball");
    Vec2 Pos() const { return ball->Rect().AnchoredPosition(); }
};

// Linear and without delay, so values can be worked out by hand: halfway through By({0, 300},
// 0.5f) the node is 150 above where the step began.
MoveData By(Vec2 v, float duration) {
    return MoveData(v, duration, TweenType::By, Easing::Linear, 0.f);
}

// Positions written on each frame until the tween reports it is over (that frame included).
std::vector<Vec2> RunPositions(ITween& tween, SceneNode* node, float dt, int maxFrames = 1000) {
    std::vector<Vec2> out;
    // The cap ends the run for a tween that does not report its end, so such a tween fails the
    // comparison instead of hanging the test.
    for (int i = 0; i < maxFrames; ++i) {
        const bool running = tween.UpdateTween(dt);
        out.push_back(node->Rect().AnchoredPosition());
        if (!running) break;
    }
    return out;
}

TEST(CTweenMove, ByRecordsChainFromEachPreviousEnd) {
    Room room;
    CTweenMove move("tw_path", TargetType::NodeRect, room.ball,
                    {By({0, 300}, 0.5f), By({500, 0}, 0.5f), By({0, -100}, 0.5f)});
    move.Play();
    // Each 0.5 s step takes four updates of 0.25 s: start, middle, end, and one more at the end in
    // which the step is found to be over. The twelfth entry comes from the update that answers
    // false.
    const std::vector<Vec2> expected = {
        {0, 0},     {0, 150},   {0, 300},   {0, 300},    // step 1; its start frame holds (0, 0)
        {0, 300},   {250, 300}, {500, 300}, {500, 300},  // step 2 starts where step 1 ended
        {500, 300}, {500, 250}, {500, 200}, {500, 200},
    };
    EXPECT_EQ(RunPositions(move, room.ball, 0.25f), expected);
    EXPECT_FALSE(move.IsPlaying());
}

TEST(CTweenMove, EachPlayStartsFromTheNodesCurrentValue) {
    Room room;
    // The vector is the end itself here, not an offset: played again from (50, 0) the node still
    // finishes at (100, 0), where an offset would take it to (150, 0).
    CTweenMove move(room.ball, Vec2{100, 0}, 1.f, Easing::Linear, TargetType::NodeRect);
    // No id was passed, so the tween goes by its node's name.
    EXPECT_EQ(move.TweenId(), "Ball");
    move.Play();
    // Three updates cover only half of the second: the first holds (0, 0), the next two write 25
    // and 50.
    for (int i = 0; i < 3; ++i) move.UpdateTween(0.25f);
    ASSERT_EQ(room.Pos(), (Vec2{50, 0}));
    // Played again halfway: the new start is where the node is, and nothing is written before the next
    // update.
    move.Play();
    EXPECT_EQ(room.Pos(), (Vec2{50, 0}));
    // The first update of the new run holds the new start, so its 0.25 s does not move the node.
    move.UpdateTween(0.25f);
    EXPECT_EQ(room.Pos(), (Vec2{50, 0}));
    // Half the time covers half of the way from 50 to 100, which is 75. Had the old start (0, 0)
    // been kept, this would read 50.
    move.UpdateTween(0.5f);
    EXPECT_EQ(room.Pos(), (Vec2{75, 0}));
    while (move.UpdateTween(0.25f)) {
    }
    EXPECT_EQ(room.Pos(), (Vec2{100, 0}));
}

TEST(CTweenBase, CallbackRunsOnEveryUpdateAfterTheTweenFinished) {
    Room room;
    int calls = 0;
    CTweenMove move(room.ball, Vec2{10, 0}, 0.1f, Easing::Linear, TargetType::NodeRect);
    move.SetCompleteCallback([&] { ++calls; }).Start();
    // With a 0.1 s step and 0.1 s updates, two updates answer true (start and end); the third
    // answers false and runs the callback.
    int frames = 0;
    while (move.UpdateTween(0.1f)) ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(calls, 1);
    // An idle tween runs its callback again on each further update, so a caller that wants to hear
    // of the end once has to stop updating after the first false.
    EXPECT_FALSE(move.UpdateTween(0.1f));
    EXPECT_FALSE(move.UpdateTween(0.1f));
    EXPECT_EQ(calls, 3);
    // After a Stop too.
    move.Start();
    // Stop runs no callback of its own: the count rises by one over Stop and the update together,
    // and the idle update accounts for that.
    move.Stop();
    EXPECT_FALSE(move.UpdateTween(0.1f));
    EXPECT_EQ(calls, 4);
}

TEST(CTweenBase, CallbackMayDropTheTweenItself) {
    Room room;
    std::unique_ptr<CTweenMove> move =
        std::make_unique<CTweenMove>(room.ball, Vec2{10, 0}, 0.f, Easing::Linear, TargetType::NodeRect);
    bool called = false;
    // called is set before the reset because destroying the tween may destroy this lambda too,
    // after which its captures must not be touched.
    move->SetCompleteCallback([&] {
        called = true;
        move.reset();
    });
    move->Start();
    // move is null once the callback has run, so the loop goes through a copy of the pointer. The
    // update that runs the callback answers false, so the loop ends without using raw again.
    CTweenMove* raw = move.get();
    while (raw->UpdateTween(0.1f)) {
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(move, nullptr);
    EXPECT_EQ(room.Pos(), (Vec2{10, 0}));
}

TEST(CTween, PausedTweenHoldsItsNodeAndKeepsRunning) {
    Room room;
    CTweenMove move(room.ball, Vec2{100, 0}, 1.f, Easing::Linear, TargetType::NodeRect);
    move.Start();
    move.UpdateTween(0.25f);
    move.UpdateTween(0.25f);
    const Vec2 held = room.Pos();
    move.GetTween().Pause();
    // Ten updates make 2.5 s, well past the 1 s length: if time ran on during a pause, the tween
    // would end here.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(move.UpdateTween(0.25f));
    EXPECT_EQ(room.Pos(), held);
    EXPECT_TRUE(move.IsPlaying());
    move.GetTween().Resume();
    move.UpdateTween(0.25f);
    // The node was held at 25 and one 0.25 s update takes it to 50, so the paused time is not made
    // up for.
    EXPECT_EQ(room.Pos(), (Vec2{50, 0}));
}

// Paused is checked first: with nothing to play the update still answers true and changes nothing, and
// the tween does not play (nor does its callback run) until it resumes.
TEST(CTween, APausedTweenWithNothingToPlayAnswersTrueAndStaysIdle) {
    Room room;
    room.ball->Rect().SetAnchoredPosition({7, 7});
    int completions = 0;
    CTweenMove move(room.ball, Vec2{100, 0}, 1.f, Easing::Linear, TargetType::NodeRect);
    move.SetCompleteCallback([&] { ++completions; });
    move.GetTween().Pause();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(move.UpdateTween(0.25f));
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(room.Pos(), (Vec2{7, 7}));
    EXPECT_EQ(completions, 0);
    // The tween was not started, so the first update after Resume finds nothing to play and ends
    // like that of any idle tween: false, with the callback run.
    move.GetTween().Resume();
    EXPECT_FALSE(move.UpdateTween(0.25f));
    EXPECT_EQ(completions, 1);
}

TEST(CTween, FastForwardWritesTheLastEndAtOnce) {
    Room room;
    CTweenMove move("tw", TargetType::NodeRect, room.ball, {By({0, 300}, 1.f), By({500, 0}, 1.f)});
    move.Start();
    move.UpdateTween(0.25f);
    move.UpdateTween(0.25f);
    // The first step is only at (0, 75), yet the jump lands at the end of the whole chain: (0,
    // 300) from the first step plus (500, 0) from the second.
    move.FastForward();
    EXPECT_EQ(room.Pos(), (Vec2{500, 300}));
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(move.UpdateTween(0.25f));
    // On an idle tween it does nothing.
    room.ball->Rect().SetAnchoredPosition({1, 1});
    move.FastForward();
    move.Stop();
    EXPECT_EQ(room.Pos(), (Vec2{1, 1}));
}

TEST(CTween, StopsOnceItsNodeIsDestroyed) {
    Room room;
    int calls = 0;
    CTweenMove move(room.ball, Vec2{100, 0}, 1.f, Easing::Linear, TargetType::NodeRect);
    move.SetCompleteCallback([&] { ++calls; }).Start();
    EXPECT_TRUE(move.UpdateTween(0.25f));
    room.ball->Destroy();
    // The update finds out about the gone node by itself, ends the tween and still runs the
    // callback, so completion does not imply that the end value was reached.
    EXPECT_FALSE(move.UpdateTween(0.25f));
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(calls, 1);
    // Playing again on the gone node does nothing.
    move.Play();
    EXPECT_FALSE(move.IsPlaying());
    // There is no value left to compare; the point is that the call returns with the node gone.
    move.FastForward();
}

// Paused comes before the gone node too: the tween writes nothing either way, and stops at its first update
// after Resume.
TEST(CTween, APausedTweenWhoseNodeGoesStopsWhenItResumes) {
    Room room;
    CTweenMove move(room.ball, Vec2{100, 0}, 1.f, Easing::Linear, TargetType::NodeRect);
    move.Start();
    move.UpdateTween(0.25f);
    move.GetTween().Pause();
    room.ball->Destroy();
    // Still true with the node already destroyed, so true does not tell a caller that the node
    // exists.
    EXPECT_TRUE(move.UpdateTween(0.25f));
    move.GetTween().Resume();
    EXPECT_FALSE(move.UpdateTween(0.25f));
    EXPECT_FALSE(move.IsPlaying());
}

TEST(CTweenFade, FlipOnStartWritesTheOppositeEndFirst) {
    struct Row {
        float to;
        float first;
    };
    // The flipped start is 1 for the ends 0 and 0.4, and 0 for the end 1. The 0.4 row sets this
    // apart from 1 - to, which would give 0.6.
    for (const Row& r : {Row{0.f, 1.f}, Row{1.f, 0.f}, Row{0.4f, 1.f}}) {
        Room room;
        auto* image = room.ball->AddComponent<platform::ImageView>();
        // 0.5 is none of the values expected below, so each of them must have been written by the
        // fade.
        image->color.a = 0.5f;
        CTweenFade fade(room.ball, r.to, 0.5f, TargetType::Image, true);
        fade.Play();
        // Play writes the flipped start itself, so the old alpha does not linger until the first
        // update.
        EXPECT_EQ(image->color.a, r.first) << r.to;
        fade.UpdateTween(0.25f);
        EXPECT_EQ(image->color.a, r.first);
        while (fade.UpdateTween(0.25f)) {
        }
        EXPECT_EQ(image->color.a, r.to);
    }
    // Without the flag the fade starts from the current alpha.
    Room room;
    auto* image = room.ball->AddComponent<platform::ImageView>();
    image->color.a = 0.5f;
    CTweenFade fade(room.ball, 0.f, 0.5f, TargetType::Image, false);
    fade.Play();
    fade.UpdateTween(0.25f);
    EXPECT_EQ(image->color.a, 0.5f);
}

TEST(CTweenRotation, StartsAbove180AreReducedBy360) {
    struct Row {
        float from;
        TweenType type;
        float value;
        float start;
        float end;
    };
    // Only the start is reduced; a By end is counted from the unreduced angle. From 270 with By 90
    // the run goes from 270 - 360 = -90 to 270 + 90 = 360. From 350 to 0 the start becomes -10, so
    // the node turns 10 degrees forward instead of 350 back.
    const Row rows[] = {
        {350.f, TweenType::To, 0.f, -10.f, 0.f},
        {270.f, TweenType::By, 90.f, -90.f, 360.f},
        {90.f, TweenType::By, 90.f, 90.f, 180.f},
        {-90.f, TweenType::To, 0.f, -90.f, 0.f},  // reads 270
    };
    for (const Row& r : rows) {
        Room room;
        room.ball->Rect().SetZRotation(r.from);
        CTweenRotation rot("tw_turn", TargetType::NodeRect, room.ball,
                           RotationData(r.value, TweenData(r.type, Easing::Linear, Mirovan::TimeData(1.f))));
        rot.Play();
        rot.UpdateTween(0.5f);
        EXPECT_EQ(room.ball->Rect().ZRotation(), r.start) << r.from;
        while (rot.UpdateTween(0.5f)) {
        }
        EXPECT_EQ(room.ball->Rect().ZRotation(), r.end) << r.from;
    }
}

TEST(CTweenRotation, LaterStepsStartAtThePreviousUnreducedEnd) {
    Room room;
    room.ball->Rect().SetZRotation(90.f);
    auto by = [](float v) {
        return RotationData(v, TweenData(TweenType::By, Easing::Linear, Mirovan::TimeData(0.5f)));
    };
    CTweenRotation rot("tw", TargetType::NodeRect, room.ball, std::vector<RotationData>{by(150.f), by(30.f)});
    rot.Play();
    // Only updates that answer true are collected: four for the first step and three for the
    // second, whose closing update answers false.
    std::vector<float> seen;
    while (rot.UpdateTween(0.25f)) seen.push_back(room.ball->Rect().ZRotation());
    // First step 90..240; the second starts at 240 reduced to -120 and ends at 270 unreduced.
    const std::vector<float> expected = {90.f, 165.f, 240.f, 240.f, -120.f, 75.f, 270.f};
    // The middle of the second step is (-120 + 270) / 2 = 75: with its start reduced and its end
    // not, a step of 30 degrees sweeps 390.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(room.ball->Rect().ZRotation(), 270.f);
}

TEST(CTweenColor, ByAddsAllFourChannels) {
    Room room;
    auto* image = room.ball->AddComponent<platform::ImageView>();
    // Four different values, so a channel that is swapped or left out shows in the sums.
    image->color = {0.1f, 0.2f, 0.3f, 0.4f};
    CTweenColor color("tw_tint", TargetType::Image, room.ball,
                      {ColorData({0.5f, 0.5f, 0.5f, 0.5f},
                                 TweenData(TweenType::By, Easing::Linear, Mirovan::TimeData(0.1f)))});
    color.Start();
    while (color.UpdateTween(0.1f)) {
    }
    EXPECT_FLOAT_EQ(image->color.r, 0.6f);
    EXPECT_FLOAT_EQ(image->color.g, 0.7f);
    EXPECT_FLOAT_EQ(image->color.b, 0.8f);
    EXPECT_FLOAT_EQ(image->color.a, 0.9f);
}

TEST(CTweenNumber, CountsOnTheLabelAndEndsExactly) {
    Room room;
    auto* label = room.ball->AddComponent<platform::TextLabel>();
    label->text = "99";
    CTweenNumber number("tw_count", TargetType::Text, room.ball,
                        NumberData(0.f, 10.f, Easing::Linear, Mirovan::TimeData(1.f)));
    number.Start();
    // The fifth update would reach 1.2 s, past the 1 s length, so it writes the exact end and
    // answers false in one go; "10" therefore is not in this list.
    std::vector<std::string> shown;
    while (number.UpdateTween(0.3f)) shown.push_back(label->text);
    // The label's own text is not read: the count starts at 0.
    const std::vector<std::string> expected = {"0", "3", "6", "9"};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(label->text, "10");
}

TEST(CTweenScale, LoopsAsConfigured) {
    Room room;
    CTweenScale scale("tw_pulse", room.ball, Vec2{2, 2}, 0.5f, 0.f, Easing::Linear, TargetType::NodeRect);
    // One yoyo repeat brings the scale back, 1 to 2 and then 2 to 1; without it the node would
    // stay at 2.
    scale.SetLoop(1, Loop::Yoyo).Start();
    float largest = 0.f;
    while (scale.UpdateTween(0.25f)) largest = std::max(largest, room.ball->Rect().LocalScale().x);
    EXPECT_EQ(largest, 2.f);
    EXPECT_EQ(room.ball->Rect().LocalScale().x, 1.f);
}

// Whatever path a frame takes inside the tween (the plain interpolating one or the whole rule at a delay,
// a step's end, a repeat), the node gets what the same steps played by a lerper alone give, frame by frame.
TEST(CTweenMove, EveryFrameWritesWhatItsStepsPlayedAloneGive) {
    struct Step {
        Vec2 to;
        float duration, delay;
        Easing ease;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        LoopData loop;
        std::vector<float> dts;  // cycled
    };
    const std::vector<Case> cases = {
        {"one step after a delay", {{{100, 50}, 0.5f, 0.2f, Easing::OutQuad}}, LoopData(), {0.1f}},
        {"a chain with a step of no length, twice back and forth",
         {{{100, 0}, 0.3f, 0.f, Easing::InOutBack},
          {{100, 100}, 0.f, 0.f, Easing::Linear},
          {{0, 0}, 0.25f, 0.05f, Easing::Linear}},
         LoopData(2, Loop::Yoyo),
         {1.f / 60.f}},
        {"an endless restart at uneven frames, some of no time",
         {{{-40, 80}, 0.4f, 0.f, Easing::OutBounce}},
         LoopData(-1, Loop::Restart),
         {0.016f, 0.f, 0.05f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room;
        std::vector<MoveData> records;
        std::vector<TweenLerpData> steps;
        Vec2 from{0, 0};
        // The tween gets only the ends and finds its starts itself, while the lerper needs both,
        // so the starts are chained here from the node's initial (0, 0).
        for (const Step& s : c.steps) {
            records.emplace_back(s.to, s.duration, TweenType::To, s.ease, s.delay);
            steps.emplace_back(TweenValues::Of(from), TweenValues::Of(s.to),
                               TweenData(TweenType::To, s.ease, Mirovan::TimeData(s.duration, s.delay)));
            from = s.to;
        }
        CTweenMove move("tw", TargetType::NodeRect, room.ball, records, c.loop);
        move.Play();
        // Declared before the lerper, which works on it and so must not outlive it.
        TweenMoveData alone;
        TweenLerper lerper(alone, std::move(steps), c.loop);
        // The endless restart does not answer false, so the frame count is what ends that case.
        for (int frame = 0; frame < 200; ++frame) {
            const float dt = c.dts[static_cast<size_t>(frame) % c.dts.size()];
            const bool running = lerper.Lerping(dt);
            // The tween finishes within the update that answers false, so the lerper has to be set
            // done on the same frame for the two to match.
            if (!running) lerper.SetDone();
            ASSERT_EQ(move.UpdateTween(dt), running) << "frame " << frame;
            ASSERT_EQ(room.Pos(), (Vec2{alone.TargetData[0], alone.TargetData[1]})) << "frame " << frame;
            // Compares the whole list, its length included, which the two coordinates above would
            // not show.
            ASSERT_EQ(move.GetTween().ValueHolder().TargetData, alone.TargetData) << "frame " << frame;
            if (!running) break;
        }
    }
}

}  // namespace
