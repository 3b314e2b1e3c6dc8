/*
 * Drives a single CSound by hand through delays, fades, repetitions and stops, then checks that
 * sound records can be read from scene JSON. The fixture puts the player on a live node and loads
 * two clips of known length, one second and half a second. Tests start or stop a sound, step whole
 * frames, and compare state and volume with what the elapsed time implies. No manager is involved,
 * so the sound advances only when a test calls for a frame.
 */
#include "mirovan/audio/sound.h"

#include <gtest/gtest.h>

#include "mirovan/audio/audio_data.h"
#include "platform/content/field_json.h"
#include "support/test_scene.h"

using Mirovan::Audio::AudioFadeType;
using Mirovan::Audio::BgmLevelsData;
using Mirovan::Audio::CSound;
using Mirovan::Audio::SfxData;

namespace {

// One CSound on a live node, driven by hand the way a manager drives it.
class CSoundTest : public ::testing::Test {
public:
    void SetUp() override {
        auto& sound = m_scene.Backend().Sound();
        sound.RegisterClip("t", "ding", 1.f);
        sound.RegisterClip("t", "pop", 0.5f);
        m_ding = sound.LoadClip("t", "ding");
        m_pop = sound.LoadClip("t", "pop");
        auto node = std::make_unique<platform::SceneNode>("Player");
        // Only borrowed: the node owns the component, and the scene's world takes the node on the
        // next line, so the pointer holds while the world keeps that node.
        m_sound = node->AddComponent<CSound>();
        m_scene.World().AddRoot(std::move(node));
    }
    // A manager's update followed by the players' own advance, as in a frame.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The player decides first and the backend's clock moves second, so a clip started in
            // this update has already played for 0.1 s when the frame ends.
            m_sound->UpdateSound(kDt);
            m_scene.Backend().Sound().Step(kDt);
        }
    }

    static constexpr float kDt = 0.1f;
    // Declared before the clip handles, so it is destroyed after them.
    testing_support::TestScene m_scene;
    platform::SoundClipPtr m_ding, m_pop;
    CSound* m_sound = nullptr;
};

TEST_F(CSoundTest, NothingIsAudibleBeforeTheDelayHasPassed) {
    m_sound->PlaySound(m_ding, 1, false, 0.25f, 1.f);
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_EQ(m_sound->GetAudioName(), "ding");
    // Two frames make 0.2 s, short of the 0.25 s delay; the third reaches 0.3 s and starts the
    // clip.
    Frame(2);
    EXPECT_TRUE(m_sound->IsWaiting());
    EXPECT_FALSE(m_sound->IsPlaying());
    Frame();
    EXPECT_FALSE(m_sound->IsWaiting());
    EXPECT_TRUE(m_sound->IsPlaying());
}

TEST_F(CSoundTest, FadeOutCallbackRunsOnceAndTheSoundItStartsWaitsOutItsDelay) {
    m_sound->SetVolume(1.f);
    m_sound->PlaySound(m_ding, 1, false, 0.f, 1.f);
    Frame(3);
    int faded = 0;
    m_sound->StopFadeSound(4.f, [&] {
        ++faded;
        m_sound->SetVolume(m_sound->MaxVolume());
        m_sound->PlaySound(m_pop, 1, false, 0.3f, 1.f);
    });
    // At 4 volume units per second a frame takes off 0.4: 1, 0.6, 0.2, then silence on the third
    // frame, which is when the callback runs.
    Frame(2);
    EXPECT_EQ(faded, 0);
    Frame();
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
    EXPECT_FLOAT_EQ(m_sound->Volume(), 1.f);
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_TRUE(m_sound->IsWaiting());
    // The 0.3 s delay needs about three frames; after four, the half-second pop has started but
    // cannot have ended.
    Frame(4);
    EXPECT_TRUE(m_sound->IsPlaying());
    EXPECT_EQ(m_sound->GetAudioName(), "pop");
    EXPECT_EQ(faded, 1);
}

TEST_F(CSoundTest, FadeInEndsAtTheVolumeThatWasSet) {
    m_sound->SetVolume(0.32f);
    m_sound->PlaySound(m_ding, 1, true, 0.f, 0.5f);
    // The first frame starts the clip at zero and the next four add 0.05 each, giving 0.2. Three
    // more would make 0.35, so the fade stops at the 0.32 that was set.
    Frame(5);
    EXPECT_NEAR(m_sound->Volume(), 0.2f, 1e-4f);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::IN);
    Frame(3);
    EXPECT_FLOAT_EQ(m_sound->Volume(), 0.32f);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
}

