#include <fstream>
#include <iterator>
#include <set>

#include "audio_fixture.h"

namespace audio_test {
namespace {

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

TEST(ContentSoundsTest, GameClipsAreSmallMonoWavsAndPlayForTheirLength) {
    testing_support::RegisterAllForTests();
    Mirovan::Audio::RegisterAudioComponents(platform::ComponentRegistry::Global());
    testing_support::TestScene scene;
    // The game's own clips, as tools/make-sounds.sh makes them (and the gate's spoken prompts, one per
    // language, as tools/make-voice.sh makes them), played through a sound-effect manager.
    scene.SetScenes({{"menu", testing_support::FixtureText("mirovan/audio/sfx_two_players.json")}});
    auto* sfx = Mirovan::Core::MrvEngine::Instance()
                    ->GetSystem<Mirovan::Audio::AudioSystem>()
                    ->GetManager<Mirovan::Audio::SfxManager>();
    ASSERT_NE(sfx, nullptr);

    std::set<std::string> names;
    for (const auto& [name, clip] : sfx->SoundClips()) {
        names.insert(name);
        SCOPED_TRACE(name);
        const bool spoken = name.starts_with("grownup_");
        if (spoken) {
            EXPECT_GE(clip->Duration(), 1.f);
            EXPECT_LE(clip->Duration(), 4.f);
        } else if (name == "background") {
            EXPECT_GE(clip->Duration(), 3.f);
            EXPECT_LE(clip->Duration(), 8.f);
        } else {
            EXPECT_LE(clip->Duration(), 1.f);
        }
        std::ifstream in(scene.Backend().Content().Root() + "/sounds/sfx/" + name + ".wav", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(Le(bytes, 22, 2), 1u);                        // mono
        EXPECT_EQ(Le(bytes, 24, 4), spoken ? 16000u : 22050u);  // sample rate
        EXPECT_EQ(Le(bytes, 34, 2), 16u);                       // bits per sample
    }
    EXPECT_EQ(names, (std::set<std::string>{
                         "background", "blip",       "boing",      "chime",      "ding",       "drag",
                         "drop",       "honk",       "knock",      "pop",        "quack",      "squeak",
                         "tap",        "twinkle",    "whirr",      "whoosh",     "grownup_ar", "grownup_ch",
                         "grownup_de", "grownup_en", "grownup_es", "grownup_fr", "grownup_it", "grownup_jp",
                         "grownup_nl", "grownup_pt", "grownup_ru", "grownup_sv"}));

    // The app shell's endless music, and an effect beside it that ends after its 0.09 s.
    sfx->PlaySound("background", -1, 0.f, false);
    sfx->PlaySound(Mirovan::Audio::SfxData("pop"));
    scene.Step(1, 0.05f);
    EXPECT_TRUE(sfx->IsSoundPlaying("background"));
    EXPECT_TRUE(sfx->IsSoundPlaying("pop"));
    scene.Step(1, 0.05f);
    EXPECT_FALSE(sfx->IsSoundPlaying("pop"));
    scene.Step(100, 0.05f);
    EXPECT_TRUE(sfx->IsSoundPlaying("background"));
}

}  // namespace
}  // namespace audio_test
