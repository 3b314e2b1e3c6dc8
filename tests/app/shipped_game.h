// The shipped game on a headless backend: the real Arabic shaper, fingers through scripted pointers, a data
// folder that lives across launches of one test. For the app tests that start from the menu.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/consent_option.h"
#include "app/lntr_kvo_locale.h"
#include "app/lntr_kvo_parental_gate.h"
#include "app/lntr_kvo_system.h"
#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/services/app_events.h"
#include "platform/services/log.h"
#include "support/game_components.h"

namespace testing_support {

namespace fs = std::filesystem;
using Luntor::Kivo::LntrKvoLocale;
using Luntor::Kivo::LntrKvoSystem;
using platform::headless::ScriptedPointer;

class ShippedGameTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { testing_support::RegisterGameComponents(); }
    void SetUp() override {
        m_data =
            fs::temp_directory_path() / ("playset-game-" + std::to_string(::getpid()) + "-" +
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

    // Starts the game as a launch does, on the test's data folder, in the first scene of the build. Unless
    // asked not to, the consent is given first, as the launcher's --consent-given does.
    void Launch(std::vector<std::string> systemLanguages = {}, bool consentGiven = true) {
        m_finger.reset();
        m_backend.reset();
        platform::headless::HeadlessBackend::Options options;
        options.contentRoot = m_content;
        options.dataRoot = m_data.string();
        options.textShaper = m_textShaper;
        options.systemLanguages = std::move(systemLanguages);
        m_backend = std::make_unique<platform::headless::HeadlessBackend>(options);
        m_finger = std::make_unique<ScriptedPointer>(*m_backend, 1.f / 60.f);
        if (consentGiven) {
            ASSERT_TRUE(Luntor::Kivo::MarkConsentGiven());
        }
        const std::string scenes = m_content + "/scenes";
        World().SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
        World().SetSceneSource([this, scenes](const std::string& name, int) {
            const std::string path = scenes + "/" + name + ".json";
            if (!m_editScene) return std::move(platform::SceneLoader().LoadFile(path).roots);
            std::ifstream in(path);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return std::move(platform::SceneLoader().LoadText(m_editScene(name, text), path).roots);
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
    Luntor::Kivo::LntrKvoParentalGate* Gate() {
        return Engine()->GetSystem<Luntor::Kivo::LntrKvoParentalGate>();
    }
    // Taps the gate's keys of the number it shows, the first `count` digits of it.
    void AnswerGate(size_t count = 4) {
        const std::vector<int> code = Gate()->Code();
        for (size_t i = 0; i < count && i < code.size(); ++i)
            TapOn("/Engine/Gate/Panel/Key" + std::to_string(code[i]));
    }
    Mirovan::Kivo::KvoPersister* Persister() {
        return Engine()
            ->GetSystem<Mirovan::Serialization::GamePersisters>()
            ->GetPersister<Mirovan::Kivo::KvoPersister>();
    }

    // When set, every scene's text passes through it before it is loaded (a setting switched, say).
    std::function<std::string(const std::string& name, std::string text)> m_editScene;
    std::string m_content = platform::ContentFolder::Locate("");
    fs::path m_data;
    platform::sdl::FribidiShaper m_shaper;
    // What shapes Arabic for display; none, and the letters stand as they are stored.
    platform::ITextShaper* m_textShaper = &m_shaper;
    std::unique_ptr<platform::headless::HeadlessBackend> m_backend;
    std::unique_ptr<ScriptedPointer> m_finger;
};

// A visit to the house from the menu, with its play objects found by id (objects move between parents).
class HouseVisitTest : public ShippedGameTest {
protected:
    void EnterRoom() {
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
        Frames(5);
    }
    Mirovan::Kivo::KvoGameController* Controller() {
        return Find("/Canvas/Controller")->GetComponent<Mirovan::Kivo::KvoGameController>();
    }
    platform::SceneNode* NodeOf(const std::string& id) { return Controller()->GetObjectById(id)->Node(); }
};

}  // namespace testing_support
