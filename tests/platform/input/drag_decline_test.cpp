// A drag listener that declines a drag at its begin hands it to the next drag listener up the tree, and the
// press rules hold for whichever node takes it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/scripted_pointer.h"
#include "platform/input/pointer_event_system.h"
#include "pointer_recorder.h"
#include "support/test_scene.h"

using namespace platform;
using input_test::kAllKinds;
using input_test::kDragKinds;
using input_test::PointerRecorder;
using Lines = std::vector<std::string>;

namespace {

// The icon of toy_button_icon.json lies at the screen's centre; Button is the nearest listener above it.
const Vec2 kIcon{640.f, 360.f};

bool Sideways(const PointerInfo& info) {
    return std::fabs(info.delta.x) > std::fabs(info.delta.y);
}

class DragDeclineTest : public ::testing::Test {
protected:
    void SetUp() override { scene.LoadFixture("platform/input/toy_button_icon.json"); }

    SceneNode* Toy() { return scene.Find("/Canvas/Toy"); }
    SceneNode* Button() { return scene.Find("/Canvas/Toy/Button"); }
    PointerTrigger* TriggerOf(SceneNode* node) { return node->GetComponent<PointerTrigger>(); }

    testing_support::TestScene scene;
    headless::ScriptedPointer finger{scene.Backend()};
    PointerRecorder rec;
};

}  // namespace

TEST_F(DragDeclineTest, ADeclinedDragGoesUpTheTreeAndEndsThePressOfTheNodeThatDeclined) {
    struct Case {
        const char* name;
        Vec2 travel;
        bool toyDeclinesToo;
        Lines expected;
    };
    const Case cases[] = {
        // Sideways the button leaves the drag to the toy around it: its press ends there, without a click.
        {"sideways",
         {40.f, 0.f},
         false,
         {"Button down", "Button up", "Toy begin", "Toy drag", "Toy drag", "Toy end"}},
        // Upwards the button keeps it; the toy hears nothing.
        {"up",
         {0.f, 20.f},
         false,
         {"Button down", "Button begin", "Button drag", "Button drag", "Button up", "Button click",
          "Button end"}},
        // Nobody up the tree takes it: the press goes on as a press, and a release over the button clicks.
        {"declined by all", {20.f, 0.f}, true, {"Button down", "Button up", "Button click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rec.Clear();
        rec.Listen(Button(), kAllKinds);
        rec.Listen(Toy(), kDragKinds);
        TriggerOf(Button())->AddDragGate(this, [](const PointerInfo& i) { return !Sideways(i); });
        if (c.toyDeclinesToo) TriggerOf(Toy())->AddDragGate(this, [](const PointerInfo&) { return false; });
        finger.Drag(0, kIcon, kIcon + c.travel, 2, 0);
        EXPECT_EQ(rec.Lines(), c.expected);
        EXPECT_FALSE(scene.Backend().Pointers().IsDown(0));
    }
}

TEST_F(DragDeclineTest, TheGateIsAskedOnceWithTheTravelSinceThePressAndGoesWithItsOwnersListeners) {
    rec.Listen(Button(), kDragKinds);
    rec.Listen(Toy(), kDragKinds);
    std::vector<Vec2> asked;
    int owner = 0;
    TriggerOf(Button())->AddDragGate(&owner, [&](const PointerInfo& i) {
        asked.push_back(i.delta);
        return !Sideways(i);
    });
    // Below the threshold nothing is asked; the first move past it is, once, with all the travel so far.
    finger.Press(0, kIcon);
    finger.Move(0, kIcon + Vec2{6.f, 1.f});
    EXPECT_TRUE(asked.empty());
    finger.Move(0, kIcon + Vec2{12.f, 2.f});
    finger.Move(0, kIcon + Vec2{12.f, 30.f});
    finger.Release(0);
    EXPECT_EQ(asked, (std::vector<Vec2>{{12.f, 2.f}}));
    EXPECT_EQ(rec.Lines(), (Lines{"Toy begin", "Toy drag", "Toy drag", "Toy end"}));

    // Removing the owner's listeners takes its gate too: the same drag now stays with the button.
    TriggerOf(Button())->RemoveListeners(&owner);
    rec.Clear();
    rec.Listen(Button(), kDragKinds);
    finger.Drag(0, kIcon, kIcon + Vec2{30.f, 0.f}, 1, 0);
    EXPECT_EQ(rec.Lines(), (Lines{"Button begin", "Button drag", "Button end"}));
    EXPECT_EQ(asked.size(), 1u);
}
