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
#include "mirovan/kivo/object/core/kvo_object.h"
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

TEST_F(ArtSceneTest, TheBeltCarriesAnyToyPutOnIt) {
    platform::SceneNode* track = World().Find("/Canvas/Art/Boards/Conveyor/Track");
    auto* belt = World().Find("/Canvas/Art/Boards/Conveyor")->GetComponent<Mirovan::Kivo::KvoObject>();
    for (const char* toy : {"RedCrayon", "PurpleCrayon", "Brush"}) {
        SCOPED_TRACE(toy);
        platform::SceneNode* node = Controller()->GetObjectById(toy)->Node();
        m_finger->Drag(1, ScriptedPointer::CentreOf(*node), ScriptedPointer::CentreOf(*track), 10, 1);
        m_finger->Frames(30);
        EXPECT_EQ(Controller()->GetObjectById(toy)->Parent(), belt);
        // It rides along with the belt.
        const Vec2 before = node->Rect().WorldPosition();
        m_finger->Frames(30);
        EXPECT_GT((node->Rect().WorldPosition() - before).Length(), 10.f);
        // Taken off again for the next one.
        m_finger->Drag(1, ScriptedPointer::CentreOf(*node), Screen({-600.f, 200.f}), 10, 1);
        m_finger->Frames(30);
    }
}

namespace {

// The colours of the easel's shown dots.
std::vector<platform::Rgba> DotColours(KvoCanvas* easel) {
    std::vector<platform::Rgba> out;
    for (platform::ImageView* dot : easel->Renderers())
        if (dot && dot->Node()->ActiveSelf()) out.push_back(dot->color);
    return out;
}

}  // namespace

TEST_F(ArtSceneTest, AFingerOnThePaperDrawsInTheChosenColourRubsOutAndStartsANewPageOnlyOnAHold) {
    // A finger stroke across the paper draws in the brush's red, then in the blue a pot chooses.
    m_finger->Drag(1, Screen({-600.f, 200.f}), Screen({-300.f, 200.f}), 10, 1);
    m_finger->Frames(2);
    const std::vector<platform::Rgba> red = DotColours(Easel());
    ASSERT_GT(red.size(), 20u);
    for (const platform::Rgba& c : red) EXPECT_NEAR(c.r, 0.91f, 0.01f);
    m_finger->Tap(1, ScriptedPointer::CentreOf(*World().Find("/Canvas/Art/Boards/Palette/BluePot")));
    m_finger->Frames(2);
    m_finger->Drag(1, Screen({-600.f, -100.f}), Screen({-300.f, -100.f}), 10, 1);
    m_finger->Frames(2);
    const size_t drawn = DotColours(Easel()).size();
    EXPECT_NEAR(DotColours(Easel()).back().b, 0.9f, 0.01f);

    // The eraser rubs out what the finger passes over, and nothing else.
    m_finger->Tap(1, ScriptedPointer::CentreOf(*World().Find("/Canvas/Art/Eraser")));
    m_finger->Frames(2);
    m_finger->Drag(1, Screen({-620.f, 200.f}), Screen({-280.f, 200.f}), 20, 1);
    m_finger->Frames(2);
    const std::vector<platform::Rgba> left = DotColours(Easel());
    EXPECT_EQ(left.size(), drawn - red.size());
    for (const platform::Rgba& c : left) EXPECT_NEAR(c.b, 0.9f, 0.01f);

    // A tap on the new page button wipes nothing; holding it does.
    platform::SceneNode* newPage = World().Find("/Canvas/Art/NewPage");
    m_finger->Tap(1, ScriptedPointer::CentreOf(*newPage));
    m_finger->Frames(30);
    EXPECT_EQ(DotColours(Easel()).size(), left.size());
    m_finger->Press(1, ScriptedPointer::CentreOf(*newPage));
    m_finger->Frames(60);
    m_finger->Release(1);
    m_finger->Frames(2);
    EXPECT_TRUE(DotColours(Easel()).empty());
}

TEST_F(ArtSceneTest, StampsPrintOnlyWhileOneIsChosenTheChosenOneLooksChosenAndASecondTapPutsItAway) {
    platform::SceneNode* area = World().Find("/Canvas/Art/Boards/Easel/Area");
    const auto printed = [&] {
        int count = 0;
        for (const auto& child : area->Children())
            if (child->Name() == "renderer" && child->ActiveSelf()) ++count;
        return count;
    };
    platform::SceneNode* star = World().Find("/Canvas/Art/Boards/Stamps/StarStamp");
    platform::SceneNode* heart = World().Find("/Canvas/Art/Boards/Stamps/HeartStamp");
    const Vec2 paper = Screen({-300.f, 250.f});
    m_finger->Tap(1, paper);
    m_finger->Frames(2);
    EXPECT_EQ(printed(), 0) << "no stamp is chosen at first";
    m_finger->Tap(1, ScriptedPointer::CentreOf(*star));
    m_finger->Frames(30);
    EXPECT_GT(star->Rect().LocalScale().x, 1.15f);
    m_finger->Tap(1, paper);
    m_finger->Frames(2);
    EXPECT_EQ(printed(), 1);
    // Another stamp takes over the look.
    m_finger->Tap(1, ScriptedPointer::CentreOf(*heart));
    m_finger->Frames(30);
    EXPECT_GT(heart->Rect().LocalScale().x, 1.15f);
    EXPECT_NEAR(star->Rect().LocalScale().x, 1.f, 0.01f);
    // A tap on the chosen stamp puts it away: the paper is the finger's again.
    m_finger->Tap(1, ScriptedPointer::CentreOf(*heart));
    m_finger->Frames(30);
    EXPECT_NEAR(heart->Rect().LocalScale().x, 1.f, 0.01f);
    m_finger->Tap(1, paper + Vec2{100.f, 0.f});
    m_finger->Frames(2);
    EXPECT_EQ(printed(), 1);
    // The star, chosen before, chooses again at its next tap; a paint pot puts it away too.
    m_finger->Tap(1, ScriptedPointer::CentreOf(*star));
    m_finger->Frames(30);
    EXPECT_GT(star->Rect().LocalScale().x, 1.15f);
    m_finger->Tap(1, ScriptedPointer::CentreOf(*World().Find("/Canvas/Art/Boards/Palette/RedPot")));
    m_finger->Frames(30);
    EXPECT_NEAR(star->Rect().LocalScale().x, 1.f, 0.01f);
    m_finger->Tap(1, paper + Vec2{200.f, 0.f});
    m_finger->Frames(2);
    EXPECT_EQ(printed(), 1);
    // Chosen after the pot, the star chooses at once.
    m_finger->Tap(1, ScriptedPointer::CentreOf(*star));
    m_finger->Frames(30);
    m_finger->Tap(1, paper + Vec2{300.f, 0.f});
    m_finger->Frames(2);
    EXPECT_EQ(printed(), 2);
}
