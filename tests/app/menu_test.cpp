// The menu, the language picker and the way back from the room, played on the shipped content.
#include "app/shipped_game.h"

namespace fs = std::filesystem;
using Luntor::Kivo::LntrKvoLocale;
using Luntor::Kivo::LntrKvoSystem;
using platform::headless::ScriptedPointer;

namespace {

// Adds nothing to the shared fixture, whose helpers launch, tap and look up nodes; the subclass
// only gives these tests a suite name of their own.
class MenuTest : public testing_support::ShippedGameTest {};

}  // namespace

TEST_F(MenuTest, AFreshInstallStartsInTheMenuInEnglishWithSoundMusicAndOnlineServices) {
    // Made before Launch, so that errors logged during startup count in the check at the end.
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    // The marker stands for sound off, so a hidden one agrees with the full volume checked below.
    EXPECT_FALSE(MarkerShows());
    EXPECT_TRUE(Sfx()->IsSoundPlaying(LntrKvoSystem::m_bgmName));
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 1.f);
    EXPECT_EQ(Picker()->Lang(), "en");
    EXPECT_EQ(Label("Play"), "House");
    EXPECT_EQ(Find("/Canvas/Menu/Card/Title")->GetComponent<platform::TextLabel>()->text, "My Toy Room");
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(m_backend->Host().OnlineServices().StartedEnvironment(), "production");
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

// Each case runs as a first launch on an emptied data folder. The system's list is tried in order:
// {"ko", "ru"} gives ru because the game has no ko, and {"ko"} alone falls back to en.
TEST_F(MenuTest, AFirstLaunchTakesTheSystemsLanguageWhenTheGameHasItAndKeepsIt) {
    struct Case {
        std::vector<std::string> system;
        std::string lang;
        std::string play;
    };
    // The game's codes differ from the system's in places: ja is expected as jp, and zh as ch.
    const Case cases[] = {{{"ja", "en"}, "jp", "おうち"},
                          {{"ko", "ru"}, "ru", "Дом"},
                          {{"ko"}, "en", "House"},
                          {{"zh"}, "ch", "房子"}};
    for (const Case& c : cases) {
        // Without this the language kept by the previous case would win over the system's list.
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        Launch(c.system);
        EXPECT_EQ(Picker()->Lang(), c.lang) << c.system.front();
        EXPECT_EQ(Label("Play"), c.play) << c.system.front();
    }
    // Only a first launch asks the system: the language kept from then on wins.
    Launch({"de"});
    // The folder is not emptied before this launch, so the ch kept by the last case, {"zh"}, still
    // holds. Reordering the cases changes the value expected here.
    EXPECT_EQ(Picker()->Lang(), "ch");
}

TEST_F(MenuTest, SoundTogglesItsMarkerAndVolumeAndIsOnAgainAtTheNextLaunch) {
    Launch();
    TapOn("/Canvas/Menu/Sound");
    EXPECT_TRUE(MarkerShows());
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 0.f);
    EXPECT_FALSE(App()->IsSoundOn());
    TapOn("/Canvas/Menu/Sound");
    EXPECT_FALSE(MarkerShows());
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 1.f);

    // A third tap leaves the sound off, so that the relaunch below has a muted state to recover
    // from.
    TapOn("/Canvas/Menu/Sound");
    ASSERT_TRUE(MarkerShows());
    // Playing saves the play state, the volume in it untouched by the toggle.
    TapOn("/Canvas/Menu/Play");
    Frames(60);
    Launch();
    EXPECT_FALSE(MarkerShows());
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 1.f);
}

TEST_F(MenuTest, PlayOpensTheRoomEvenWhenThePlaySystemsGateWouldRefuseIt) {
    Launch();
    // The condition refuses every scene, so reaching the room shows that the menu's button does
    // not depend on its answer.
    App()->OpenSceneConditions = [](const std::string&) { return false; };
    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(World().ActiveSceneName(), "room");
}

