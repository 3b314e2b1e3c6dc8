#include <cmath>
#include <limits>

#include "audio_fixture.h"

using Mirovan::Audio::AudioFadeType;
using Mirovan::Audio::CSound;
using Mirovan::Audio::SfxData;

namespace audio_test {
namespace {

// Steps frame by frame and counts how often the sound went from silent to playing.
int CountPlays(AudioTest& t, CSound* sound, int frames, bool& wasPlaying) {
    int plays = 0;
    for (int i = 0; i < frames; ++i) {
        t.m_scene->Step(1, AudioTest::kDt);
        const bool now = sound->IsPlaying();
        if (now && !wasPlaying) ++plays;
        wasPlaying = now;
    }
    return plays;
}

class SfxManagerTest : public AudioTest {};

TEST_F(SfxManagerTest, RecordLoopCountIsExtraRepetitions) {
    struct Case {
        int loopCount;
        int plays;
    };
    for (Case c : {Case{0, 1}, Case{2, 3}}) {
        SCOPED_TRACE(c.loopCount);
        Start();
        SfxData pop("pop");
        pop.m_loopCount = c.loopCount;
        m_sfx->PlaySound(pop);
        CSound* sound = Pool(0);
        ASSERT_TRUE(sound->IsBusy());
        bool playing = false;
        // Each play of the 0.5 s clip takes five frames, the restart one more: 30 frames hold more than
        // three.
        EXPECT_EQ(CountPlays(*this, sound, 30, playing), c.plays);
        EXPECT_FALSE(sound->IsBusy());
        EXPECT_EQ(sound->GetAudioName(), "");
    }
}

TEST_F(SfxManagerTest, EndlessSoundRepeatsUntilStopped) {
    Start();
    SfxData loop("pop");
    loop.m_loopCount = -1;
    m_sfx->PlaySound(loop);
    m_sfx->PlaySound(loop);
    // Each player wraps the half-second clip itself: it never falls silent between plays, and in four
    // seconds the clip begins eight times on each.
    int silentFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        silentFrames += !Pool(0)->IsPlaying() || !Pool(1)->IsPlaying();
    }
    EXPECT_EQ(silentFrames, 0);
    EXPECT_GE(m_scene->Backend().Sound().StartCount("pop"), 2 * 8);
    EXPECT_TRUE(Pool(0)->IsBusy());
    EXPECT_TRUE(Pool(1)->IsBusy());

    // Stopping by name frees every player of the clip at once.
    m_sfx->StopAudioByName("pop", false, 1.f);
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("pop"));

    m_sfx->PlaySound(loop);
    m_sfx->PlaySound(SfxData("long"));
    Step(3);
    m_sfx->StopAllAudio();
    EXPECT_EQ(BusyCount(), 0);
    Step(20);
    for (CSound* sound : m_sfx->Sources()) EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SfxManagerTest, PlayByNameCountsPlaysAndCallsBackOnce) {
    Start();
    int stopped = 0;
    m_sfx->PlaySound("pop", 2, 0.f, false, [&] { ++stopped; });
    bool playing = false;
    EXPECT_EQ(CountPlays(*this, Pool(0), 30, playing), 2);
    EXPECT_EQ(stopped, 1);

    // A sound that is stopped has not run out of plays: no callback.
    m_sfx->PlaySound("pop", -1, 0.f, false, [&] { ++stopped; });
    Step(10);
    m_sfx->StopAllAudio();
    Step(10);
    EXPECT_EQ(stopped, 1);
}

TEST_F(SfxManagerTest, FullPoolDropsRequestAndFreedPlayerServesTheNext) {
    Start();
    m_sfx->PlaySound(SfxData("long"));
    m_sfx->PlaySound(SfxData("pop"));
    m_sfx->PlaySound(SfxData("long"));
    m_sfx->PlaySound(SfxData("long"));
    EXPECT_EQ(BusyCount(), 4);
    EXPECT_EQ(m_sfx->GetAvailableSound(), nullptr);

    m_sfx->PlaySound(SfxData("ding"));
    Step(2);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("ding"));
    // An unknown name takes no player either.
    m_sfx->PlaySound(SfxData("no_such_clip"));

    // The 0.5 s pop on the second player ends first and frees it.
    Step(5);
    EXPECT_FALSE(Pool(1)->IsBusy());
    EXPECT_EQ(BusyCount(), 3);
    m_sfx->PlaySound(SfxData("ding"));
    EXPECT_EQ(Pool(1)->GetAudioName(), "ding");
    Step();
    EXPECT_TRUE(m_sfx->IsSoundPlaying("ding"));
    EXPECT_EQ(BusyCount(), 4);
}

