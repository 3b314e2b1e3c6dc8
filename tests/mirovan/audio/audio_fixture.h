// A headless run with an engine whose one system is the audio system of a small scene file: a pool of
// four sound-effect players and a music player with three playlists (build indices 0..2; "hall", index 3,
// has none). Clips exist only in memory, with lengths chosen for the tests.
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

// The engine node of the first scene; the playlists' entries are filled in by the test when needed.
inline std::string EngineScene(const std::string& bgms = R"([
      {"m_bgmLevels": [{"m_name": "tune_a", "m_loopCount": 1}, {"m_name": "tune_c", "m_loopCount": 1}]},
      {"m_bgmLevels": [{"m_name": "tune_b", "m_loopCount": -1, "m_isFadeOnStart": false, "m_fadeSpeed": 0.5}]},
      {"m_bgmLevels": [{"m_name": "tune_skip", "m_loopCount": 0}, {"m_name": "tune_c", "m_loopCount": 1}]}
    ])") {
    return R"({"nodes": [
  {"name": "Engine", "components": [{"type": "MrvEngine", "m_systemTemplates": [
    {"name": "Audio", "components": [{"type": "AudioSystem"}], "children": [
      {"name": "Sfx", "components": [{"type": "SfxManager", "m_path": "test_sfx", "m_sources": ["P0", "P1", "P2", "P3"]}],
       "children": [
         {"name": "P0", "components": [{"type": "CSound"}]},
         {"name": "P1", "components": [{"type": "CSound"}]},
         {"name": "P2", "components": [{"type": "CSound"}]},
         {"name": "P3", "components": [{"type": "CSound"}]}
       ]},
      {"name": "Bgm", "components": [{"type": "BgmManager", "m_path": "test_music", "m_sourceSound": "Player",
        "m_bgms": )" +
           bgms + R"(}],
       "children": [{"name": "Player", "components": [{"type": "CSound", "m_soundPlayer": {"m_volume": 0.8}}]}]}
    ]}
  ]}]}
]})";
}

inline std::string PlainScene(const std::string& name) {
    return R"({"nodes": [{"name": ")" + name + R"("}]})";
}

class AudioTest : public ::testing::Test {
public:
    void SetUp() override {
        testing_support::RegisterAllForTests();
        Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
    }

    // Builds the run and loads "menu" (index 0), which holds the engine.
    void Start(const std::string& engineScene = EngineScene()) {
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
        m_scene->SetScenes({{"menu", engineScene},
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
