// The menu, the language picker (in the parents' panel) and the way back from the room, played on the
// shipped content.
#include "app/language_button.h"
#include "app/menu_button.h"
#include "app/shipped_game.h"

namespace fs = std::filesystem;
using Luntor::Kivo::LntrKvoLocale;
using Luntor::Kivo::LntrKvoSystem;
using platform::headless::ScriptedPointer;

namespace {

// Plays the shipped game through taps and key presses and checks what a player would notice: the
// active scene, the labels, the sound and the gate. Each test builds its own state on top of
// Launch, and a second Launch within a test stands for starting the game again on the same data
// folder, so it shows what was kept. Scene changes and transitions need Frames before the next tap
// where something still has to settle.
class MenuTest : public testing_support::ShippedGameTest {};

}  // namespace

TEST_F(MenuTest, AFreshInstallStartsInTheMenuInEnglishWithSoundMusicAndOnlineServices) {
    // Capturing starts before Launch so that errors logged while the game starts count too.
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(World().ActiveSceneName(), "menu");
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

TEST_F(MenuTest, AFirstLaunchTakesTheSystemsLanguageWhenTheGameHasItAndKeepsIt) {
    struct Case {
        std::vector<std::string> system;
        std::string lang;
        std::string play;
    };
    // The expected codes are the game's own, which can differ from the system's: "ja" gives "jp"
    // and "zh" gives "ch". The list is taken in order of preference, so {"ko", "ru"} passes over
    // Korean and lands on "ru", while "ko" alone falls back to "en".
    const Case cases[] = {{{"ja", "en"}, "jp", "おうち"},
                          {{"ko", "ru"}, "ru", "Дом"},
                          {{"ko"}, "en", "House"},
                          {{"zh"}, "ch", "房子"}};
    for (const Case& c : cases) {
        // Emptying the folder makes each case a first launch; otherwise the language kept from the
        // case before would win.
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        Launch(c.system);
        EXPECT_EQ(Picker()->Lang(), c.lang) << c.system.front();
        EXPECT_EQ(Label("Play"), c.play) << c.system.front();
    }
    // Only a first launch asks the system: the language kept from then on wins.
    Launch({"de"});
    // This "ch" was left by the last case, so reordering the cases changes the value expected
    // here.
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

    TapOn("/Canvas/Menu/Sound");
    // The check after the relaunch proves something only if sound is off at this point, so the
    // test stops here otherwise.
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
    // Refuses whatever scene it is asked about, so the room opens only if the button's way in does
    // not depend on this answer.
    App()->OpenSceneConditions = [](const std::string&) { return false; };
    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(World().ActiveSceneName(), "room");
}

TEST_F(MenuTest, TheHomeButtonEscapeAndBackLeadFromTheRoomToTheMenuSavingAndInTheMenuEndTheGamePastTheGate) {
    Launch();
    TapOn("/Canvas/Menu/Play");
    ASSERT_EQ(World().ActiveSceneName(), "room");
    Frames(30);
    TapOn("/Canvas/Room/Home");
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    EXPECT_TRUE(Sfx()->IsSoundPlaying("whoosh")) << "the way home has its sound";
    EXPECT_TRUE(Sfx()->IsSoundPlaying(LntrKvoSystem::m_bgmName)) << "the music goes on across scenes";
    // The menu is active by now, yet the current scene data is still the room's, which is how the
    // save made on leaving can be inspected.
    ASSERT_NE(Persister()->CurSceneData(), nullptr);
    EXPECT_EQ(Persister()->CurSceneData()->m_sceneId, "room");
    EXPECT_FALSE(Persister()->CurSceneData()->m_saveables.empty()) << "leaving saved the room";

    for (platform::Key key : {platform::Key::Escape, platform::Key::Back}) {
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
        PressKey(key);
        EXPECT_EQ(World().ActiveSceneName(), "menu");
        EXPECT_FALSE(platform::QuitRequested());
        // In the menu a press asks a grown-up; a second press (a child's, say) closes the gate again.
        PressKey(key);
        EXPECT_TRUE(Gate()->IsShown());
        EXPECT_FALSE(platform::QuitRequested()) << "a single press does not end the game";
        PressKey(key);
        EXPECT_FALSE(Gate()->IsShown());
        EXPECT_FALSE(platform::QuitRequested());
        // A wrong key closes the gate too; the right digits end the game.
        PressKey(key);
        // The remainder keeps the key between 0 and 9 and off the first digit of the code; for a
        // first digit held as the number 9, (9 + 1) % 10 gives key 0.
        TapOn("/Engine/Gate/Panel/Key" + std::to_string((Gate()->Code().front() + 1) % 10));
        EXPECT_FALSE(platform::QuitRequested());
        // The key opens a closed gate and closes an open one, so the wrong answer above must have
        // closed it for this press to bring up a gate to answer.
        PressKey(key);
        AnswerGate();
        EXPECT_TRUE(platform::QuitRequested()) << "past the gate the key ends the game";
        // The request outlives the iteration; left set, it would fail the checks for no quit in
        // the pass for the next key.
        platform::ClearQuitRequest();
    }
}

TEST_F(MenuTest, ThePickerIsReachedOnlyPastTheGateInTheParentsPanelAndSetsTheLanguageOfTheNextLaunch) {
    Launch();
    // The menu keeps its sound button and has no way to the picker.
    for (auto* button : Find("/Canvas/Menu")->GetComponentsInChildren<Luntor::Kivo::LntrKvoMenuButton>())
        EXPECT_NE(button->m_action, Luntor::Kivo::MenuAction::Languages) << button->Node()->Path();
    EXPECT_TRUE(Find("/Canvas/Menu")->GetComponentsInChildren<Luntor::Kivo::LntrKvoLanguageButton>().empty());
    EXPECT_NE(Find("/Canvas/Menu/Sound"), nullptr);

    const std::string card = "/Canvas/Home/Window/Strip/Language";
    // Has to be called with the menu active, since it starts from the menu's own button. An ASSERT
    // that fails in here leaves only the lambda, and the test itself carries on.
    const auto openPicker = [&] {
        TapOn("/Canvas/Menu/Parents");
        ASSERT_TRUE(Gate()->IsShown());
        EXPECT_FALSE(Picker()->IsShown());
        AnswerGate();
        ASSERT_EQ(World().ActiveSceneName(), "parents");
        Frames(40);
        TapOn(card);
        ASSERT_TRUE(Picker()->IsShown());
    };
    openPicker();
    const std::string picker = "/Engine/Languages";
    // Every language shows its own name; the Arabic one joined for display.
    EXPECT_EQ(Find(picker + "/Panel/Buttons/Lang_jp/Label")->GetComponent<platform::TextLabel>()->text,
              "日本語");
    EXPECT_EQ(Find(picker + "/Panel/Buttons/Lang_ar/Label")->GetComponent<platform::TextLabel>()->text,
              m_shaper.Shape("العربية"));
    // Escape closes the picker and leaves the panel open.
    PressKey(platform::Key::Escape);
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(World().ActiveSceneName(), "parents");

    // Escape closed just the picker, so the card can be tapped again without another trip through
    // the gate.
    TapOn(card);
    TapOn(picker + "/Panel/Buttons/Lang_jp");
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(Find(card + "/Label")->GetComponent<platform::TextLabel>()->text, "ことば");
    TapOn("/Canvas/Home/ToMenu");
    EXPECT_EQ(Label("Play"), "おうち");
    openPicker();
    TapOn(picker + "/Panel/Buttons/Lang_ar");
    TapOn("/Canvas/Home/ToMenu");
    EXPECT_EQ(Label("Play"), m_shaper.Shape("البيت"));
    // If the shaper returned its input unchanged, the check above would pass on unshaped text;
    // this one rules that out.
    EXPECT_NE(Label("Play"), "البيت") << "Arabic is shown shaped";
    Launch();
    EXPECT_EQ(Picker()->Lang(), "ar");

    openPicker();
    // Closing without a choice must leave the language as it was, here the "ar" kept from before
    // the relaunch.
    TapOn(picker + "/Panel/Close");
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(Picker()->Lang(), "ar");
}

// The braces around the stream close the file before Launch reads it. The match is exact in case:
// "ar" is a language of the game, "AR" is not.
TEST_F(MenuTest, ASavedLanguageTheGameDoesNotHaveIsReplacedByEnglish) {
    { std::ofstream(m_data / "kvodata.txt") << R"({"m_language":"AR","m_soundVolume":0.5})"; }
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(Picker()->Lang(), "en");
    EXPECT_EQ(Label("Play"), "House");
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 0.5f) << "the rest of the save is kept";
    const auto warnings = log.Texts(platform::LogLevel::Warning);
    // Stops the test unless there is exactly one warning, which also keeps the index below within
    // range.
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0], "app: the saved language \"AR\" is not one of the game's; using en");
}