TEST_F(SfxManagerTest, FadeInReachesFullVolumeAfterTwoSecondsOnEveryRepetition) {
    Start();
    m_sfx->SetVolume(1.f);
    SfxData fading("long");
    fading.m_isFadeOnPlay = true;
    fading.m_loopCount = 1;
    m_sfx->PlaySound(fading);
    CSound* sound = Pool(0);
    EXPECT_FLOAT_EQ(sound->Volume(), 0.f);
    EXPECT_FALSE(sound->IsPlaying());

    for (int repetition = 0; repetition < 2; ++repetition) {
        SCOPED_TRACE(repetition);
        // The first frame starts the clip from silence; 0.5 volume units per second from there.
        Step();
        ASSERT_TRUE(sound->IsPlaying());
        EXPECT_FLOAT_EQ(sound->Volume(), 0.f);
        Step(10);
        EXPECT_NEAR(sound->Volume(), 0.5f, 1e-4f);
        Step(9);
        EXPECT_LT(sound->Volume(), 1.f);
        Step(2);
        EXPECT_FLOAT_EQ(sound->Volume(), 1.f);
        EXPECT_EQ(sound->FadeState(), AudioFadeType::NONE);
        // Out to the end of the 3 s clip (about 0.8 s on): it stops, and the next frame restarts it.
        int frames = 0;
        while (sound->IsPlaying() && frames < 12) {
            Step();
            ++frames;
        }
        EXPECT_GE(frames, 7);
        EXPECT_FALSE(sound->IsPlaying());
    }
    Step();
    EXPECT_FALSE(sound->IsBusy());
    EXPECT_FLOAT_EQ(sound->Volume(), 1.f);
}

TEST_F(SfxManagerTest, SilentVolumePlaysSilentlyAndVolumeReachesPlayingPlayers) {
    Start();
    m_sfx->SetVolume(0.f);
    EXPECT_FALSE(m_sfx->Volume() > 0.f);
    m_sfx->PlaySound(SfxData("long"));
    SfxData fading("long");
    fading.m_isFadeOnPlay = true;
    m_sfx->PlaySound(fading);
    Step(5);
    ASSERT_TRUE(Pool(0)->IsPlaying());
    ASSERT_TRUE(Pool(1)->IsPlaying());
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 0.f);
    EXPECT_FLOAT_EQ(Pool(1)->Volume(), 0.f);

    m_sfx->SetVolume(1.f);
    EXPECT_FLOAT_EQ(m_sfx->Volume(), 1.f);
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Pool(i)->Volume(), 1.f) << i;
    Step();
    EXPECT_FLOAT_EQ(Pool(1)->Volume(), 1.f);

    // Out-of-range values are kept within 0..1.
    m_sfx->SetVolume(3.f);
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 1.f);
    m_sfx->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m_sfx->Volume(), 0.f);
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 0.f);
}

TEST_F(SfxManagerTest, StopRecordStopsWaitingAndPlayingPlayersAtOnce) {
    Start();
    SfxData late("ding");
    late.m_delay = 1.f;
    m_sfx->PlaySound(SfxData("ding"));
    m_sfx->PlaySound(late);
    m_sfx->PlaySound(SfxData("pop"));
    Step(3);
    ASSERT_TRUE(Pool(0)->IsPlaying());
    ASSERT_TRUE(Pool(1)->IsWaiting());
    EXPECT_FALSE(Pool(1)->IsPlaying());

    SfxData stop("ding");
    stop.m_shouldStop = true;
    m_sfx->PlaySound(stop);
    EXPECT_FALSE(Pool(0)->IsBusy());
    EXPECT_FALSE(Pool(1)->IsBusy());
    EXPECT_TRUE(Pool(2)->IsBusy());
    Step(20);
    EXPECT_FALSE(m_sfx->IsSoundPlaying("ding"));
}

