// Between a toy's taps, holds and drags its frame is only its tweens: the game controller then leaves its
// components alone and advances its moves in the scene's batch. Each test plays the same scene twice, once
// as shipped and once with a component on every toy that always has work (so that every toy goes through
// its whole update every frame, as before), and both must agree frame for frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/play_fixture.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/headless/scripted_pointer.h"

namespace {

using Mirovan::Kivo::IUpdateableComponent;
using Mirovan::Kivo::KvoComponentBase;
using Mirovan::Kivo::KvoObject;
using platform::Vec2;

// Always has work (the default answer): the toy it sits on never rests.
class Busy : public KvoComponentBase, public IUpdateableComponent {
public:
    void UpdateComponent(float) override {}
};

// Never has work of its own; counts the frames it is updated in anyway.
class Sleepy : public KvoComponentBase, public IUpdateableComponent {
public:
    void UpdateComponent(float) override { ++updates; }
    bool HasFrameWork() const override { return false; }
    int updates = 0;
};

Vec2 Screen(Vec2 design) {
    return {640.f + design.x, 360.f + design.y};
}

const std::vector<std::string> kToys = {"Floater", "Drum", "Button", "Toy"};

struct Play {
    explicit Play(bool busy) {
        const std::string text = testing_support::FixtureText("mirovan/kivo/controllers/moving_toys.json",
                                                              {{"busy", busy ? R"({"type": "Busy"},)" : ""}});
        scene.SetScenes({{"room", text}});
        scene.Step();
        for (const std::string& name : kToys) Toy(name)->Tweener().PlayExistingTween("float");
    }
    KvoObject* Toy(const std::string& name) {
        return scene.Find("/Canvas/Main/" + name)->GetComponent<KvoObject>();
    }
    Vec2 Pos(const std::string& name) { return Toy(name)->Node()->Rect().AnchoredPosition(); }
    Sleepy* DrumsSleeper() { return scene.Find("/Canvas/Main/Drum")->GetComponent<Sleepy>(); }
    platform::headless::ScriptedPointer Finger() {
        return platform::headless::ScriptedPointer(scene.Backend());
    }

    testing_support::TestScene scene;
};

class ObjectFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterPlayComponents();
        testing_support::RegisterOnce("frame test components", [] {
            auto& reg = platform::ComponentRegistry::Global();
            reg.Register<Busy>("Busy");
            reg.Register<Sleepy>("Sleepy");
        });
        testing_support::RegisterOnce(
            "Ear", [] { platform::ComponentRegistry::Global().Register<gesture_test::Ear>("Ear"); });
    }
};

// What one play of the scene showed: each frame's toy positions and the events heard in it.
struct Played {
    std::vector<std::vector<Vec2>> positions;
    std::vector<std::vector<std::string>> heard;
    int sleeperUpdates = 0;
    bool floaterBatched = false, drumBatched = false;
};

// 200 frames of the scene, one step per frame: taps on the drum (the second inside its pause), a hold on
// the button past its hold time, and the toy dragged off and let go to slide back. The plays run one after
// the other: a backend installs the platform's services for as long as it lives.
Played PlayTheScene(bool busy) {
    Play run(busy);
    Played out;
    for (int frame = 0; frame < 200; ++frame) {
        gesture_test::Journal().clear();
        auto finger = run.Finger();
        if (frame == 10 || frame == 25 || frame == 60) finger.Tap(1, Screen(run.Pos("Drum")));
        if (frame == 70) finger.Press(2, Screen({0, 0}));
        if (frame == 120) finger.Release(2, Screen({0, 0}));
        if (frame == 130) finger.Press(3, Screen({300, 0}));
        if (frame == 131) finger.Move(3, Screen({300, 200}), 4);
        if (frame == 132) finger.Release(3);
        run.scene.Step();
        out.heard.push_back(gesture_test::Journal());
        out.positions.emplace_back();
        for (const std::string& name : kToys) out.positions.back().push_back(run.Pos(name));
        if (frame == 5) {
            out.floaterBatched = run.Toy("Floater")->Tweener().Player().IsInBatch();
            out.drumBatched = run.Toy("Drum")->Tweener().Player().IsInBatch();
        }
    }
    out.sleeperUpdates = run.DrumsSleeper()->updates;
    return out;
}

}  // namespace

TEST_F(ObjectFramesTest, RestingToysMoveTapHoldAndSnapBackFrameForFrameAsToysUpdatedInFull) {
    const Played resting = PlayTheScene(false);
    const Played busy = PlayTheScene(true);
    std::vector<std::string> heard;
    for (size_t frame = 0; frame < resting.positions.size(); ++frame) {
        for (size_t t = 0; t < kToys.size(); ++t) {
            ASSERT_EQ(resting.positions[frame][t].x, busy.positions[frame][t].x)
                << kToys[t] << " at " << frame;
            ASSERT_EQ(resting.positions[frame][t].y, busy.positions[frame][t].y)
                << kToys[t] << " at " << frame;
        }
        ASSERT_EQ(resting.heard[frame], busy.heard[frame]) << "frame " << frame;
        heard.insert(heard.end(), resting.heard[frame].begin(), resting.heard[frame].end());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"ev:boom1", "ev:boom0", "ev:down", "ev:hold", "ev:up"}));
    // At rest the batch does the drum's frames as it does the floater's.
    EXPECT_TRUE(resting.floaterBatched);
    EXPECT_TRUE(resting.drumBatched);
    // The resting drum's components were updated only in the frames of its two pauses (0.5 s, give or take
    // the frame of the tap); the busy one's in every frame.
    EXPECT_GE(resting.sleeperUpdates, 2 * 30);
    EXPECT_LE(resting.sleeperUpdates, 2 * 32);
    EXPECT_EQ(busy.sleeperUpdates, 201);
}

// A resting toy's paused tween with nothing to play answers true every frame: the game controller, which
// then only advances the toy's player, keeps its set until the tween resumes.
TEST_F(ObjectFramesTest, ARestingToysPausedTweenWithNothingToPlayKeepsItsSet) {
    Play run(false);
    KvoObject* toy = run.Toy("Toy");
    Mirovan::Tween::CTweenMove idle("tw_idle", Mirovan::Tween::TargetType::NodeRect, toy->Node(),
                                    std::vector<Mirovan::Tween::MoveData>{}, Mirovan::Tween::LoopData());
    idle.GetTween().Pause();
    bool done = false;
    Mirovan::Tween::ITween* set[] = {&idle};
    toy->Tweener().PlayOnly(set, [&] { done = true; });
    for (int frame = 0; frame < 30; ++frame) run.scene.Step();
    EXPECT_TRUE(toy->IsOnlyTweening());
    EXPECT_FALSE(done) << "the set was dropped at the paused tween's first update";
    idle.GetTween().Resume();
    run.scene.Step();
    EXPECT_TRUE(done);
}
