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
#include <string>
#include <vector>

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

// A mono OGG Vorbis tone of `seconds` made by sox under `folder`; false when sox is missing or fails.
bool SoxTone(const std::string& path, float seconds) {
    const std::string cmd = "sox -q -n -r 22050 -c 1 '" + path + "' synth " + std::to_string(seconds) +
                            " sine 440 vol 0.5 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// Clips are known from their headers at first: a short one is decoded when it is readied or, failing that,
// by its first play; a long OGG one streams, is never decoded, plays beside another and ends by itself; one
// whose file has gone bad since is refused at its play with a line, and stays silent.
TEST(SdlSound, ShortClipsDecodeWhenReadiedAndLongOnesStreamFromTheirFile) {
    sdl_test::TempDir dir;
    AudioDriver driver("dummy");
    const std::string content = MakeSounds(dir, "sfx", {{"a", 0.2f}, {"b", 0.2f}});
    const std::string sfx = dir.Path() + "/sounds/sfx/";
    if (!SoxTone(sfx + "piece.ogg", 1.2f) || !SoxTone(sfx + "other.ogg", 1.2f) ||
        !SoxTone(sfx + "spoilt.ogg", 1.2f))
        GTEST_SKIP() << "sox makes the pieces";
    platform::sdl::SdlSoundSystem sound(content, 1.f);
    ASSERT_TRUE(sound.Ok());
    const auto clip = [&](const std::string& name) { return sound.LoadClip("sfx", name); };
    using platform::sdl::SdlSoundSystem;
    ASSERT_EQ(sound.LoadFolder("sfx").size(), 5u);
    for (const char* name : {"a", "b", "piece"}) EXPECT_FALSE(SdlSoundSystem::IsDecoded(*clip(name))) << name;
    EXPECT_FALSE(clip("a")->Streams());
    EXPECT_TRUE(clip("piece")->Streams());
    EXPECT_NEAR(clip("piece")->Duration(), 1.2f, 0.01f);

    sound.Prepare({clip("a"), clip("piece")});
    EXPECT_TRUE(SdlSoundSystem::IsDecoded(*clip("a")));
    EXPECT_FALSE(SdlSoundSystem::IsDecoded(*clip("b")));
    EXPECT_FALSE(SdlSoundSystem::IsDecoded(*clip("piece")));
    auto effect = sound.CreatePlayer();
    effect->SetClip(clip("a"));
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(sound.DecodedAtPlay(), 0);
    effect->SetClip(clip("b"));
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(sound.DecodedAtPlay(), 1) << "an unreadied clip is decoded by its play";

    auto music = sound.CreatePlayer();
    auto next = sound.CreatePlayer();
    music->SetClip(clip("piece"));
    next->SetClip(clip("other"));
    music->Play();
    next->PlayLooped();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(next->IsPlaying());
    // The mixer runs in real time: the single play ends after its 1.2 s, the looped one goes on.
    for (int i = 0; i < 300 && music->IsPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_FALSE(SdlSoundSystem::IsDecoded(*clip("piece")));
    next->Stop();
    EXPECT_FALSE(next->IsPlaying());

    const auto spoilt = clip("spoilt");
    std::ofstream(sfx + "spoilt.ogg", std::ios::trunc) << "no longer a sound";
    LogCapture log;
    music->SetClip(spoilt);
    music->Play();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "spoilt.ogg: not a WAV or OGG Vorbis file"))
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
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

// The headless system decodes nothing but keeps count as a window would: a readied clip counts as decoded,
// a first play of one that is not waited on it, a long clip streams and needs neither; a looped play wraps
// within its step, each wrap a start of its own.
TEST(HeadlessSound, ReadiedClipsCountAsDecodedAndALoopedPlayWrapsInFrameTime) {
    HeadlessSoundSystem sound("/nonexistent");
    sound.RegisterClip("sfx", "pop", 0.5f);
    sound.RegisterClip("sfx", "ding", 0.5f);
    sound.RegisterClip("sfx", "music", 60.f);
    const auto pop = sound.LoadClip("sfx", "pop"), ding = sound.LoadClip("sfx", "ding");
    const auto music = sound.LoadClip("sfx", "music");
    EXPECT_TRUE(music->Streams());
    sound.Prepare({pop, music});
    EXPECT_EQ(sound.DecodedClips(), std::vector<std::string>{"pop"});

    auto player = sound.CreatePlayer();
    player->SetClip(pop);
    player->PlayLooped();
    for (int i = 0; i < 3; ++i) sound.Step(0.4f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(sound.StartCount("pop"), 3) << "started, then wrapped at 0.5 s and at 1.0 s";
    EXPECT_EQ(sound.StartsThatWaited(), 0);
    player->SetClip(ding);
    player->Play();
    player->SetClip(music);
    player->Play();
    EXPECT_EQ(sound.StartsThatWaited(), 1);
    EXPECT_EQ(sound.DecodedClips(), (std::vector<std::string>{"ding", "pop"}));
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
