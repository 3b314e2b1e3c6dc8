// A sound asked of the SfxManager really reaches SDL_mixer: SDL's disk audio driver writes the mixed
// output to a file, which must hold the clip's samples.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/register.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "platform/sdl/sdl_sound.h"
#include "support/test_scene.h"

TEST(SdlAudioOutput, SfxManagerSoundReachesTheMixer) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("playset-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string output = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        testing_support::RegisterAllForTests();
        Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
        testing_support::TestScene scene;
        // The real content folder's "pop", played on the real mixer instead of the headless players.
        auto sdlSound = std::make_unique<platform::sdl::SdlSoundSystem>(scene.Backend().Content().Root());
        ASSERT_TRUE(sdlSound->Ok());
        platform::Services::Get().sound = sdlSound.get();
        scene.SetScenes({{"menu", testing_support::FixtureText("mirovan/audio/sfx_two_players.json")}});
        auto* sfx = Mirovan::Core::MrvEngine::Instance()
                        ->GetSystem<Mirovan::Audio::AudioSystem>()
                        ->GetManager<Mirovan::Audio::SfxManager>();
        ASSERT_NE(sfx, nullptr);
        sfx->PlaySound(Mirovan::Audio::SfxData("pop"));
        scene.Step();
        EXPECT_TRUE(sfx->IsSoundPlaying("pop"));
        // The disk driver consumes audio in real time: run frames at real speed for a bounded while.
        for (int i = 0; i < 40; ++i) {
            scene.Step();
            SDL_Delay(16);
        }
        scene.World().Clear();
        platform::Services::Get().sound = nullptr;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    ASSERT_GT(bytes.size(), 1000u);
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v = 0;
        std::memcpy(&v, bytes.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_GT(peak, 2000);
}

// Ten drum taps in one second, each beating at the press, mixed by the real mixer on the game's twelve
// players with the shipped scenes' limits: the copies of one clip are held to a few and the effects sit under
// the music, so the sum stays below -1 dBFS while the drum is still well heard.
TEST(SdlAudioOutput, TenDrumTapsInASecondPeakBelowMinusOneDecibelOfFullScale) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("playset-drums-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string output = (dir / "out.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        testing_support::RegisterAllForTests();
        Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
        testing_support::TestScene scene;
        auto sdlSound = std::make_unique<platform::sdl::SdlSoundSystem>(scene.Backend().Content().Root());
        ASSERT_TRUE(sdlSound->Ok());
        platform::Services::Get().sound = sdlSound.get();
        std::string players, names;
        for (int i = 0; i < 12; ++i) {
            const std::string name = "\"P" + std::to_string(i) + "\"";
            names += (i ? ", " : "") + name;
            players += std::string(i ? ", " : "") + R"({"name": )" + name +
                       R"(, "components": [{"type": "CSound"}]})";
        }
        scene.SetScenes({{"menu", R"({"nodes": [{"name": "Engine", "components": [{"type": "MrvEngine",
            "m_systemTemplates": [{"name": "Audio", "components": [{"type": "AudioSystem"}], "children": [
              {"name": "Sfx", "components": [{"type": "SfxManager", "m_path": "sfx", "m_maxCopies": 2, "m_effectsGain": 0.5,
               "m_sources": [)" + names +
                                      R"(]}], "children": [)" + players + "]}]}]}]}]}"}});
        auto* sfx = Mirovan::Core::MrvEngine::Instance()
                        ->GetSystem<Mirovan::Audio::AudioSystem>()
                        ->GetManager<Mirovan::Audio::SfxManager>();
        ASSERT_NE(sfx, nullptr);
        // Frames at real speed (the disk driver consumes audio in real time), a tap every sixth frame.
        for (int frame = 0; frame < 90; ++frame) {
            if (frame % 6 == 0 && frame < 60) sfx->PlaySound(Mirovan::Audio::SfxData("drum_boom"));
            scene.Step();
            SDL_Delay(16);
        }
        scene.World().Clear();
        platform::Services::Get().sound = nullptr;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    ASSERT_GT(bytes.size(), 44100u);
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v = 0;
        std::memcpy(&v, bytes.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    // -1 dBFS of 16-bit full scale is 29204.
    EXPECT_LT(peak, 29204);
    EXPECT_GT(peak, 4000);
}
