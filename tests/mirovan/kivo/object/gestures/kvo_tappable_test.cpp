/*
 * Drives drums and buttons from fixture scenes with a simulated finger and checks which events
 * they send and which state they keep. A tap moves a drum's index on by one, wraps at the end, and
 * sends the event of the entry it lands on. The index is read back both from the component and
 * from the object's data, which carries it through a scene reload. The events heard pile up until
 * the journal is cleared, so a test clears it before expecting only the later ones. The button
 * tests count held time in frames, 60 to the second.
 */
#include "mirovan/kivo/object/gestures/kvo_tappable.h"

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/gesture_fixture.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoPressable;
using Mirovan::Kivo::KvoTappable;

// Returns -100 when nothing has been stored, so that a missing entry can't be mistaken for a saved
// index 0.
int SavedIndex(KvoObject* obj) {
    int idx = 0;
    return obj->ObjectData().TryGetInt("tap_idx0", idx) ? idx : -100;
}

}  // namespace

TEST_F(GestureTest, TapsStepThroughTheCycleAndSaveTheIndex) {
    struct Case {
        int startIdx;
        std::vector<std::string> sent;
        std::vector<int> saved;
    };
    // The index moves before the entry is sent: from 0 the first tap lands on 1 and sends e1, and
    // the third wraps from 2 to 0. A start outside the three entries, such as 5 or -5, acts like
    // -1, so its first tap sends e0.
    const Case cases[] = {{0, {"e1", "e2", "e0", "e1"}, {1, 2, 0, 1}},
                          {5, {"e0", "e1", "e2", "e0"}, {0, 1, 2, 0}},
                          {-1, {"e0", "e1", "e2", "e0"}, {0, 1, 2, 0}},
                          {-5, {"e0", "e1", "e2", "e0"}, {0, 1, 2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startIdx);
        Play("gestures/drum_starting_at.json", {{"startIdx", std::to_string(c.startIdx)}});
        auto finger = Finger();
        std::vector<int> saved;
        for (int i = 0; i < 4; ++i) {
            finger.Tap(1, Screen({0.f, 0.f}));
            // Read after each tap rather than once at the end, since every step has to be saved,
            // not just the last.
            saved.push_back(SavedIndex(Object("/Canvas/Main/Drum")));
        }
        EXPECT_EQ(Heard(), c.sent);
        EXPECT_EQ(saved, c.saved);
    }
}

TEST_F(GestureTest, SavedTapIndexIsRestoredWithTheScene) {
    Play("gestures/drum.json");
    auto finger = Finger();
    finger.Tap(1, Screen({0.f, 0.f}));
    finger.Tap(1, Screen({0.f, 0.f}));
    Controller()->ToScene("room");
    m_scene->Step(2);
    EXPECT_EQ(Get<KvoTappable>("/Canvas/Main/Drum")->Index(), 2);
    Journal().clear();
    finger.Tap(1, Screen({0.f, 0.f}));
    // From the restored 2 the next tap wraps to e0. A drum that had lost its index would start
    // from 0 again and send e1.
    EXPECT_EQ(Heard(), std::vector<std::string>{"e0"});
}

TEST_F(GestureTest, TapThatLeavesTheSceneKeepsItsNewIndex) {
    // The entry's receiver leaves the scene (and saves) while the tap is being delivered.
    Play("gestures/drum_that_leaves_the_scene.json");
    Finger().Tap(1, Screen({0.f, 0.f}));
    m_scene->Step(2);
    // This holds only if the new index is in place before the entry is sent, because the save
    // happens during that delivery.
    EXPECT_EQ(Get<KvoTappable>("/Canvas/Main/Drum")->Index(), 1);
}

TEST_F(GestureTest, SavedTapIndexOutsideTheCycleIsIgnored) {
    Play("gestures/drum.json");
    Object("/Canvas/Main/Drum")->ObjectData().InsertPair(Mirovan::Kivo::KVData("tap_idx0", 7));
    // The capture has to exist before the scene is entered again, as that is when the saved value
    // is read and the warning logged.
    platform::LogCapture log;
    Controller()->ToScene("room");
    m_scene->Step(2);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning,
                        "tappable /Canvas/Main/Drum: saved tap index 7 is outside its 3 entries, ignored"));
    Journal().clear();
    Finger().Tap(1, Screen({0.f, 0.f}));
    // With 7 ignored the drum keeps its own start index 0, so one tap sends e1.
    EXPECT_EQ(Heard(), std::vector<std::string>{"e1"});
}

TEST_F(GestureTest, TapDelayBlocksTapsForItsTime) {
    Play("gestures/drum_with_tap_delay.json");
    auto finger = Finger();
    auto* drum = Get<KvoTappable>("/Canvas/Main/Drum");
    finger.Tap(1, Screen({0.f, 0.f}));
    EXPECT_FALSE(drum->IsTappable());
    finger.Frames(18);
    // 0.3 s later: ignored, nothing changes.
    finger.Tap(1, Screen({0.f, 0.f}));
    EXPECT_EQ(drum->Index(), 1);
    EXPECT_EQ(SavedIndex(Object("/Canvas/Main/Drum")), 1);
    // The ignored tap must not restart the wait: only 0.3 s would have passed since then, which
    // was just shown to be too short.
    finger.Frames(18);
    // 0.6 s after the first tap: accepted.
    EXPECT_TRUE(drum->IsTappable());
    finger.Tap(1, Screen({0.f, 0.f}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"e1", "e2"}));
}

