/*
 * Loads small scenes with tween components, steps their time by hand and checks where nodes stand,
 * what their images show and what was logged. A test first fills the fixture's scene from a file,
 * then advances it, then reads nodes back by path. The chainer on a node starts behaviours by id,
 * and its Tweener tells whether a set still runs. Steps are quarters of a second, which binary
 * floats hold exactly, so the summed times carry no rounding and results can be compared with
 * plain equality.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/tween/components/register.h"
#include "mirovan/tween/components/tween_behaviours.h"
#include "mirovan/tween/components/tween_chainer_component.h"
#include "mirovan/tween/components/tween_sprite_anim.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"
#include "support/test_scene.h"

namespace {

using namespace Mirovan::Tween;
using platform::Vec2;

// gtest builds a new fixture object for each test, so no node or running tween carries over from
// one test to the next.
class TweenBehaviours : public ::testing::Test {
protected:
    // The component types must be registered before Load reads a scene that names them. The
    // registry is global, so this registration is repeated for each test run in one process.
    TweenBehaviours() { RegisterTweenComponents(platform::ComponentRegistry::Global()); }

    // Loads a scene of tests/fixtures/mirovan/tween/components/.
    void Load(const std::string& fixture) {
        const auto issues = scene.LoadFixture("mirovan/tween/components/" + fixture);
        // ADD_FAILURE does not end the test, so a broken scene file lists its issues together.
        // Scenes with a deliberate fault must load without issues too: their faults are expected
        // in the log instead.
        for (const auto& issue : issues) ADD_FAILURE() << issue.ToString();
    }
    Vec2 Pos(const std::string& path) { return scene.Find(path)->Rect().AnchoredPosition(); }

    testing_support::TestScene scene;
};

TEST_F(TweenBehaviours, MoveWithAnOtherTargetMovesThatNode) {
    Load("move_other_target.json");
    scene.Step(4, 0.25f);
    EXPECT_EQ(Pos("/Canvas/Target"), (Vec2{100, 0}));
    EXPECT_EQ(Pos("/Canvas/Mover"), (Vec2{0, 0}));
    EXPECT_FALSE(scene.Find("/Canvas/Mover")->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
}

TEST_F(TweenBehaviours, BehavioursSharingAnIdStartTogether) {
    Load("scale_and_fade_one_id.json");
    // Half a second in, both values are at their midpoint (scale 1.5, alpha 0.5); after a full
    // second both have arrived (2 and 0). A behaviour that started a step late would miss these
    // numbers.
    scene.Step(2, 0.25f);
    auto* panel = scene.Find("/Canvas/Panel");
    EXPECT_EQ(panel->Rect().LocalScale().x, 1.5f);
    EXPECT_EQ(panel->GetComponent<platform::ImageView>()->color.a, 0.5f);
    scene.Step(2, 0.25f);
    EXPECT_EQ(panel->Rect().LocalScale().x, 2.f);
    EXPECT_EQ(panel->GetComponent<platform::ImageView>()->color.a, 0.f);
}

TEST_F(TweenBehaviours, ChainerWithoutStartIdsPlaysNothingAndUnknownIdsDoNothing) {
    Load("chainer_without_start.json");
    scene.Step(3, 0.25f);
    auto* chainer = scene.Find("/Canvas/Still")->GetComponent<TweenChainer>();
    EXPECT_FALSE(chainer->Tweener()->IsPlaying());
    chainer->Play("tw_nope");
    scene.Step(3, 0.25f);
    EXPECT_EQ(Pos("/Canvas/Still"), (Vec2{0, 0}));
    // Bound to a scene event, Play of a known id moves the node; Replay jumps a running set to its end.
    chainer->Play("tw_go");
    // Two steps make 0.5 s, which is half of the way to 100.
    scene.Step(2, 0.25f);
    EXPECT_EQ(Pos("/Canvas/Still"), (Vec2{50, 0}));
    // No step follows Replay before the checks, so the end position must be written within the
    // call itself.
    chainer->Replay();
    EXPECT_EQ(Pos("/Canvas/Still"), (Vec2{100, 0}));
    EXPECT_FALSE(chainer->Tweener()->IsPlaying());
}

TEST_F(TweenBehaviours, UnsupportedTargetTypeIsRejectedWithTheNodeAndId) {
    // The capture stands before Load so that a message logged while the scene is being set up is
    // caught as well.
    platform::LogCapture log;
    Load("move_on_text.json");
    scene.Step(3, 0.25f);
    EXPECT_TRUE(log.Has(
        platform::LogLevel::Error,
        "Tween \"tw_slide\" on node /Canvas/Label: a move tween cannot drive target type Text; it will "
        "not play"));
    EXPECT_EQ(Pos("/Canvas/Label"), (Vec2{0, 0}));
}

TEST_F(TweenBehaviours, SpriteAnimationCyclesItsFramesAndMovesByClipPosition) {
    // The size gives the image its 2:1 shape: fitted into 50, 200 x 100 shrinks by a quarter to 50
    // x 25.
    scene.Backend().SetSpriteSize("f2", {200, 100});
    Load("sprite_anim.json");
    auto* anim = scene.Find("/Canvas/Anim");
    auto* image = anim->GetComponent<platform::ImageView>();
    std::vector<std::string> shown;
    for (int i = 0; i < 26; ++i) {
        scene.Step(1, 0.25f);
        // Only changes are recorded, so the list does not depend on how many steps a frame stays
        // up. The 26 steps (6.5 s) cover two full cycles and the start of a third.
        if (shown.empty() || shown.back() != image->sprite) shown.push_back(image->sprite);
        const Vec2 pos = anim->Rect().AnchoredPosition();
        // Frame 2 has no position of its own: it stays where frame 1 put the image.
        if (image->sprite == "f0")
            EXPECT_EQ(pos, (Vec2{10, 0}));
        else
            EXPECT_EQ(pos, (Vec2{20, 0}));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1", "f2", "f0"}));
    // The third clip fits the image into 50.
    EXPECT_EQ(anim->Rect().Size(), (Vec2{50, 25}));
    anim->GetComponent<TweenChainer>()->Stop();
    const std::string last = image->sprite;
    // Six changes fitted into the 6.5 s above, so 2 s without one shows that the loop has ended.
    scene.Step(8, 0.25f);
    EXPECT_EQ(image->sprite, last);
}

TEST_F(TweenBehaviours, BehaviourWithoutStepsIsWarnedAboutAndAnAnimationWithoutAnImageIsLogged) {
    platform::LogCapture log;
    Load("move_without_steps_and_anim_without_image.json");
    scene.Step(4, 0.25f);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning,
                        "TweenMove \"tw_idle\" on node /Canvas/Idle has no steps; it will play nothing"));
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "TweenSpriteAnim \"tw_anim\" on node /Canvas/Bare: node /Canvas/Bare has no ImageView; it "
                "will not play"));
    EXPECT_EQ(Pos("/Canvas/Idle"), (Vec2{0, 0}));
    EXPECT_EQ(Pos("/Canvas/Bare"), (Vec2{0, 0}));
    EXPECT_FALSE(scene.Find("/Canvas/Idle")->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
}

TEST_F(TweenBehaviours, SetupAgainWhilePlayingReplacesTheTween) {
    Load("yoyo_mover.json");
    scene.Step(2, 0.25f);
    auto* move = scene.Find("/Canvas/Mover")->GetComponent<TweenMove>();
    // Without this check, a tween that had already ended would let the test pass without replacing
    // anything.
    ASSERT_TRUE(move->IsPlaying());
    const Vec2 at = Pos("/Canvas/Mover");
    move->Setup();
    EXPECT_FALSE(move->IsPlaying());
    scene.Step(4, 0.25f);
    EXPECT_EQ(Pos("/Canvas/Mover"), at);
    // Its set completed because the new tween is idle.
    EXPECT_FALSE(scene.Find("/Canvas/Mover")->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
}

TEST_F(TweenBehaviours, DestroyedOtherTargetStopsTheTweenAndIsReportedOnSetup) {
    Load("move_other_target_forever.json");
    scene.Step(2, 0.25f);
    scene.Find("/Canvas/Target")->Destroy();
    scene.Step(2, 0.25f);
    auto* mover = scene.Find("/Canvas/Mover");
    EXPECT_FALSE(mover->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
    // Capturing starts after the target is gone and the set has ended, so the message must come
    // from Setup and not from the earlier steps.
    platform::LogCapture log;
    mover->GetComponent<TweenMove>()->Setup();
    EXPECT_TRUE(log.Has(
        platform::LogLevel::Error,
        "TweenMove \"tw_go\" on node /Canvas/Mover: its other target (../Target) has been destroyed"));
    // Playing the id after the failed Setup must not fall back to moving the behaviour's own node.
    mover->GetComponent<TweenChainer>()->Play("tw_go");
    scene.Step(2, 0.25f);
    EXPECT_EQ(Pos("/Canvas/Mover"), (Vec2{0, 0}));
}

TEST_F(TweenBehaviours, CopiedBehaviourGetsItsOwnTimes) {
    Load("move_by_with_random_time.json");
    auto* source = scene.Find("/Canvas/Mover")->GetComponent<TweenMove>();
    const MoveData& rec = source->m_moveData.at(0);
    EXPECT_EQ(rec.m_tween.m_tweenType, TweenType::By);
    EXPECT_EQ(rec.m_tween.m_easeType, Easing::OutQuad);
    EXPECT_EQ(rec.m_tween.m_timeData->m_duration.m_max, 2.f);
    EXPECT_EQ(rec.m_tween.m_timeData->m_delay.m_min, 0.1f);

    auto copy = platform::CopyNode(*scene.Find("/Canvas/Mover"));
    const MoveData& copied = copy->GetComponent<TweenMove>()->m_moveData.at(0);
    // The addresses must differ while the values agree: with shared times, a change to one
    // behaviour would show in the other.
    EXPECT_NE(copied.m_tween.m_timeData.Get(), rec.m_tween.m_timeData.Get());
    EXPECT_EQ(copied.m_tween.m_timeData->m_duration.m_min, 0.5f);
    EXPECT_EQ(copied.m_tween.m_timeData->m_duration.m_max, 2.f);
    EXPECT_EQ(copied.m_tween.m_tweenType, TweenType::By);
}

}  // namespace
