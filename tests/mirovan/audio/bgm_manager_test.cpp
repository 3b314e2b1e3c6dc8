#include "audio_fixture.h"

using Mirovan::Audio::CSound;
using platform::LogCapture;
using platform::LogLevel;

namespace audio_test {
namespace {

class BgmManagerTest : public AudioTest {
public:
    CSound* Music() const { return m_bgm->Source(); }
    bool Plays(const std::string& name) const {
        return Music()->IsPlaying() && Music()->GetAudioName() == name;
    }
};

TEST_F(BgmManagerTest, MusicGoesOnAcrossTheSameIndexAndScenesWithoutPlaylist) {
    Start();
    // The first scene's load already chose its playlist.
    EXPECT_EQ(m_bgm->BgmIndex(), 0);
    Step(10);
    ASSERT_TRUE(Plays("tune_a"));
    EXPECT_FLOAT_EQ(m_bgm->Volume(), 0.8f);

    Load("hall");  // no playlist
    Step(9);
    Load("menu");  // index 0 again (its engine node is a second engine and goes)
    Step(17);
    // Not restarted: the 4 s entry is still on at 3.8 s and hands over to the next entry on time.
    EXPECT_TRUE(Plays("tune_a"));
    EXPECT_EQ(m_bgm->BgmCount(), 0);
    Step(7);
    EXPECT_TRUE(Plays("tune_c"));
    EXPECT_EQ(m_bgm->BgmCount(), 1);
    EXPECT_FLOAT_EQ(m_bgm->Volume(), 0.8f);
}

TEST_F(BgmManagerTest, AnotherIndexFadesOutAtOnePerSecondThenStartsItsFirstEntry) {
    Start();
    Step(10);
    Load("room");
    Step(4);
    EXPECT_TRUE(Plays("tune_a"));
    EXPECT_NEAR(m_bgm->Volume(), 0.4f, 1e-4f);
    EXPECT_EQ(m_bgm->BgmIndex(), 1);

    // Silent after 0.8 s; the entry then waits out its 0.5 s start delay at the authored volume.
    Step(6);
    EXPECT_FALSE(Music()->IsPlaying());
    EXPECT_TRUE(Music()->IsWaiting());
    EXPECT_EQ(Music()->GetAudioName(), "tune_b");
    EXPECT_FLOAT_EQ(m_bgm->Volume(), 0.8f);
    Step(7);
    EXPECT_TRUE(Plays("tune_b"));
    EXPECT_FLOAT_EQ(m_bgm->Volume(), 0.8f);
    // An endless entry goes round.
    Step(60);
    EXPECT_TRUE(Music()->IsBusy());
    EXPECT_EQ(Music()->GetAudioName(), "tune_b");
}

TEST_F(BgmManagerTest, EntryWithZeroPlaysIsSkipped) {
    Start();
    m_bgm->Stop();
    Load("garden");
    EXPECT_FALSE(m_bgm->IsMute());
    bool skippedPlayed = false;
    for (int i = 0; i < 3; ++i) {
        Step();
        skippedPlayed = skippedPlayed || Plays("tune_skip");
    }
    EXPECT_FALSE(skippedPlayed);
    EXPECT_TRUE(Plays("tune_c"));
    EXPECT_EQ(m_bgm->BgmCount(), 1);
}

TEST_F(BgmManagerTest, StoppedMusicStaysSilentUntilAnotherPlaylistWhichStartsAtItsFirstEntry) {
    Start();
    Step(5);
    m_bgm->Stop();
    EXPECT_TRUE(m_bgm->IsMute());
    EXPECT_FALSE(Music()->IsBusy());
    Load("hall");
    Load("menu");
    Step(20);
    EXPECT_FALSE(Music()->IsPlaying());

    Load("room");
    Step(7);
    EXPECT_TRUE(Plays("tune_b"));
    m_bgm->Stop();
    Load("menu");
    Step(2);
    // The first entry, not the second: a new playlist after a stop begins at its start.
    EXPECT_TRUE(Plays("tune_a"));
    EXPECT_EQ(m_bgm->BgmCount(), 0);
}

TEST_F(BgmManagerTest, EntryEndingDuringTheFadeOutStillHandsOverToTheNewFirstEntry) {
    Start("mirovan/audio/engine_two_playlists.json");
    // The 4 s entry ends 0.4 s into the 0.8 s fade.
    Step(35);
    Load("room");
    Step(12);
    EXPECT_TRUE(Plays("tune_b"));
    EXPECT_EQ(m_bgm->BgmCount(), 0);
    EXPECT_FLOAT_EQ(m_bgm->Volume(), 0.8f);
}

TEST_F(BgmManagerTest, BadConfigurationIsLoggedAndLeavesTheRestWorking) {
    LogCapture log;
    Start("mirovan/audio/bad_configuration.json");
    EXPECT_TRUE(log.Has(LogLevel::Error, "SfxManager: no sound clips in sounds/nowhere"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "SfxManager: m_sources[1] repeats a player of the pool and is left out"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "SfxManager: m_sources[2] is not a CSound and is left out of the pool"));
    // An empty playlist is a scene without music here, not a mistake.
    EXPECT_FALSE(log.Has(LogLevel::Error, "BgmManager: playlist 0"));
    EXPECT_TRUE(
        log.Has(LogLevel::Error,
                "BgmManager: playlist 1 names the clip \"missing\", which is not in sounds/test_music"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "BgmManager: m_sourceSound is not a CSound; no music will play"));

    // Managers on inactive nodes are found too, in hierarchy order.
    ASSERT_EQ(m_audio->AudioManagers().size(), 3u);
    EXPECT_EQ(m_bgm->Node()->Name(), "Bgm");
    EXPECT_EQ(m_sfx->Sources().size(), 1u);
    EXPECT_EQ(m_bgm->BgmIndex(), -1);  // the empty playlist of index 0 counts as none
    m_sfx->PlaySound(Mirovan::Audio::SfxData("pop"));
    Load("room");
    Load("garden");
    Step(10);
    EXPECT_EQ(m_bgm->BgmIndex(), 1);
    EXPECT_FALSE(m_bgm->Source()->IsPlaying());
    EXPECT_EQ(m_scene->Backend().Sound().PlayingCount(), 0);
}

}  // namespace
}  // namespace audio_test
