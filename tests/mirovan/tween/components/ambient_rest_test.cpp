// Endless loops that no finger started come to rest at the end of a cycle once the scene has been quiet
// for its quiet time, and a touch sets them going again; what a finger started goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/tween/components/register.h"
#include "mirovan/tween/components/tween_behaviours.h"
#include "mirovan/tween/components/tween_chainer_component.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "support/test_scene.h"

namespace {

using namespace Mirovan::Tween;
using platform::Vec2;
using platform::headless::ScriptedPointer;

constexpr int kSecond = 60;
// A corner of the screen where nothing is drawn: a touch there lands on no node.
const Vec2 kEmptyPlace{5, 5};

class RestingLoops : public ::testing::Test {
protected:
    RestingLoops() { RegisterTweenComponents(platform::ComponentRegistry::Global()); }

    std::vector<platform::SceneIssue> Load(const std::string& rest) {
        auto issues = scene.LoadFixture("mirovan/tween/components/resting_loops.json", {{"rest", rest}});
        finger = std::make_unique<ScriptedPointer>(scene.Backend());
        return issues;
    }
    void Frames(int n) { finger->Frames(n); }

    CTweenFade& Twinkle() { return *scene.Find("/Canvas/Bulb")->GetComponent<TweenFade>()->GetTween(); }
    CTweenMove& Walk() { return *scene.Find("/Canvas/Walker")->GetComponent<TweenMove>()->GetTween(); }
    CTweenRotation& Spin() {
        return *scene.Find("/Canvas/Spinner")->GetComponent<TweenRotation>()->GetTween();
    }
    float Alpha() { return scene.Find("/Canvas/Bulb")->GetComponent<platform::ImageView>()->color.a; }
    Vec2 WalkerAt() { return scene.Find("/Canvas/Walker")->Rect().AnchoredPosition(); }
    float SpinnerAngle() { return scene.Find("/Canvas/Spinner")->Rect().ZRotation(); }
    // The picture of the three nodes, to tell a still scene from a moving one.
    std::vector<float> Picture() { return {Alpha(), WalkerAt().x, WalkerAt().y, SpinnerAngle()}; }
    // Whether anything changes over the next frames.
    bool Moves(int frames) {
        const std::vector<float> before = Picture();
        bool moved = false;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            moved = moved || Picture() != before;
        }
        return moved;
    }
    // Both ambient loops wait, each at the end of a cycle: the fade at one of its two ends, the walk at
    // the end of its second leg; their sets still play.
    void ExpectAmbientAtRest() {
        EXPECT_TRUE(Twinkle().GetTween().IsResting());
        EXPECT_TRUE(Walk().GetTween().IsResting());
        EXPECT_TRUE(Alpha() == 1.f || Alpha() == 0.25f) << Alpha();
        EXPECT_EQ(WalkerAt(), (Vec2{100, 100}));
        EXPECT_TRUE(scene.Find("/Canvas/Bulb")->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
        EXPECT_TRUE(scene.Find("/Canvas/Walker")->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
    }

    testing_support::TestScene scene;
    std::unique_ptr<ScriptedPointer> finger;
};

const char* const kTwoQuietSeconds = R"({"type": "SceneRest", "quietTime": 2})";

TEST_F(RestingLoops, AfterTheQuietTimeLoopsStopAtACycleEndAndTheNextTouchStartsThem) {
    ASSERT_TRUE(Load(kTwoQuietSeconds).empty());
    EXPECT_TRUE(Moves(kSecond));
    EXPECT_FALSE(Twinkle().GetTween().IsResting());
    // Two quiet seconds have passed; each loop finishes the cycle it is in (a second at most).
    Frames(kSecond + kSecond * 6 / 5);
    ExpectAmbientAtRest();
    EXPECT_FALSE(Moves(3 * kSecond));

    // A touch on nothing at all wakes them at once.
    finger->Tap(1, kEmptyPlace);
    EXPECT_TRUE(Moves(10));
    EXPECT_FALSE(Twinkle().GetTween().IsResting());
    EXPECT_FALSE(Walk().GetTween().IsResting());

    // A finger held down keeps the scene awake however long it stays.
    finger->Press(1, kEmptyPlace);
    Frames(4 * kSecond);
    EXPECT_FALSE(Walk().GetTween().IsResting());
    EXPECT_TRUE(Moves(10));
    // Lifted, the quiet time counts from then.
    finger->Release(1);
    Frames(kSecond);
    EXPECT_TRUE(Moves(10));
    Frames(kSecond + kSecond * 6 / 5);
    ExpectAmbientAtRest();
    EXPECT_FALSE(Moves(kSecond));
}

TEST_F(RestingLoops, ALoopAFingerStartedGoesOnWhileTheAmbientOnesRest) {
    ASSERT_TRUE(Load(kTwoQuietSeconds).empty());
    Frames(10);
    auto* spinner = scene.Find("/Canvas/Spinner")->GetComponent<TweenChainer>();
    // The answer to a touch: the spin starts while the finger is down.
    finger->Press(1, kEmptyPlace);
    spinner->Play("tw_spin");
    finger->Release(1);
    Frames(5 * kSecond);
    ExpectAmbientAtRest();
    EXPECT_FALSE(Spin().GetTween().IsResting());
    const float angle = SpinnerAngle();
    Frames(7);
    EXPECT_NE(SpinnerAngle(), angle);

    // Started again while the scene rests, nobody's finger is behind it: it rests with the others.
    spinner->Tweener()->Stop();
    spinner->Play("tw_spin");
    Frames(kSecond);
    EXPECT_TRUE(Spin().GetTween().IsResting());
    EXPECT_EQ(SpinnerAngle(), 90.f);
    EXPECT_FALSE(Moves(kSecond));
}

TEST_F(RestingLoops, TheQuietTimeComesFromTheSceneOrTheDefault) {
    struct Case {
        const char* rest;
        int quietFrames;  // frames before the loops have rested; 0: never
    };
    const int defaultQuiet = static_cast<int>(platform::AmbientRest::kDefaultQuietTime) * kSecond;
    for (const Case& c : {Case{kTwoQuietSeconds, 2 * kSecond}, Case{"", defaultQuiet},
                          Case{R"({"type": "SceneRest", "quietTime": 0})", 0}}) {
        SCOPED_TRACE(std::string("canvas components: ") + c.rest);
        ASSERT_TRUE(Load(c.rest).empty());
        const int before = (c.quietFrames > 0 ? c.quietFrames : defaultQuiet) - kSecond / 2;
        Frames(before);
        EXPECT_FALSE(Walk().GetTween().IsResting());
        Frames(kSecond / 2 + kSecond * 6 / 5);
        EXPECT_EQ(Walk().GetTween().IsResting(), c.quietFrames > 0);
        EXPECT_EQ(Moves(kSecond), c.quietFrames == 0);
    }
}

TEST_F(RestingLoops, AQuietTimeBelowZeroIsReportedAndTheDefaultKept) {
    const auto issues = Load(R"({"type": "SceneRest", "quietTime": -5})");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].field, "SceneRest.quietTime");
    EXPECT_NE(issues[0].message.find("using 30"), std::string::npos) << issues[0].message;
    EXPECT_EQ(scene.World().Ambient().QuietTime(), platform::AmbientRest::kDefaultQuietTime);
}

}  // namespace