TEST_F(GestureTest, InactiveTappableIgnoresTaps) {
    Play("gestures/drum_inactive.json");
    Finger().Tap(1, Screen({0.f, 0.f}));
    EXPECT_TRUE(Heard().empty());
    // An ignored tap writes nothing at all, not even the unchanged index.
    EXPECT_EQ(SavedIndex(Object("/Canvas/Main/Drum")), -100);
}

TEST_F(GestureTest, HasSolvedOnlyForAPuzzleableAtItsIndex) {
    struct Case {
        bool puzzleable;
        int taps;
        bool solved;
    };
    // Solved describes the present index and does not stick: one tap reaches the solution, a
    // second moves past it.
    const Case cases[] = {{false, 0, false}, {false, 1, false}, {false, 2, false},
                          {true, 0, false},  {true, 1, true},   {true, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.puzzleable << " after " << c.taps);
        Play("gestures/drum_puzzle.json", {{"puzzleable", c.puzzleable ? "true" : "false"}});
        for (int i = 0; i < c.taps; ++i) Finger().Tap(1, Screen({0.f, 0.f}));
        EXPECT_EQ(Get<KvoTappable>("/Canvas/Main/Drum")->HasSolved(), c.solved);
    }
}

TEST_F(GestureTest, TapPlaysTheEntrySounds) {
    // The old scene is destroyed first; assigning alone would build the new one while the old was
    // still alive.
    m_scene.reset();
    m_scene = std::make_unique<testing_support::TestScene>();
    m_scene->Backend().Sound().RegisterClip("gesture_sfx", "boom", 5.f);
    m_scene->Backend().Sound().RegisterClip("gesture_sfx", "tss", 5.f);
    m_scene->SetScenes({{"room", SceneText("gestures/drum_with_sounds.json")}});
    m_scene->Step();
    auto* sfx = Mirovan::Core::MrvEngine::Instance()
                    ->GetSystem<Mirovan::Audio::AudioSystem>()
                    ->GetManager<Mirovan::Audio::SfxManager>();
    ASSERT_NE(sfx, nullptr);
    Finger().Tap(1, Screen({0.f, 0.f}));
    m_scene->Step();
    EXPECT_TRUE(sfx->IsSoundPlaying("boom"));
    EXPECT_TRUE(sfx->IsSoundPlaying("tss"));
}

TEST_F(GestureTest, EmptyTapCycleIsLoggedAndSendsNothing) {
    platform::LogCapture log;
    Play("gestures/drum_without_entries.json");
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "tappable /Canvas/Main/Drum: m_tapData is empty, taps send nothing"));
    Finger().Tap(1, Screen({0.f, 0.f}));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(GestureTest, HoldRepeatsEveryDurationWhileHeld) {
    Play("gestures/button.json");
    auto finger = Finger();
    finger.Press(1, Screen({0.f, 0.f}));
    // 2.5 s held: the hold time is passed after 1 s and again after 2 s.
    finger.Frames(150);
    finger.Release(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down", "hold", "hold", "up"}));
    // A new press starts from nothing: 0.9 s is not enough.
    Journal().clear();
    finger.Press(1, Screen({0.f, 0.f}));
    // The earlier press left 0.5 s over after its second hold. Were that carried on, 0.5 + 0.9 =
    // 1.4 s would pass the 1 s mark and send a hold here.
    finger.Frames(54);
    finger.Release(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down", "up"}));
}

TEST_F(GestureTest, AdditiveHoldAddsUpAcrossPressesAndFiresOnce) {
    Play("gestures/button_additive.json");
    auto finger = Finger();
    auto press = [&](int frames) {
        finger.Press(1, Screen({0.f, 0.f}));
        finger.Frames(frames);
        finger.Release(1);
    };
    // 36 frames are 0.6 s, too short alone; the second press brings the sum to 1.2 s and the hold
    // fires during it.
    press(36);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down", "up"}));
    Journal().clear();
    press(36);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down", "hold", "up"}));
    EXPECT_FALSE(Get<KvoPressable>("/Canvas/Main/Button")->HoldTimer().has_value());
    Journal().clear();
    // Three seconds in one press still send no second hold, because the timer is gone once it has
    // fired.
    press(180);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down", "up"}));
}

TEST_F(GestureTest, InactivePressableSendsNothingButKeepsTiming) {
    Play("gestures/button_asleep.json");
    auto finger = Finger();
    finger.Press(1, Screen({0.f, 0.f}));
    finger.Frames(48);
    // Woken after 0.8 s of holding: the hold comes 0.2 s later, with the timer that ran meanwhile.
    Get<Ear>("/Canvas/Main/Ears")->BroadcastEvent(BaseSenderEv("ears", "wake"));
    finger.Frames(14);
    finger.Release(1);
    // There is no "down", since the press began while the button was inactive. The hold arrives
    // because 48 + 14 = 62 frames exceed one second; a timer started on waking would have run for
    // only 14.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"wake", "hold", "up"}));
}

}  // namespace gesture_test
