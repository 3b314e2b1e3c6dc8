/*
 * Plays a scene with a door that navigates on an event, and checks when the scene changes and when
 * it stays. Each behaviour test builds a DoorScene, broadcasts an event through that scene's game
 * controller, then steps once before it reads the active scene's name. Saved data and sounds are
 * read from engine-wide systems, so they can still be checked after the room is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/navigators/kvo_navigator_scene.h"
#include "mirovan/kivo/play_fixture.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/content/fields.h"

using namespace Mirovan::Kivo;

namespace {

// The door scene as "room", and an empty scene "next" to leave for.
struct DoorScene {
    testing_support::TestScene s;
    explicit DoorScene(bool inactive, const std::string& navigationEvent = "open") {
        testing_support::RegisterPlayComponents();
        s.SetScenes({{"room", testing_support::FixtureText(
                                  "mirovan/kivo/object/navigators/door.json",
                                  {{"inactive", inactive ? "true" : "false"}, {"event", navigationEvent}})},
                     {"next", R"({"nodes": [{"name": "Next"}]})"}});
        s.Step();
    }
    // Looked up afresh on each call and found only while "room" is active, because "next" holds a
    // single node. Send depends on this too, so call both before the step that changes the scene.
    KvoGameController* Controller() {
        return s.Find("/Canvas/Controller")->GetComponent<KvoGameController>();
    }
    void Send(const std::string& eventId) {
        Controller()->BroadcastEvent(s.Find("/Canvas/Main/Door")->GetComponent<KvoObject>(),
                                     BaseSenderEv("door", eventId));
    }
    Mirovan::Audio::SfxManager* Sfx() {
        return Mirovan::Core::MrvEngine::Instance()
            ->GetSystem<Mirovan::Audio::AudioSystem>()
            ->GetManager<Mirovan::Audio::SfxManager>();
    }
    std::string Scene() { return s.World().ActiveSceneName(); }
};

}  // namespace

TEST(NavigatorSceneTest, ConfigurationFieldsInDeclarationOrder) {
    // Vector equality compares order as well as names, so a moved, renamed or added field fails
    // here.
    EXPECT_EQ(platform::FieldNames<NavigatorSceneEv>(),
              (std::vector<std::string>{"m_type", "m_eventId", "m_compareEvType", "m_senderId",
                                        "m_compareSenderType", "m_sceneId", "m_sfxs"}));
}

TEST(NavigatorSceneTest, BothSoundsPlayTheSceneIsSavedAndTheNextSceneLoadsWhileTheyGoOn) {
    DoorScene d(false);
    auto* persister = Mirovan::Core::MrvEngine::Instance()
                          ->GetSystem<Mirovan::Serialization::GamePersisters>()
                          ->GetPersister<KvoPersister>();
    // Emptied first, so that a "Door" record found after Send was written by leaving and is not a
    // leftover. It is checked before the step because the save happens within the broadcast
    // itself.
    persister->ClearSaveables();
    d.Send("open");
    EXPECT_NE(persister->GetObjectData("Door"), nullptr) << "leaving saves the scene";
    d.s.Step();
    // The sounds started on the way out play on in the new scene.
    EXPECT_EQ(d.Scene(), "next");
    EXPECT_TRUE(d.Sfx()->IsSoundPlaying("ding"));
    EXPECT_TRUE(d.Sfx()->IsSoundPlaying("pop"));
}

TEST(NavigatorSceneTest, AnOtherEventLeavesTheSceneAlone) {
    DoorScene d(false);
    d.Send("knock");
    d.s.Step();
    EXPECT_EQ(d.Scene(), "room");
    EXPECT_FALSE(d.Sfx()->IsSoundPlaying("ding"));
}

TEST(NavigatorSceneTest, AnInactiveNavigatorIgnoresItsEvent) {
    DoorScene d(true);
    d.Send("open");
    d.s.Step();
    EXPECT_EQ(d.Scene(), "room");
    EXPECT_FALSE(d.Sfx()->IsSoundPlaying("ding"));
}

TEST(NavigatorSceneTest, AnEventThatSwitchesTheNavigatorOnAndMatchesItNavigates) {
    // One broadcast has to do both jobs: "unlock" is also the navigator's own event here, so no
    // second Send follows.
    DoorScene d(true, "unlock");
    d.Send("unlock");
    d.s.Step();
    EXPECT_EQ(d.Scene(), "next");
}

TEST(NavigatorSceneTest, TheScenesGateCanKeepTheChildIn) {
    DoorScene d(false);
    // For "next" the condition returns false, so the matching "open" event still leaves "room"
    // active.
    Mirovan::Core::MrvEngine::Instance()->GetSystem<KvoSystem>()->OpenSceneConditions =
        [](const std::string& id) { return id != "next"; };
    d.Send("open");
    d.s.Step();
    EXPECT_EQ(d.Scene(), "room");
}
