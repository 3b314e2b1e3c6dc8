// The game's sound as a child hears it, from the menu on: the menu's own music handing over to a play
// scene's and back, the sound switch over all of it, landings that sound like what they land on, and a drum
// that answers every tap. Fingers through scripted pointers; the headless sound counts every clip started.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/shipped_game.h"
#include "mirovan/audio/bgm_manager.h"
#include "mirovan/audio/sound.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"
#include "mirovan/kivo/object/groundable/kvo_gravityable.h"

namespace {

using Luntor::Kivo::LntrKvoSystem;
using Mirovan::Audio::BgmManager;
using Mirovan::Audio::CSound;
using Mirovan::Kivo::KvoObject;
using platform::Vec2;
using platform::headless::ScriptedPointer;

constexpr float kFrame = 1.f / 60.f;

int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame));
}

class SoundDesignTest : public testing_support::ShippedGameTest {
protected:
    void EnterRoom() {
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
    }
    void GoHome() {
        TapOn("/Canvas/Room/Home");
        ASSERT_EQ(World().ActiveSceneName(), "menu");
    }
    BgmManager* Music() {
        return Engine()->GetSystem<Mirovan::Audio::AudioSystem>()->GetManager<BgmManager>();
    }
    // The pooled players that hold the menu's music (playing, waiting or fading).
    std::vector<CSound*> MenuMusic() {
        std::vector<CSound*> out;
        for (CSound* s : Sfx()->Sources())
            if (s->IsBusy() && s->GetAudioName() == LntrKvoSystem::m_bgmName) out.push_back(s);
        return out;
    }
    float MenuMusicVolume() {
        const std::vector<CSound*> players = MenuMusic();
        return players.size() == 1 ? players.front()->Volume() : -1.f;
    }
    int Started(const std::string& clip) { return m_backend->Sound().StartCount(clip); }
    KvoObject* Toy(const std::string& id) {
        auto* controller = Find("/Canvas/Controller")->GetComponent<Mirovan::Kivo::KvoGameController>();
        return controller->GetObjectById(id);
    }
    Vec2 Screen(Vec2 design) { return Find("/Canvas/Room")->Rect().WorldTransform().Apply(design); }
};

TEST_F(SoundDesignTest, MenuMusicFadesOutInAPlaySceneAndComesBackInTheMenu) {
    Launch();
    Frames(10);
    ASSERT_FLOAT_EQ(MenuMusicVolume(), 1.f);
    EXPECT_FALSE(Music()->Source()->IsBusy()) << "the menu has no playlist of its own";

    EnterRoom();
    // Half a second in: the menu's music on its way down, the house's on its way up, both heard.
    Frames(FramesFor(0.5f));
    EXPECT_GT(MenuMusicVolume(), 0.2f);
    EXPECT_LT(MenuMusicVolume(), 0.8f);
    ASSERT_TRUE(Music()->Source()->IsPlaying());
    EXPECT_EQ(Music()->Source()->GetAudioName(), "music_room");
    EXPECT_GT(Music()->Volume(), 0.2f);
    EXPECT_LT(Music()->Volume(), 0.8f);
    // After the fade the menu's music is gone, not merely quiet, and the house's plays at its level.
    Frames(FramesFor(0.7f));
    EXPECT_TRUE(MenuMusic().empty());
    EXPECT_FLOAT_EQ(Music()->Volume(), 1.f);

    GoHome();
    Frames(FramesFor(0.5f));
    EXPECT_GT(MenuMusicVolume(), 0.2f);
    EXPECT_LT(MenuMusicVolume(), 0.8f);
    EXPECT_LT(Music()->Volume(), 0.8f);
    Frames(FramesFor(0.7f));
    EXPECT_FLOAT_EQ(MenuMusicVolume(), 1.f);
    EXPECT_FALSE(Music()->Source()->IsBusy()) << "the house's music has stopped in the menu";

    // The same room again: its music starts over (the playlist had faded away, it is not still "on").
    const int roomStarts = Started("music_room");
    EnterRoom();
    Frames(FramesFor(1.2f));
    EXPECT_EQ(Started("music_room"), roomStarts + 1);
    EXPECT_FLOAT_EQ(Music()->Volume(), 1.f);
    EXPECT_TRUE(MenuMusic().empty());
}