TEST_F(MenuTest, TheHomeButtonEscapeAndBackLeadFromTheRoomToTheMenuSavingAndInTheMenuEndTheGame) {
    Launch();
    TapOn("/Canvas/Menu/Play");
    ASSERT_EQ(World().ActiveSceneName(), "room");
    Frames(30);
    TapOn("/Canvas/Room/Home");
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    EXPECT_TRUE(Sfx()->IsSoundPlaying("whoosh")) << "the way home has its sound";
    EXPECT_TRUE(Sfx()->IsSoundPlaying(LntrKvoSystem::m_bgmName)) << "the music goes on across scenes";
    // An ASSERT, since the next lines dereference the pointer. The menu is active by now, yet the
    // current scene data is still the room's.
    ASSERT_NE(Persister()->CurSceneData(), nullptr);
    EXPECT_EQ(Persister()->CurSceneData()->m_sceneId, "room");
    EXPECT_FALSE(Persister()->CurSceneData()->m_saveables.empty()) << "leaving saved the room";

    // Each key is pressed twice: in the room it leads to the menu without a quit request, and in
    // the menu it raises one.
    for (platform::Key key : {platform::Key::Escape, platform::Key::Back}) {
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
        PressKey(key);
        EXPECT_EQ(World().ActiveSceneName(), "menu");
        EXPECT_FALSE(platform::QuitRequested());
        PressKey(key);
        EXPECT_TRUE(platform::QuitRequested()) << "in the menu the key ends the game";
        // The request stays set until cleared; left over from Escape, it would fail the check that
        // Back in the room does not quit.
        platform::ClearQuitRequest();
    }
}

TEST_F(MenuTest, ThePickerSetsTheLanguageOfTheMenuAndOfTheNextLaunch) {
    Launch();
    TapOn("/Canvas/Menu/Language");
    ASSERT_TRUE(Picker()->IsShown());
    const std::string picker = "/Engine/Languages";
    // Every language shows its own name; the Arabic one joined for display.
    EXPECT_EQ(Find(picker + "/Panel/Buttons/Lang_jp/Label")->GetComponent<platform::TextLabel>()->text,
              "日本語");
    EXPECT_EQ(Find(picker + "/Panel/Buttons/Lang_ar/Label")->GetComponent<platform::TextLabel>()->text,
              m_shaper.Shape("عربى"));
    // Escape closes the picker and leaves the game running.
    PressKey(platform::Key::Escape);
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_FALSE(platform::QuitRequested());

    TapOn("/Canvas/Menu/Language");
    TapOn(picker + "/Panel/Buttons/Lang_jp");
    EXPECT_FALSE(Picker()->IsShown());
    // The menu's labels change as soon as a language is picked, without a relaunch.
    EXPECT_EQ(Label("Play"), "おうち");
    EXPECT_EQ(Label("Language"), "ことば");
    TapOn("/Canvas/Menu/Language");
    TapOn(picker + "/Panel/Buttons/Lang_ar");
    EXPECT_EQ(Label("Play"), m_shaper.Shape("البيت"));
    // If the shaper returned its input unchanged, the comparison above would pass on unshaped
    // text; this one would not.
    EXPECT_NE(Label("Play"), "البيت") << "Arabic is shown shaped";
    Launch();
    EXPECT_EQ(Picker()->Lang(), "ar");

    // Closing the picker without a choice must leave the language as it was.
    TapOn("/Canvas/Menu/Language");
    TapOn(picker + "/Panel/Close");
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(Picker()->Lang(), "ar");
}

// The codes are matched by case: "AR" is refused although the game has ar. The stream is a
// temporary that closes at the end of its statement, so the save is complete before Launch reads
// it.
TEST_F(MenuTest, ASavedLanguageTheGameDoesNotHaveIsReplacedByEnglish) {
    { std::ofstream(m_data / "kvodata.txt") << R"({"m_language":"AR","m_soundVolume":0.5})"; }
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(Picker()->Lang(), "en");
    EXPECT_EQ(Label("Play"), "House");
    // Half volume differs from the fresh install's 1, so it can only have come from the save.
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 0.5f) << "the rest of the save is kept";
    const auto warnings = log.Texts(platform::LogLevel::Warning);
    // Stops the test here unless there is exactly one warning, which also keeps the index below in
    // range.
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0], "app: the saved language \"AR\" is not one of the game's; using en");
}
