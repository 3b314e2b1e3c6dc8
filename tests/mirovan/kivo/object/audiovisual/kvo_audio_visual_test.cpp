#include <gtest/gtest.h>

#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/state_fixture.h"

using Mirovan::NodeRectExtensions;
using state_testing::StateScene;

namespace {

const std::vector<std::string> kClips = {"boom", "tss"};

float DrumY(StateScene& s) {
    return NodeRectExtensions::Y(s.Find("/Canvas/Main/Drum"));
}
// The last tween saved by the drum's audio-visual (component 0), or "none".
std::string LastTween(StateScene& s) {
    std::string name;
    return s.Object("/Canvas/Main/Drum")->ObjectData().TryGetString("last_tween0", name) ? name : "none";
}
void Hit(StateScene& s, const std::string& ev) {
    s.Send("/Canvas/Main/Stick", "stick", ev);
}

}  // namespace

TEST(KvoAudioVisualTest, AnEventPlaysItsTweenAndBothSoundsSavesTheNameAndReportsTheEndOnce) {
    StateScene s("audiovisual/drum.json", {}, kClips);
    Hit(s, "hit");
    // Sounds start with the next frame.
    s.Step();
    EXPECT_TRUE(s.Sfx()->IsSoundPlaying("boom"));
    EXPECT_TRUE(s.Sfx()->IsSoundPlaying("tss"));
    EXPECT_EQ(s.PlayingSounds(), 2);
    EXPECT_EQ(LastTween(s), "tw_hop");
    s.Step(14);
    EXPECT_GT(DrumY(s), -100.f);
    EXPECT_LT(DrumY(s), -50.f);
    EXPECT_EQ(s.HeardCount("drum:hopped"), 0);

    // The same event while the hop plays: sounds again, but the hop goes on and ends once.
    Hit(s, "hit");
    s.Step();
    EXPECT_EQ(s.PlayingSounds(), 4);
    s.Step(29);
    EXPECT_FLOAT_EQ(DrumY(s), -50.f);
    EXPECT_EQ(s.HeardCount("drum:hopped"), 1);
    s.Step(30);
    EXPECT_EQ(s.HeardCount("drum:hopped"), 1);
}

TEST(KvoAudioVisualTest, AStopEndsTheTweenWhereItIsAndReportsAtOnceKeepingTheSavedName) {
    StateScene s("audiovisual/drum.json", {}, kClips);
    Hit(s, "hit");
    s.Step(15);
    Hit(s, "stop");
    EXPECT_EQ(s.HeardCount("drum:stopped"), 1);
    const float stoppedAt = DrumY(s);
    s.Step(40);
    EXPECT_FLOAT_EQ(DrumY(s), stoppedAt);
    EXPECT_LT(stoppedAt, -50.f);
    EXPECT_EQ(LastTween(s), "tw_hop");
    // The hop's set is over once its tween has stopped: its own event follows on the next frame.
    EXPECT_EQ(s.HeardCount("drum:hopped"), 1);
    EXPECT_EQ(s.HeardCount("drum:stopped"), 1);
}

TEST(KvoAudioVisualTest, WithoutAPlayableTweenOnlyTheSoundsPlayAndNoEndIsEverReported) {
    struct Case {
        const char* event;
        const char* doneEvent;
        const char* savedName;
        int sounds;
    };
    // tap names no tween; ghost names one the drum does not have (the name is still kept).
    const Case cases[] = {{"tap", "drum:never", "none", 1}, {"ghost", "drum:ghost_done", "tw_ghost", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        StateScene s("audiovisual/drum.json", {}, kClips);
        Hit(s, c.event);
        s.Step();
        EXPECT_EQ(s.PlayingSounds(), c.sounds);
        s.Step(89);
        EXPECT_EQ(s.HeardCount(c.doneEvent), 0);
        EXPECT_FLOAT_EQ(DrumY(s), -100.f);
        EXPECT_EQ(LastTween(s), c.savedName);
    }
}

TEST(KvoAudioVisualTest, AReloadShowsTheLastTweenAndTheStartTweensAtTheirEndFromTheFirstFrameSilently) {
    StateScene s("audiovisual/drum.json", {}, kClips);
    platform::SceneNode* drum = s.Find("/Canvas/Main/Drum");
    // A first visit sways from the start: barely turned after a frame.
    EXPECT_LT(NodeRectExtensions::Rotation(drum), 1.f);
    Hit(s, "hit");
    // Past the hop and the sounds' second.
    s.Step(70);
    ASSERT_FLOAT_EQ(DrumY(s), -50.f);
    ASSERT_EQ(s.PlayingSounds(), 0);

    s.LeaveAndComeBack();
    drum = s.Find("/Canvas/Main/Drum");
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(drum), -50.f);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(drum), 10.f);
    s.Step(30);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(drum), -50.f);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(drum), 10.f);
    EXPECT_EQ(s.HeardCount("drum:hopped"), 0);
    EXPECT_EQ(s.PlayingSounds(), 0);
    EXPECT_EQ(LastTween(s), "tw_hop");
}