TEST_F(SoundDesignTest, BackInTheMenuBeforeTheFadeEndsTheMenusMusicRisesAgainWithoutASecondCopy) {
    Launch();
    Frames(10);
    const int menuStarts = Started(LntrKvoSystem::m_bgmName);
    EnterRoom();
    Frames(FramesFor(0.3f));
    GoHome();
    Frames(FramesFor(1.2f));
    ASSERT_EQ(MenuMusic().size(), 1u);
    EXPECT_FLOAT_EQ(MenuMusicVolume(), 1.f);
    EXPECT_EQ(Started(LntrKvoSystem::m_bgmName), menuStarts) << "the same music went on, not from its start";
    EXPECT_FALSE(Music()->Source()->IsBusy());
}

TEST_F(SoundDesignTest, TheSoundSwitchSilencesTheMusicToo) {
    Launch();
    Frames(10);
    TapOn("/Canvas/Menu/Sound");
    ASSERT_FALSE(App()->IsSoundOn());
    EXPECT_FLOAT_EQ(MenuMusicVolume(), 0.f);

    // The house's music plays on, unheard, and no fade-in lifts it.
    EnterRoom();
    Frames(FramesFor(1.5f));
    ASSERT_TRUE(Music()->Source()->IsPlaying());
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.f);
    m_finger->Tap(1, ScriptedPointer::CentreOf(*Toy("Drum")->Node()));
    Frames(2);
    for (CSound* s : Sfx()->Sources()) {
        if (!s->IsBusy()) continue;
        EXPECT_FLOAT_EQ(s->Volume(), 0.f) << s->GetAudioName();
    }

    // On again in the menu: the menu's music at once, and the house's at its own level next time.
    GoHome();
    TapOn("/Canvas/Menu/Sound");
    ASSERT_TRUE(App()->IsSoundOn());
    Frames(FramesFor(1.2f));
    EXPECT_FLOAT_EQ(MenuMusicVolume(), 1.f);
    EnterRoom();
    Frames(FramesFor(1.2f));
    EXPECT_FLOAT_EQ(Music()->Volume(), Music()->Source()->m_soundPlayer.m_volume);
    EXPECT_GT(Music()->Volume(), 0.f);
}

TEST_F(SoundDesignTest, EachSurfaceSoundsItsOwnWayAtTheFrameTheToyLandsOnIt) {
    const std::vector<std::string> landings = {"land_floor", "land_shelf", "land_basket", "land_bin"};
    struct Case {
        const char* toy;
        const char* onto;  // a node of the room, or empty: let go high up over the floor
        const char* sound;
        // Whether the toy has landed by now, as the play sees it.
        bool (*landed)(KvoObject&);
    };
    auto fallen = [](KvoObject& toy) {
        auto* g = toy.ComponentSystem().GetComponent<Mirovan::Kivo::KvoGravityable>();
        return g && g->BeganLanded();
    };
    // Stuck on and done gliding: the toy is free again.
    auto settled = [](KvoObject& toy) { return !toy.IsInAction; };
    auto swallowed = [](KvoObject& toy) { return toy.IsDestroyed; };
    const Case cases[] = {{"Car", "", "land_floor", fallen},
                          {"Teddy", "/Canvas/Room/Shelf/Row", "land_shelf", settled},
                          {"Ball", "/Canvas/Room/Basket/Inside", "land_basket", settled},
                          {"BlockRed", "/Canvas/Room/Bin", "land_bin", swallowed}};
    Launch();
    EnterRoom();
    Frames(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toy);
        KvoObject* toy = Toy(c.toy);
        ASSERT_NE(toy, nullptr);
        std::vector<int> before;
        for (const std::string& l : landings) before.push_back(Started(l));
        const Vec2 to = *c.onto ? ScriptedPointer::CentreOf(*Find(c.onto)) : Screen({-150.f, 300.f});
        m_finger->Drag(1, ScriptedPointer::CentreOf(*toy->Node()), to, 10, 1);
        const size_t mine =
            static_cast<size_t>(std::find(landings.begin(), landings.end(), c.sound) - landings.begin());
        const int atRelease = Started(c.sound);
        EXPECT_EQ(atRelease, before[mine]) << "nothing is heard landing as the toy is let go";
        int heardAt = -1, landedAt = -1;
        for (int frame = 1; frame <= FramesFor(2.f) && (heardAt < 0 || landedAt < 0); ++frame) {
            Frames(1);
            if (heardAt < 0 && Started(c.sound) > atRelease) heardAt = frame;
            if (landedAt < 0 && c.landed(*toy)) landedAt = frame;
        }
        ASSERT_GT(landedAt, 0);
        EXPECT_EQ(heardAt, landedAt);
        Frames(FramesFor(2.f));
        // Once, and only the sound of this surface.
        for (size_t i = 0; i < landings.size(); ++i)
            EXPECT_EQ(Started(landings[i]) - before[i], landings[i] == c.sound ? 1 : 0) << landings[i];
    }
    EXPECT_EQ(Started("drop"), 0) << "the one sound for every landing is gone";
}

