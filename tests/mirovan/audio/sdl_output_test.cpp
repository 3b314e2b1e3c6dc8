// Sounds asked of the SfxManager really reach SDL_mixer: SDL's disk audio driver writes the mixed output to a
// file, which must hold the clips' samples, and must not clip when many play at once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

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

// Plays `frames` frames at real speed (the disk driver consumes audio in real time) of a scene whose engine
// holds the audio system, on the real mixer with the content folder's clips; `perFrame` runs before each
// frame. Answers the peak of the mixed 16-bit samples, or -1 when the output could not be made.
int PeakOfTheMix(const std::string& sceneText, int frames,
                 const std::function<void(SfxManager&, int)>& perFrame, size_t& bytesOut) {
    const fs::path dir = fs::temp_directory_path() / ("playset-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string output = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    bool ok = false;
    {
        testing_support::RegisterAllForTests();
        Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
        testing_support::TestScene scene;
        auto sdlSound = std::make_unique<platform::sdl::SdlSoundSystem>(scene.Backend().Content().Root());
        if (sdlSound->Ok()) {
            platform::Services::Get().sound = sdlSound.get();
            scene.SetScenes({{"menu", sceneText}});
            auto* sfx = Mirovan::Core::MrvEngine::Instance()
                            ->GetSystem<Mirovan::Audio::AudioSystem>()
                            ->GetManager<SfxManager>();
            if (sfx) {
                ok = true;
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
    bytesOut = bytes.size();
    if (!ok) return -1;
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v = 0;
        std::memcpy(&v, bytes.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

}  // namespace

TEST(SdlAudioOutput, SfxManagerSoundReachesTheMixer) {
    size_t bytes = 0;
    bool asked = false;
    const int peak = PeakOfTheMix(
        testing_support::FixtureText("mirovan/audio/sfx_two_players.json"), 41,
        [&](SfxManager& sfx, int frame) {
            if (frame == 0) sfx.PlaySound(Mirovan::Audio::SfxData("pop"));
            if (frame == 1) asked = sfx.IsSoundPlaying("pop");
        },
        bytes);
    EXPECT_TRUE(asked);
    ASSERT_GT(bytes, 1000u);
    EXPECT_GT(peak, 2000);
}

// Ten drum taps in one second, each beating at the press, mixed by the real mixer on the game's twelve
// players with the shipped scenes' limits: the copies of one clip are held to a few and the effects sit under
// the music, so the sum stays below -1 dBFS while the drum is still well heard.
TEST(SdlAudioOutput, TenDrumTapsInASecondPeakBelowMinusOneDecibelOfFullScale) {
    std::string players, names;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "\"P" + std::to_string(i) + "\"";
        names += (i ? ", " : "") + name;
        players +=
            std::string(i ? ", " : "") + R"({"name": )" + name + R"(, "components": [{"type": "CSound"}]})";
    }
    const std::string scene = R"({"nodes": [{"name": "Engine", "components": [{"type": "MrvEngine",
        "m_systemTemplates": [{"name": "Audio", "components": [{"type": "AudioSystem"}], "children": [
          {"name": "Sfx", "components": [{"type": "SfxManager", "m_path": "sfx", "m_maxCopies": 2,
           "m_effectsGain": 0.5, "m_sources": [)" +
                              names + R"(]}], "children": [)" + players + "]}]}]}]}]}";
    size_t bytes = 0;
    // A tap every sixth frame for a second, then half a second for the last ones to ring out.
    const int peak = PeakOfTheMix(
        scene, 90,
        [](SfxManager& sfx, int frame) {
            if (frame % 6 == 0 && frame < 60) sfx.PlaySound(Mirovan::Audio::SfxData("drum_boom"));
        },
        bytes);
    ASSERT_GT(bytes, 44100u);
    // -1 dBFS of 16-bit full scale is 29204.
    EXPECT_LT(peak, 29204);
    EXPECT_GT(peak, 4000);
}