TEST_F(CSoundTest, NewSoundDropsAPendingFadeOut) {
    m_sound->SetVolume(0.6f);
    m_sound->PlaySound(m_ding, -1, false, 0.f, 1.f);
    Frame(2);
    bool faded = false;
    m_sound->StopFadeSound(1.f, [&] { faded = true; });
    Frame(2);
    EXPECT_NEAR(m_sound->Volume(), 0.4f, 1e-4f);
    m_sound->PlaySound(m_pop, 1, false, 0.f, 1.f);
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
    EXPECT_FLOAT_EQ(m_sound->Volume(), 0.6f);
    // Two seconds, far longer than the dropped fade would have needed to reach silence and call
    // back.
    Frame(20);
    EXPECT_FALSE(faded);
}

TEST_F(CSoundTest, StopCallbackStaysWhenNoneIsGivenAndResetFreesEverything) {
    int stopped = 0;
    m_sound->PlaySound(m_pop, 1, true, 0.f, 0.5f, [&] { ++stopped; });
    // Given no callback, this call replaces the sound but keeps the earlier one, which then runs
    // once after both plays, not once per play.
    m_sound->PlaySound(m_pop, 2, true, 0.f, 0.5f);
    Frame(20);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(m_sound->IsBusy());

    m_sound->Node()->SetActive(true);
    m_sound->PlaySound(m_ding, -1, true, 0.f, 0.5f, [&] { ++stopped; });
    Frame(3);
    m_sound->StopSoundImmediate();
    EXPECT_FALSE(m_sound->IsBusy());
    EXPECT_FALSE(m_sound->IsPlaying());
    EXPECT_EQ(m_sound->GetAudioName(), "");
    EXPECT_EQ(m_sound->LoopCount(), 0);
    EXPECT_FALSE(m_sound->IsFadeInOnPlay());
    EXPECT_EQ(m_sound->FadeState(), AudioFadeType::NONE);
    // Reset restores the authored full volume after the fade-in left it low.
    EXPECT_FLOAT_EQ(m_sound->Volume(), 1.f);
    Frame(5);
    EXPECT_EQ(stopped, 1);
}

TEST(AudioRecordsTest, ReadFromSceneJsonByTheirFieldNames) {
    platform::FieldReadContext ctx;
    std::vector<SfxData> sfxs;
    platform::ReadValue(platform::Json::parse(R"([
        {"m_sfxName": "pop", "m_loopCount": -1, "m_isFadeOnPlay": true, "m_delay": 0.5,
         "m_shouldUnique": true, "m_shouldStop": false},
        {"m_sfxName": "ding"}
    ])"),
                        sfxs, ctx, "m_sfxs");
    EXPECT_TRUE(ctx.issues.empty());
    ASSERT_EQ(sfxs.size(), 2u);
    EXPECT_EQ(sfxs[0].m_loopCount, -1);
    EXPECT_TRUE(sfxs[0].m_isFadeOnPlay);
    EXPECT_FLOAT_EQ(sfxs[0].m_delay, 0.5f);
    EXPECT_TRUE(sfxs[0].m_shouldUnique);
    // Missing fields keep the values of a record made from the name alone.
    const SfxData byName("ding");
    EXPECT_EQ(sfxs[1].m_loopCount, byName.m_loopCount);
    EXPECT_EQ(sfxs[1].m_delay, byName.m_delay);
    EXPECT_FALSE(sfxs[1].m_isFadeOnPlay || sfxs[1].m_shouldUnique || sfxs[1].m_shouldStop);

    BgmLevelsData playlist;
    platform::ReadValue(platform::Json::parse(R"({"m_bgmLevels": [
        {"m_name": "tune", "m_loopCount": 0, "m_isFadeOnStart": true, "m_fadeSpeed": 2, "m_speed": 1}]})"),
                        playlist, ctx, "m_bgms[0]");
    ASSERT_EQ(playlist.m_bgmLevels.size(), 1u);
    // A whole number in the JSON is accepted for a float field.
    EXPECT_FLOAT_EQ(playlist.m_bgmLevels[0].m_fadeSpeed, 2.f);
    // The context gathers issues across reads, so this one entry also shows that the known
    // playlist fields raised none. Its path joins the name given by the caller to the list index
    // and the unknown field.
    ASSERT_EQ(ctx.issues.size(), 1u);
    EXPECT_EQ(ctx.issues[0].field, "m_bgms[0].m_bgmLevels[0].m_speed");

    AudioFadeType fade = AudioFadeType::NONE;
    platform::ReadValue(platform::Json("OUT"), fade, ctx, "fade");
    EXPECT_EQ(fade, AudioFadeType::OUT);
}

}  // namespace
