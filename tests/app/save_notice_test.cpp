// When play cannot be kept (the data folder refuses writes), the player is told once, in the window.
#include "app/save_notice.h"

#include <gtest/gtest.h>

#include <atomic>

#include "app/save_on_exit.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/play_fixture.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/services/app_events.h"
#include "platform/services/log.h"

namespace {

Mirovan::Serialization::IDataSerializer& Serializer() {
    return Mirovan::Core::MrvEngine::Instance()
        ->GetSystem<Mirovan::Serialization::GamePersisters>()
        ->Serializer();
}

TEST(SaveNotice, ShownOnceWhenASaveFailsAndGoneAfterAWhile) {
    testing_support::RegisterPlayComponents();
    testing_support::TestScene scene;
    std::atomic<bool> fail{false};
    scene.Backend().Data().SetBeforeRenameHook(
        [&fail](const std::string&, const std::string&) { return !fail.load(); });
    scene.SetScenes(
        {{"room", testing_support::FixtureText("mirovan/kivo/controllers/destroyed_nodes.json")}});
    Luntor::Kivo::SaveNotice notice("/home/child/.local/share/playset");
    const int hook = scene.World().AddPreUpdateHook([&](float dt) { notice.Update(scene.World(), dt); });
    platform::headless::ScriptedPointer finger(scene.Backend(), 1.f / 60.f);
    finger.Frames(30);
    EXPECT_EQ(scene.World().Find("/SaveNotice"), nullptr) << "no notice while saves succeed";

    platform::LogCapture log;
    fail = true;
    // A tap changes the play; its save fails on the background writer.
    finger.Tap(1, {640.f + 250.f, 360.f - 240.f});
    finger.Frames(60);
    // Headless frames take no time: let the writer finish, as a real second of play would.
    Serializer().Flush();
    finger.Frames(1);
    ASSERT_TRUE(notice.Shown());
    platform::SceneNode* banner = scene.World().Find("/SaveNotice/Panel/Text");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<platform::TextLabel>()->text,
              "Play cannot be kept: the game cannot write to /home/child/.local/share/playset");
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "could not save"));

    // Told once: a second failure adds nothing, and the banner goes after its time.
    finger.Tap(1, {640.f + 250.f, 360.f - 240.f});
    finger.Frames(static_cast<int>(Luntor::Kivo::SaveNotice::kShownFor * 60.f) + 10);
    EXPECT_EQ(scene.World().Find("/SaveNotice"), nullptr);
    finger.Frames(60);
    EXPECT_EQ(scene.World().Find("/SaveNotice"), nullptr);
    scene.World().RemovePreUpdateHook(hook);
}

}  // namespace
