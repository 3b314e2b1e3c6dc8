// A press shows on the nearest node above the finger that answers presses, and springs back when the
// finger lifts or starts a drag; only the drawing changes.
#include "platform/scene/press_answer.h"

#include <gtest/gtest.h>

#include "platform/headless/scripted_pointer.h"
#include "platform/input/pointer_event_system.h"
#include "platform/scene/display.h"
#include "support/test_scene.h"

using namespace platform;

namespace {

// The icon of toy_button_icon.json lies at the screen's centre, inside the button, inside the toy.
const Vec2 kIcon{640.f, 360.f};

class PressAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.LoadFixture("platform/input/toy_button_icon.json");
        answer = Toy()->AddComponent<PressAnswer>();
        // A drag listener on the toy, so that moving the finger carries it.
        Toy()->AddComponent<PointerTrigger>()->AddListener(PointerEventKind::BeginDrag, this,
                                                           [](const PointerInfo&) {});
        finger.Frames(1);
    }
    SceneNode* Toy() { return scene.Find("/Canvas/Toy"); }
    Vec2 Drawn() { return Toy()->GetComponent<ImageView>()->drawScale; }

    testing_support::TestScene scene;
    headless::ScriptedPointer finger{scene.Backend()};
    PressAnswer* answer = nullptr;
};

}  // namespace

TEST_F(PressAnswerTest, APressOnAChildSquashesTheNearestAnswerAtOnceAndTheReleaseSpringsBackToRest) {
    const Vec2 rect = Toy()->Rect().Size();
    finger.Press(1, kIcon);
    // Before any frame runs: the next picture drawn shows it.
    EXPECT_EQ(Drawn(), PressAnswer::kSquash);
    finger.Frames(30);
    EXPECT_EQ(Drawn(), PressAnswer::kSquash);
    finger.Release(1);
    finger.Frames(2);
    EXPECT_NE(Drawn(), PressAnswer::kSquash);
    EXPECT_NE(Drawn(), (Vec2{1.f, 1.f}));
    finger.Frames(30);
    EXPECT_EQ(Drawn(), (Vec2{1.f, 1.f}));
    // The rectangle, which hit tests and drops read, never changed.
    EXPECT_EQ(Toy()->Rect().Size(), rect);
    EXPECT_EQ(Toy()->Rect().LocalScale().x, 1.f);
}

TEST_F(PressAnswerTest, TheLastOfTwoFingersReleasesItAndADragSpringsItBack) {
    finger.Press(1, kIcon);
    finger.Press(2, kIcon + Vec2{60.f, 0.f});
    finger.Release(1);
    finger.Frames(30);
    EXPECT_EQ(Drawn(), PressAnswer::kSquash);
    finger.Release(2);
    finger.Frames(30);
    EXPECT_EQ(Drawn(), (Vec2{1.f, 1.f}));

    finger.Press(3, kIcon);
    finger.Move(3, kIcon + Vec2{80.f, 0.f}, 4);
    finger.Frames(30);
    EXPECT_EQ(Drawn(), (Vec2{1.f, 1.f}));
    EXPECT_FALSE(answer->IsPressed());
    finger.Release(3);
    EXPECT_FALSE(answer->IsPressed());
}