// Only what a scene names is decoded, as it loads: the menu starts with its own few effects ready and none of
// the room's, no piece of music is ever decoded (each streams from its file), entering the room readies its
// effects, and the first tap on the drum beats at once, as every sound of the session does, none of them
// waiting on a decode.
TEST_F(SoundDesignTest, EachScenesEffectsAreDecodedAsItLoadsAndNoSoundWaitsOnADecode) {
    Launch();
    const auto decoded = [this](const std::string& clip) {
        const std::vector<std::string> names = m_backend->Sound().DecodedClips();
        return std::find(names.begin(), names.end(), clip) != names.end();
    };
    for (const char* menu : {"tap", "whoosh"}) EXPECT_TRUE(decoded(menu)) << menu;
    for (const char* room : {"drum_boom", "pickup", "land_floor", "land_basket", "squeak"})
        EXPECT_FALSE(decoded(room)) << room << " is decoded before the room is entered";
    EXPECT_LE(m_backend->Sound().DecodedClips().size(), 6u);

    EnterRoom();
    for (const char* room : {"drum_boom", "pickup", "land_floor", "land_basket", "squeak"})
        EXPECT_TRUE(decoded(room)) << room;
    for (const char* music : {"background", "music_room", "music_art", "music_dressup"})
        EXPECT_FALSE(decoded(music)) << music;
    ASSERT_TRUE(Music()->Source()->IsPlaying());

    KvoObject* drum = Toy("Drum");
    const int booms = Started("drum_boom");
    m_finger->Tap(1, ScriptedPointer::CentreOf(*drum->Node()), 1);
    EXPECT_EQ(Started("drum_boom") - booms, 1);
    GoHome();
    EXPECT_EQ(m_backend->Sound().StartsThatWaited(), 0);
}

TEST_F(SoundDesignTest, TenTapsOnTheDrumInASecondAreTenBeats) {
    Launch();
    EnterRoom();
    Frames(30);
    KvoObject* drum = Toy("Drum");
    auto* tappable = drum->ComponentSystem().GetComponent<Mirovan::Kivo::KvoTappable>();
    const int booms = Started("drum_boom"), dings = Started("ding");
    // A finger down for two frames and up for four: ten taps in one second.
    for (int i = 0; i < 10; ++i) {
        m_finger->Tap(1, ScriptedPointer::CentreOf(*drum->Node()), 2);
        Frames(4);
    }
    EXPECT_EQ(Started("drum_boom") - booms, 10);
    // Every second beat rings the bell as well, 0.1 s after it.
    Frames(10);
    EXPECT_EQ(Started("ding") - dings, 5);
    EXPECT_EQ(tappable->Index(), 0);  // ten steps round a cycle of two
}

}  // namespace
