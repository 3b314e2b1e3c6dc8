// Sound: clips on SDL_mixer reach the output (SDL's disk audio driver writes it to a file), and the
// headless sound system keeps each clip's real duration in frame time.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/headless_sound.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/services/log.h"
#include "platform/services/sound_length.h"
#include "sdl_test_env.h"

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::headless::HeadlessSoundSystem;

// A content folder with sounds/<folder>/ holding the given clips (name, seconds) as sine WAVs.
std::string MakeSounds(const sdl_test::TempDir& dir, const std::string& folder,
                       const std::vector<std::pair<std::string, float>>& clips) {
    fs::create_directories(dir.Path() + "/sounds/" + folder);
    for (const auto& [name, seconds] : clips)
        sdl_test::WriteSineWav(dir.Path() + "/sounds/" + folder + "/" + name + ".wav", seconds);
    return dir.Path();
}

// Restores SDL's audio driver setting when the test is done.
struct AudioDriver {
    explicit AudioDriver(const std::string& driver, const std::string& file = {}) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~AudioDriver() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST(SdlSound, ClipPlayedOnTheMixerReachesTheOutputAsSound) {
    sdl_test::TempDir dir;
    const std::string output = dir.Path() + "/out.raw";
    AudioDriver driver("disk", output);
    const std::string content = MakeSounds(dir, "sfx", {{"beep", 0.25f}});
    {
        platform::sdl::SdlSoundSystem sound(content);
        ASSERT_TRUE(sound.Ok());
        const auto clips = sound.LoadFolder("sfx");
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(clips[0]->Name(), "beep");
        EXPECT_NEAR(clips[0]->Duration(), 0.25f, 0.01f);

        auto player = sound.CreatePlayer();
        player->SetClip(clips[0]);
        player->SetVolume(1.f);
        player->Play();
        EXPECT_TRUE(player->IsPlaying());
        // The disk driver consumes audio in real time: wait (bounded) for the clip to run out.
        for (int i = 0; i < 300 && player->IsPlaying(); ++i) SDL_Delay(10);
        EXPECT_FALSE(player->IsPlaying());
        // Some silence after it, so the clip's last buffer is surely written.
        SDL_Delay(100);
    }
    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    int16_t peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v = 0;
        std::memcpy(&v, bytes.data() + i, 2);
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    }
    // The tone was written at about 20000 of 32767.
    EXPECT_GT(peak, 5000);
}

TEST(SdlSound, StopClipChangeAndVolumeAct) {
    sdl_test::TempDir dir;
    AudioDriver driver("dummy");
    platform::sdl::SdlSoundSystem sound(MakeSounds(dir, "sfx", {{"long", 2.f}, {"other", 2.f}}));
    ASSERT_TRUE(sound.Ok());
    auto player = sound.CreatePlayer();
    player->SetClip(sound.LoadClip("sfx", "long"));
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    player->SetClip(sound.LoadClip("sfx", "other"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Clip()->Name(), "other");
    player->SetVolume(3.f);
    EXPECT_EQ(player->Volume(), 1.f);
    player->SetVolume(-1.f);
    EXPECT_EQ(player->Volume(), 0.f);

    // A second player on the same clip plays beside the first; stopping one leaves the other.
    auto second = sound.CreatePlayer();
    second->SetClip(player->Clip());
    player->Play();
    second->Play();
    player->Stop();
    EXPECT_TRUE(second->IsPlaying());
    // The player outlives the system safely: the device closes after the last user.
}

TEST(SdlSound, MoreSoundsThanChannelsStillPlay) {
    sdl_test::TempDir dir;
    AudioDriver driver("dummy");
    platform::sdl::SdlSoundSystem sound(MakeSounds(dir, "sfx", {{"tone", 2.f}}));
    ASSERT_TRUE(sound.Ok());
    const auto clip = sound.LoadClip("sfx", "tone");
    std::vector<std::unique_ptr<platform::SoundPlayer>> players;
    for (int i = 0; i < platform::sdl::SdlSoundSystem::kInitialChannels + 8; ++i) {
        players.push_back(sound.CreatePlayer());
        players.back()->SetClip(clip);
        players.back()->Play();
    }
    for (const auto& p : players) EXPECT_TRUE(p->IsPlaying());
}

TEST(SdlSound, MissingClipsAndUnsafeFoldersAnswerNone) {
    sdl_test::TempDir dir;
    AudioDriver driver("dummy");
    platform::sdl::SdlSoundSystem sound(MakeSounds(dir, "sfx", {{"beep", 0.1f}}));
    ASSERT_TRUE(sound.Ok());
    LogCapture log;
    EXPECT_EQ(sound.LoadClip("sfx", "nope"), nullptr);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "no clip \"nope\""));
    EXPECT_TRUE(sound.LoadFolder("../sfx").empty());
    EXPECT_TRUE(sound.LoadFolder("missing").empty());
}

