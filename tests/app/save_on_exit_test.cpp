// Every way out of the game keeps the play at once: focus lost, hidden, minimised, sent to the background,
// ended by the system, or a quit signal.
#include "app/save_on_exit.h"

#include <gtest/gtest.h>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/play_fixture.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/app_events.h"
#include "platform/services/log.h"

namespace {

TEST(SaveOnAppEvent, EveryWayOutKeepsThePlayAtOnce) {
    using platform::AppEvent;
    testing_support::RegisterPlayComponents();
    for (AppEvent event : {AppEvent::FocusLost, AppEvent::Hidden, AppEvent::Minimized,
                           AppEvent::EnteringBackground, AppEvent::Terminating, AppEvent::QuitSignal}) {
        SCOPED_TRACE(platform::AppEventReason(event));
        testing_support::TestScene scene;
        scene.SetScenes(
            {{"room", testing_support::FixtureText("mirovan/kivo/controllers/destroyed_nodes.json")}});
        platform::headless::ScriptedPointer finger(scene.Backend(), 1.f / 60.f);
        finger.Frames(2);
        // A drop, and the event comes before the debounced save would.
        finger.Drag(1, {640.f - 100.f, 360.f - 240.f}, {640.f + 100.f, 360.f - 100.f}, 4, 1);
        platform::LogCapture log;
        EXPECT_EQ(Luntor::Kivo::SaveOnAppEvent(scene.World(), event), 1);
        EXPECT_TRUE(log.Has(platform::LogLevel::Info,
                            std::string("saved the open play scene ") + platform::AppEventReason(event)));
        const auto text = scene.Backend().Data().ReadText("kvodata.txt");
        ASSERT_TRUE(text.has_value());
        const auto* controller =
            scene.Find("/Canvas/Controller")->GetComponent<Mirovan::Kivo::KvoGameController>();
        EXPECT_EQ(*text, controller->PlayStateText()) << "the file holds the frame of the event";
    }
}

}  // namespace
