// Sounds asked of the SfxManager really reach SDL_mixer: SDL's disk audio driver writes the mixed output to a
// file, which must hold the clips' samples, and must not clip when many play at once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/register.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "platform/sdl/sdl_sound.h"
#include "support/fixture_text.h"
#include "support/test_scene.h"

namespace {

namespace fs = std::filesystem;
using Mirovan::Audio::SfxManager;

// The mixed output of a run of `frames` frames at real speed (the disk driver consumes audio in real time) of
// a scene whose engine holds the audio system, on the real mixer with the clips of `contentRoot` (the test
// content folder when empty); `perFrame` runs before each frame. Interleaved 16-bit stereo samples, and
// whether the scene's sound-effect manager was there to play them.
struct Mix {
    bool ok = false;
    std::vector<int16_t> samples;
};

Mix MixOf(const std::string& sceneText, int frames, const std::function<void(SfxManager&, int)>& perFrame,
          const std::string& contentRoot = {}, float streamLongerThan = platform::kStreamLongerThan) {
    const fs::path dir = fs::temp_directory_path() / ("playset-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string output = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    Mix mix;
    {
        testing_support::RegisterAllForTests();
        Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
        testing_support::TestScene scene;
        auto sdlSound = std::make_unique<platform::sdl::SdlSoundSystem>(
            contentRoot.empty() ? scene.Backend().Content().Root() : contentRoot, streamLongerThan);
        if (sdlSound->Ok()) {
            platform::Services::Get().sound = sdlSound.get();
            scene.SetScenes({{"menu", sceneText}});
            auto* sfx = Mirovan::Core::MrvEngine::Instance()
                            ->GetSystem<Mirovan::Audio::AudioSystem>()
                            ->GetManager<SfxManager>();
            if (sfx) {
                mix.ok = true;
                for (int frame = 0; frame < frames; ++frame) {
                    perFrame(*sfx, frame);
                    scene.Step();
                    SDL_Delay(16);
                }
            }
            scene.World().Clear();
            platform::Services::Get().sound = nullptr;
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    mix.samples.resize(bytes.size() / 2);
    if (!mix.samples.empty()) std::memcpy(mix.samples.data(), bytes.data(), mix.samples.size() * 2);
    return mix;
}

int PeakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// An engine whose audio system plays the clips of `folder` on `players` sound-effect players, with the
// shipped scenes' limits.
std::string PoolScene(const std::string& folder, int players) {
    std::string nodes, names;
    for (int i = 0; i < players; ++i) {
        const std::string name = "\"P" + std::to_string(i) + "\"";
        names += (i ? ", " : "") + name;
        nodes +=
            std::string(i ? ", " : "") + R"({"name": )" + name + R"(, "components": [{"type": "CSound"}]})";
    }
    return R"({"nodes": [{"name": "Engine", "components": [{"type": "MrvEngine",
        "m_systemTemplates": [{"name": "Audio", "components": [{"type": "AudioSystem"}], "children": [
          {"name": "Sfx", "components": [{"type": "SfxManager", "m_path": ")" +
           folder + R"(", "m_maxCopies": 2, "m_effectsGain": 0.5, "m_sources": [)" + names +
           R"(]}], "children": [)" + nodes + "]}]}]}]}]}";
}

}  // namespace

TEST(SdlAudioOutput, SfxManagerSoundReachesTheMixer) {
    bool asked = false;
    const Mix mix = MixOf(testing_support::FixtureText("mirovan/audio/sfx_two_players.json"), 41,
                          [&](SfxManager& sfx, int frame) {
                              if (frame == 0) sfx.PlaySound(Mirovan::Audio::SfxData("pop"));
                              if (frame == 1) asked = sfx.IsSoundPlaying("pop");
                          });
    ASSERT_TRUE(mix.ok);
    EXPECT_TRUE(asked);
    ASSERT_GT(mix.samples.size(), 500u);
    EXPECT_GT(PeakOf(mix.samples), 2000);
}

// Ten drum taps in one second, each beating at the press, mixed by the real mixer on the game's twelve
// players with the shipped scenes' limits: the copies of one clip are held to a few and the effects sit under
// the music, so the sum stays below -1 dBFS while the drum is still well heard.
TEST(SdlAudioOutput, TenDrumTapsInASecondPeakBelowMinusOneDecibelOfFullScale) {
    // A tap every sixth frame for a second, then half a second for the last ones to ring out.
    const Mix mix = MixOf(PoolScene("sfx", 12), 90, [](SfxManager& sfx, int frame) {
        if (frame % 6 == 0 && frame < 60) sfx.PlaySound(Mirovan::Audio::SfxData("drum_boom"));
    });
    ASSERT_TRUE(mix.ok);
    ASSERT_GT(mix.samples.size(), 22050u);
    // -1 dBFS of 16-bit full scale is 29204.
    const int peak = PeakOf(mix.samples);
    EXPECT_LT(peak, 29204);
    EXPECT_GT(peak, 4000);
}

// Endless music streamed from its file, as the menu's plays, through the sound-effect players: where the
// piece wraps, the output goes straight on with the file's first samples, as it began the first time, with
// no silence between (the mixer would leave a frame or more of it if the player were restarted each time).
TEST(SdlAudioOutput, EndlessStreamedMusicWrapsStraightOnToItsStart) {
    if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox makes the piece";
    const fs::path content = fs::temp_directory_path() / ("playset-stream-" + std::to_string(::getpid()));
    fs::create_directories(content / "sounds" / "music");
    // A rising tone: no stretch of it looks like another, so a late start would show.
    const std::string piece = (content / "sounds" / "music" / "sweep.ogg").string();
    ASSERT_EQ(
        std::system(("sox -q -n -r 22050 -c 1 '" + piece + "' synth 1.2 sine 300-1500 vol 0.5").c_str()), 0);
    bool streamed = false, decoded = true;
    const Mix mix = MixOf(
        PoolScene("music", 2), 170,
        [&](SfxManager& sfx, int frame) {
            if (frame == 0) sfx.PlaySound("sweep", -1);
            if (frame == 169) {
                const auto& clip = sfx.SoundClips().at("sweep");
                streamed = clip->Streams();
                decoded = platform::sdl::SdlSoundSystem::IsDecoded(*clip);
            }
        },
        content.string(), 1.f);
    fs::remove_all(content);
    ASSERT_TRUE(mix.ok);
    EXPECT_TRUE(streamed);
    EXPECT_FALSE(decoded) << "a streamed piece is never decoded whole";

    // The left channel, from the first sound on.
    std::vector<int> left;
    for (size_t i = 0; i + 1 < mix.samples.size(); i += 2) left.push_back(mix.samples[i]);
    const auto first = std::find_if(left.begin(), left.end(), [](int v) { return std::abs(v) > 1000; });
    ASSERT_NE(first, left.end());
    const size_t start = static_cast<size_t>(first - left.begin());
    // The piece's length at the device's rate, and the output for twice that.
    const size_t length = static_cast<size_t>(1.2 * platform::sdl::SdlSoundSystem::kFrequency);
    ASSERT_GT(left.size(), start + 2 * length) << "the run ended before the second pass";

    // No silence anywhere across the wrap: the tone never rests longer than a zero crossing.
    size_t quiet = 0, longestQuiet = 0;
    for (size_t i = start + length - 4000; i < start + length + 4000; ++i) {
        quiet = std::abs(left[i]) < 300 ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
    }
    EXPECT_LT(longestQuiet, 8u);
    // After the wrap the output is the first pass again, sample for sample (give or take the resampler's
    // rounding of a frame or two).
    int best = 1 << 30;
    for (int shift = -3; shift <= 3; ++shift) {
        int worst = 0;
        for (size_t k = 200; k < 4200; ++k)
            worst = std::max(worst, std::abs(left[start + length + k + shift] - left[start + k]));
        best = std::min(best, worst);
    }
    EXPECT_LT(best, 1500) << "the second pass does not continue the first";
}