TEST_F(SfxManagerTest, UniqueSoundIsNotDoubledWhilePlayingButIsWithinItsDelay) {
    Start();
    SfxData unique("long");
    unique.m_shouldUnique = true;
    m_sfx->PlaySound(unique);
    Step();
    ASSERT_TRUE(m_sfx->IsSoundPlaying("long"));
    m_sfx->PlaySound(unique);
    EXPECT_EQ(BusyCount(), 1);
    // Matching is by exact name.
    EXPECT_FALSE(m_sfx->IsSoundPlaying("Long"));
    m_sfx->StopAllAudio();

    // Waiting out a delay is not playing yet, so a second copy starts.
    unique.m_delay = 0.5f;
    m_sfx->PlaySound(unique);
    Step();
    m_sfx->PlaySound(unique);
    EXPECT_EQ(BusyCount(), 2);
}

TEST_F(SfxManagerTest, ListPlaysEachRecordAndEmptyNameNothing) {
    Start();
    SfxData stopPop("pop");
    stopPop.m_shouldStop = true;
    m_sfx->PlaySound(SfxData("pop"));
    m_sfx->PlaySound({SfxData(""), SfxData("ding"), stopPop, SfxData("long")});
    EXPECT_EQ(BusyCount(), 2);
    EXPECT_EQ(Pool(1)->GetAudioName(), "ding");
    // The pop's player, freed by the stop record, serves the last record.
    EXPECT_EQ(Pool(0)->GetAudioName(), "long");
}

TEST_F(SfxManagerTest, FadingStopEndsAtSilenceEvenWhenTheClipEndsMidFade) {
    Start();
    m_sfx->PlaySound(SfxData("long"));
    SfxData fading("pop");
    fading.m_isFadeOnPlay = true;
    fading.m_loopCount = 5;
    m_sfx->PlaySound(fading);
    Step(3);
    ASSERT_NEAR(Pool(1)->Volume(), 0.1f, 1e-4f);

    m_sfx->StopAudioByName("long", true, 1.f);
    // Slow enough that the 0.5 s clip ends during the fade: it must neither restart (fading in again would
    // cancel the stop) nor keep its player once silent.
    m_sfx->StopAudioByName("pop", true, 0.1f);
    Step(5);
    EXPECT_NEAR(Pool(0)->Volume(), 0.5f, 1e-4f);
    int frames = 0;
    while (Pool(1)->IsBusy() && frames < 20) {
        Step();
        ++frames;
        EXPECT_FALSE(Pool(1)->IsPlaying()) << frames;
    }
    EXPECT_FALSE(Pool(1)->IsBusy());
    Step(6);
    EXPECT_FALSE(Pool(0)->IsBusy());
    // A freed player is back at the manager's volume.
    EXPECT_FLOAT_EQ(Pool(0)->Volume(), 1.f);
    EXPECT_FLOAT_EQ(Pool(1)->Volume(), 1.f);

    // A fade speed that is not positive would never reach silence: it stops at once.
    m_sfx->PlaySound(SfxData("long"));
    Step();
    m_sfx->StopAudioByName("long", true, 0.f);
    EXPECT_EQ(BusyCount(), 0);
}

TEST_F(SfxManagerTest, CopiesOfOneEffectAreHeldToTheLimitOldestFirstAndEffectsSitUnderTheMusic) {
    Start();
    m_sfx->m_maxCopies = 2;
    m_sfx->m_effectsGain = 0.5f;
    ASSERT_TRUE(m_sfx->FadeInByName("long", 100.f, -1));
    CSound* music = Pool(0);
    for (int i = 0; i < 3; ++i) {
        m_sfx->PlaySound(SfxData("pop"));
        Step();
    }
    // The music and two pops: the first pop ended when the third began, and the third took its player.
    EXPECT_EQ(BusyCount(), 3);
    int pops = 0;
    for (size_t i = 1; i < 4; ++i)
        if (Pool(i)->IsBusy() && Pool(i)->GetAudioName() == "pop") {
            ++pops;
            EXPECT_FLOAT_EQ(Pool(i)->Volume(), 0.5f) << i;
        }
    EXPECT_EQ(pops, 2);
    Step(5);
    EXPECT_FLOAT_EQ(music->Volume(), 1.f);
    // The sound switch keeps the same shares.
    m_sfx->SetVolume(0.f);
    m_sfx->SetVolume(1.f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.f);
    EXPECT_FLOAT_EQ(Pool(1)->Volume(), 0.5f);
}

}  // namespace
}  // namespace audio_test
