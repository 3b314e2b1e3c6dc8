// The menu, the language picker and the way back from the room, played on the shipped content: the
// headless backend with the real Arabic shaper, fingers through scripted pointers, a data folder that
// lives across launches of one test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "app/lntr_kvo_locale.h"
#include "app/lntr_kvo_system.h"
#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/app_events.h"
#include "platform/content_folder.h"
#include "platform/display.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/log.h"
#include "platform/scene_loader.h"
#include "platform/sdl/fribidi_shaper.h"

namespace fs = std::filesystem;
using Luntor::Kivo::LntrKvoLocale;
using Luntor::Kivo::LntrKvoSystem;
using platform::headless::ScriptedPointer;

namespace {

class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool registered = false;
        if (!registered) Luntor::Kivo::RegisterAllComponents();
        registered = true;
    }
    void SetUp() override {
        m_data =
            fs::temp_directory_path() / ("playset-menu-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_data);
        fs::create_directories(m_data);
    }
    void TearDown() override {
        m_finger.reset();
        m_backend.reset();
        platform::ClearQuitRequest();
        fs::remove_all(m_data);
    }

    // Starts the game as a launch does, on the test's data folder, in the first scene of the build.
    void Launch(std::vector<std::string> systemLanguages = {}) {
        m_finger.reset();
        m_backend.reset();
        platform::headless::HeadlessBackend::Options options;
        options.contentRoot = m_content;
        options.dataRoot = m_data.string();
        options.textShaper = &m_shaper;
        options.systemLanguages = std::move(systemLanguages);
        m_backend = std::make_unique<platform::headless::HeadlessBackend>(options);
        m_finger = std::make_unique<ScriptedPointer>(*m_backend, 1.f / 60.f);
        const std::string scenes = m_content + "/scenes";
        World().SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
        World().SetSceneSource([scenes](const std::string& name, int) {
            return std::move(platform::SceneLoader().LoadFile(scenes + "/" + name + ".json").roots);
        });
        ASSERT_TRUE(World().LoadSceneNow(World().BuildList().front()));
        Frames(2);
    }

    platform::World& World() { return m_backend->GetWorld(); }
    void Frames(int n) { m_finger->Frames(n); }
    platform::SceneNode* Find(const std::string& path) {
        platform::SceneNode* node = World().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    void TapOn(const std::string& path) {
        m_finger->Tap(1, ScriptedPointer::CentreOf(*Find(path)));
        Frames(2);
    }
    void PressKey(platform::Key key) {
        m_backend->PressKey(key);
        Frames(2);
    }
    std::string Label(const std::string& button) {
        return Find("/Canvas/Menu/" + button + "/Label")->GetComponent<platform::TextLabel>()->text;
    }
    bool MarkerShows() { return Find("/Canvas/Menu/Sound/Off")->ActiveSelf(); }
    Mirovan::Core::MrvEngine* Engine() { return Mirovan::Core::MrvEngine::Instance(); }
    LntrKvoSystem* App() { return Engine()->GetSystem<LntrKvoSystem>(); }
    LntrKvoLocale* Picker() { return Engine()->GetSystem<LntrKvoLocale>(); }
    Mirovan::Audio::SfxManager* Sfx() {
        return Engine()->GetSystem<Mirovan::Audio::AudioSystem>()->GetManager<Mirovan::Audio::SfxManager>();
    }
    Mirovan::Kivo::KvoPersister* Persister() {
        return Engine()
            ->GetSystem<Mirovan::Serialization::GamePersisters>()
            ->GetPersister<Mirovan::Kivo::KvoPersister>();
    }

    std::string m_content = platform::ContentFolder::Locate("");
    fs::path m_data;
    platform::sdl::FribidiShaper m_shaper;
    std::unique_ptr<platform::headless::HeadlessBackend> m_backend;
    std::unique_ptr<ScriptedPointer> m_finger;
};

}  // namespace

TEST_F(MenuTest, AFreshInstallStartsInTheMenuInEnglishWithSoundMusicAndOnlineServices) {
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    EXPECT_FALSE(MarkerShows());
    EXPECT_TRUE(Sfx()->IsSoundPlaying(LntrKvoSystem::m_bgmName));
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 1.f);
    EXPECT_EQ(Picker()->Lang(), "en");
    EXPECT_EQ(Label("Play"), "Play");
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
    const Case cases[] = {{{"ja", "en"}, "jp", "あそぶ"},
                          {{"ko", "ru"}, "ru", "Играть"},
                          {{"ko"}, "en", "Play"},
                          {{"zh"}, "ch", "开始玩"}};
    for (const Case& c : cases) {
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        Launch(c.system);
        EXPECT_EQ(Picker()->Lang(), c.lang) << c.system.front();
        EXPECT_EQ(Label("Play"), c.play) << c.system.front();
    }
    // Only a first launch asks the system: the language kept from then on wins.
    Launch({"de"});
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
    ASSERT_NE(Persister()->CurSceneData(), nullptr);
    EXPECT_EQ(Persister()->CurSceneData()->m_sceneId, "room");
    EXPECT_FALSE(Persister()->CurSceneData()->m_saveables.empty()) << "leaving saved the room";

    for (platform::Key key : {platform::Key::Escape, platform::Key::Back}) {
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
        PressKey(key);
        EXPECT_EQ(World().ActiveSceneName(), "menu");
        EXPECT_FALSE(platform::QuitRequested());
        PressKey(key);
        EXPECT_TRUE(platform::QuitRequested()) << "in the menu the key ends the game";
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
    EXPECT_EQ(Label("Play"), "あそぶ");
    EXPECT_EQ(Label("Language"), "ことば");
    TapOn("/Canvas/Menu/Language");
    TapOn(picker + "/Panel/Buttons/Lang_ar");
    EXPECT_EQ(Label("Play"), m_shaper.Shape("العب"));
    EXPECT_NE(Label("Play"), "العب") << "Arabic is shown shaped";
    Launch();
    EXPECT_EQ(Picker()->Lang(), "ar");

    TapOn("/Canvas/Menu/Language");
    TapOn(picker + "/Panel/Close");
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(Picker()->Lang(), "ar");
}

TEST_F(MenuTest, ASavedLanguageTheGameDoesNotHaveIsReplacedByEnglish) {
    { std::ofstream(m_data / "kvodata.txt") << R"({"m_language":"AR","m_soundVolume":0.5})"; }
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(Picker()->Lang(), "en");
    EXPECT_EQ(Label("Play"), "Play");
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 0.5f) << "the rest of the save is kept";
    const auto warnings = log.Texts(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0], "app: the saved language \"AR\" is not one of the game's; using en");
}
