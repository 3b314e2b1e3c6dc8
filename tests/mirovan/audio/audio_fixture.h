// A headless run with an engine whose one system is the audio system of a small scene file
// (tests/fixtures/mirovan/audio/engine.json): a pool of four sound-effect players and a music player with
// three playlists (build indices 0..2; "hall", index 3, has none). Clips exist only in memory, with
// lengths chosen for the tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/bgm_manager.h"
#include "mirovan/audio/register.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "support/test_scene.h"

namespace audio_test {

// A scene of one plain node of the given name.
inline std::string PlainScene(const std::string& name) {
    return testing_support::FixtureText("mirovan/audio/plain.json", {{"name", name}});
}

class AudioTest : public ::testing::Test {
public:
    void SetUp() override {
        testing_support::RegisterAllForTests();
        Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
    }

    // Builds the run and loads "menu" (index 0), the engine scene of the fixture file.
    void Start(const std::string& engineFixture = "mirovan/audio/engine.json") {
        // One backend at a time: it installs the platform's services while it lives.
        m_scene.reset();
        m_scene = std::make_unique<testing_support::TestScene>();
        auto& sound = m_scene->Backend().Sound();
        sound.RegisterClip("test_sfx", "pop", 0.5f);
        sound.RegisterClip("test_sfx", "ding", 1.f);
        sound.RegisterClip("test_sfx", "long", 3.f);
        sound.RegisterClip("test_music", "tune_a", 4.f);
        sound.RegisterClip("test_music", "tune_b", 2.f);
        sound.RegisterClip("test_music", "tune_c", 2.f);
        sound.RegisterClip("test_music", "tune_skip", 2.f);
        m_scene->SetScenes({{"menu", testing_support::FixtureText(engineFixture)},
                            {"room", PlainScene("Room")},
                            {"garden", PlainScene("Garden")},
                            {"hall", PlainScene("Hall")}});
        auto* engine = Mirovan::Core::MrvEngine::Instance();
        ASSERT_NE(engine, nullptr);
        m_audio = engine->GetSystem<Mirovan::Audio::AudioSystem>();
        ASSERT_NE(m_audio, nullptr);
        m_sfx = m_audio->GetManager<Mirovan::Audio::SfxManager>();
        m_bgm = m_audio->GetManager<Mirovan::Audio::BgmManager>();
        ASSERT_NE(m_sfx, nullptr);
        ASSERT_NE(m_bgm, nullptr);
    }

    void Step(int frames = 1) { m_scene->Step(frames, kDt); }
    // Loads a scene at the end of the next frame, as a navigation would.
    void Load(const std::string& name) {
        m_scene->World().LoadScene(name);
        Step();
    }
    Mirovan::Audio::CSound* Pool(size_t i) const { return m_sfx->Sources().at(i); }
    int BusyCount() const {
        int n = 0;
        for (auto* s : m_sfx->Sources()) n += s->IsBusy() ? 1 : 0;
        return n;
    }

    static constexpr float kDt = 0.1f;
    std::unique_ptr<testing_support::TestScene> m_scene;
    Mirovan::Audio::AudioSystem* m_audio = nullptr;
    Mirovan::Audio::SfxManager* m_sfx = nullptr;
    Mirovan::Audio::BgmManager* m_bgm = nullptr;
};

}  // namespace audio_test