TEST(HeadlessSound, WavHeadersGiveTheDuration) {
    sdl_test::TempDir dir;
    const std::string path = dir.Path() + "/a.wav";
    sdl_test::WriteSineWav(path, 0.5f, 8000);
    std::ifstream in(path, std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(platform::WavDuration(wav));
    EXPECT_NEAR(*platform::WavDuration(wav), 0.5f, 1e-4f);

    // A chunk before "fmt " (odd length, padded) is skipped.
    std::string withList = wav.substr(0, 12) + std::string("LIST\x03\0\0\0abc\0", 12) + wav.substr(12);
    EXPECT_NEAR(*platform::WavDuration(withList), 0.5f, 1e-4f);
    // A file cut short counts only the sound it holds.
    EXPECT_NEAR(*platform::WavDuration(wav.substr(0, 44 + 4000)), 0.25f, 1e-4f);

    for (const std::string& bad : {std::string(), std::string("RIFF"), wav.substr(0, 30),
                                   std::string("RIFX") + wav.substr(4), wav.substr(0, 12) + wav.substr(36)})
        EXPECT_FALSE(platform::WavDuration(bad)) << bad.size();
}

// An OGG stream of two pages: the Vorbis identification header, then a last page at the given granule.
std::string OggBytes(uint32_t rate, uint64_t granule) {
    auto page = [](uint64_t gran, const std::string& body) {
        std::string p("OggS\0\x02", 6);
        for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>((gran >> (8 * i)) & 0xFF));
        p += std::string(12, '\0');  // serial, sequence, checksum
        p.push_back(1);
        p.push_back(static_cast<char>(body.size()));
        return p + body;
    };
    std::string id("\x01vorbis\0\0\0\0\x01", 12);
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
    id += std::string(14, '\0');
    return page(0, id) + page(granule, std::string(20, 'x'));
}

TEST(HeadlessSound, OggHeadersGiveTheDuration) {
    EXPECT_NEAR(*platform::OggDuration(OggBytes(44100, 66150)), 1.5f, 1e-4f);
    EXPECT_FALSE(platform::OggDuration(OggBytes(0, 100)));
    EXPECT_FALSE(platform::OggDuration("OggS"));
    EXPECT_FALSE(platform::OggDuration(std::string(64, 'x')));
}

TEST(HeadlessSound, APlayerPlaysForItsClipsDurationInFrameTime) {
    sdl_test::TempDir dir;
    HeadlessSoundSystem sound(MakeSounds(dir, "sfx", {{"b", 0.1f}, {"a", 0.26f}}));
    const auto clips = sound.LoadFolder("sfx");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "a");
    auto player = sound.CreatePlayer();
    player->SetClip(clips[0]);
    player->Play();
    // 0.26 s at 1/60 s a frame: still playing after 15 frames (0.25 s), done after 16.
    for (int i = 0; i < 15; ++i) sound.Step(1.f / 60.f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(sound.PlayingCount(), 1);
    sound.Step(1.f / 60.f);
    EXPECT_FALSE(player->IsPlaying());

    // Playing again starts from the beginning; stopping ends it at once.
    player->Play();
    sound.Step(0.2f);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    player->SetClip(nullptr);
    player->Play();
    EXPECT_FALSE(player->IsPlaying());
}

TEST(HeadlessSound, RegisteredClipsNeedNoFileAndPlayersMayOutliveTheSystem) {
    std::unique_ptr<platform::SoundPlayer> player;
    {
        HeadlessSoundSystem sound("/nonexistent");
        sound.RegisterClip("music", "background", 1.f);
        const auto clips = sound.LoadFolder("music");
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(clips[0]->Duration(), 1.f);
        player = sound.CreatePlayer();
        player->SetClip(clips[0]);
        player->Play();
        sound.Step(0.5f);
        EXPECT_TRUE(player->IsPlaying());
    }
    player->SetVolume(0.5f);
    EXPECT_EQ(player->Volume(), 0.5f);
    EXPECT_TRUE(player->IsPlaying());
}

TEST(HeadlessSound, UnreadableFilesAreLoggedAndLeftOut) {
    sdl_test::TempDir dir;
    const std::string content = MakeSounds(dir, "sfx", {{"good", 0.1f}});
    std::ofstream(dir.Path() + "/sounds/sfx/broken.wav") << "not a wav";
    HeadlessSoundSystem sound(content);
    LogCapture log;
    const auto clips = sound.LoadFolder("sfx");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->Name(), "good");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "broken.wav is not a WAV or OGG Vorbis file"));
}

}  // namespace
