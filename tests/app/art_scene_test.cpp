// The shipped art room, content/scenes/art.json, played on the headless backend at the design size: a
// crayon carried fast across the easel draws a line, not dots, and only while it is in the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "mirovan/kivo/controllers/collision_controller.h"
#include "mirovan/kivo/controllers/destruction_controller.h"
#include "mirovan/kivo/controllers/drawing_controller.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/controllers/ground_controller.h"
#include "mirovan/kivo/controllers/layer_controller.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "support/content_scene.h"
#include "support/game_components.h"

namespace {

using Mirovan::Kivo::KvoCanvas;
using Mirovan::Kivo::KvoGameController;
using platform::Vec2;
using platform::headless::ScriptedPointer;

class ArtSceneTest : public testing_support::ContentSceneTest {
protected:
    void SetUp() override {
        testing_support::RegisterGameComponents();
        platform::headless::HeadlessBackend::Options options;
        options.screenWidth = 1920;
        options.screenHeight = 1080;
        ASSERT_NO_FATAL_FAILURE(StartScene("art", options));
        // Listed after the rooms, so the game still starts in the room.
        ASSERT_NE(std::find(m_buildList.begin(), m_buildList.end(), "art"), m_buildList.end());
        ASSERT_NE(m_buildList.front(), "art");
        m_finger->Frames(2);
        ASSERT_NE(Controller(), nullptr);
    }

    KvoGameController* Controller() {
        platform::SceneNode* node = World().Find("/Canvas/Controller");
        return node ? node->GetComponent<KvoGameController>() : nullptr;
    }
    KvoCanvas* Easel() { return World().Find("/Canvas/Art/Boards/Easel")->GetComponent<KvoCanvas>(); }
    // The shown stamps' positions in the easel, left to right.
    std::vector<Vec2> Stamps() {
        std::vector<Vec2> out;
        for (platform::ImageView* stamp : Easel()->Renderers())
            if (stamp->Node()->ActiveSelf()) out.push_back(stamp->Node()->Rect().AnchoredPosition());
        std::sort(out.begin(), out.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        return out;
    }
    // Screen pixels of a design point (the canvas is 1920 x 1080 at scale 1).
    static Vec2 Screen(Vec2 design) { return {design.x + 960.f, design.y + 540.f}; }
};

TEST_F(ArtSceneTest, TheDrawingControllerIsTheFifthComponentController) {
    const auto& controllers = Controller()->Controllers();
    ASSERT_EQ(controllers.size(), 5u);
    EXPECT_NE(dynamic_cast<Mirovan::Kivo::KvoCollisionController*>(controllers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Mirovan::Kivo::KvoGroundController*>(controllers[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Mirovan::Kivo::KvoDestructionController*>(controllers[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<Mirovan::Kivo::KvoLayerController*>(controllers[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<Mirovan::Kivo::KvoDrawingController*>(controllers[4].get()), nullptr);
}

TEST_F(ArtSceneTest, AFastCrayonDrawsALineAcrossTheEaselAndStopsWhenLetGo) {
    ASSERT_TRUE(Easel()->m_fillStroke);
    platform::SceneNode* crayon = World().Find("/Canvas/Art/Toys/RedCrayon");
    const Vec2 grip = ScriptedPointer::CentreOf(*crayon);
    // The tip stands 88 units above the crayon's centre: the finger carries it to (-600, 100) on the easel,
    // then 600 units to the right in a single frame.
    m_finger->Press(1, grip);
    m_finger->Move(1, Screen({-600.f, 12.f}));
    m_finger->Frames(1);
    m_finger->Move(1, Screen({0.f, 12.f}));
    m_finger->Frames(1);
    const std::vector<Vec2> line = Stamps();
    // A third of the 30-unit stamp apart: 60 stamps for the step, and the first one.
    ASSERT_EQ(line.size(), 61u);
    for (size_t i = 1; i < line.size(); ++i) {
        EXPECT_NEAR(line[i].x - line[i - 1].x, 10.f, 0.05f);
        EXPECT_NEAR(line[i].y, 40.f, 0.05f);
    }
    // The easel stands at (-200, 60): its stamps are in its own space.
    EXPECT_NEAR(line.front().x, -400.f, 0.05f);
    EXPECT_NEAR(line.back().x, 200.f, 0.05f);
    m_finger->Release(1);
    m_finger->Frames(5);
    EXPECT_EQ(Stamps().size(), 61u);
}

}  // namespace
