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

TEST(ContentSoundsTest, GameClipsAreSmallMonoFilesAndPlayForTheirLength) {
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

    const std::set<std::string> music = {"background", "music_room", "music_dressup", "music_art"};
    const std::string folder = scene.Backend().Content().Root() + "/sounds/sfx/";
    std::set<std::string> names;
    size_t totalBytes = 0;
    for (const auto& [name, clip] : sfx->SoundClips()) {
        names.insert(name);
        SCOPED_TRACE(name);
        const bool spoken = name.starts_with("grownup_");
        const bool isMusic = music.count(name) != 0;
        if (spoken) {
            EXPECT_GE(clip->Duration(), 1.f);
            EXPECT_LE(clip->Duration(), 4.f);
        } else if (isMusic) {
            // A minute or more, so that the loop is not heard as one.
            EXPECT_GE(clip->Duration(), 60.f);
            EXPECT_LE(clip->Duration(), 180.f);
        } else {
            EXPECT_LE(clip->Duration(), 1.f);
        }
        std::ifstream in(folder + name + (isMusic ? ".ogg" : ".wav"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        totalBytes += bytes.size();
        if (isMusic) {
            // OGG Vorbis: the identification header of the first page gives channels and rate.
            ASSERT_GE(bytes.size(), 28u + 30u);
            ASSERT_EQ(bytes.substr(0, 4), "OggS");
            const size_t packet = 27 + static_cast<uint8_t>(bytes[26]);
            ASSERT_EQ(bytes.substr(packet, 7), std::string("\x01vorbis", 7));
            EXPECT_EQ(static_cast<uint8_t>(bytes[packet + 11]), 1u);  // mono
            EXPECT_EQ(Le(bytes, packet + 12, 4), 22050u);             // sample rate
            continue;
        }
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(Le(bytes, 22, 2), 1u);                        // mono
        EXPECT_EQ(Le(bytes, 24, 4), spoken ? 16000u : 22050u);  // sample rate
        EXPECT_EQ(Le(bytes, 34, 2), 16u);                       // bits per sample
    }
    // The repository stays small: the music is compressed.
    EXPECT_LT(totalBytes, size_t{12} << 20);
    EXPECT_EQ(names,
              (std::set<std::string>{"background", "blip",       "boing",      "chime",      "ding",
                                     "drag",       "drop",       "honk",       "knock",      "pop",
                                     "quack",      "squeak",     "tap",        "twinkle",    "whirr",
                                     "whoosh",     "grownup_ar", "grownup_ch", "grownup_de", "grownup_en",
                                     "grownup_es", "grownup_fr", "grownup_it", "grownup_jp", "grownup_nl",
                                     "grownup_pt", "grownup_ru", "grownup_sv", "music_room", "music_dressup",
                                     "music_art",  "pickup",     "land_floor", "land_shelf", "land_basket",
                                     "land_bin",   "drum_boom"}));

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
