/*
 * Feeds scripted pointer input to gesture handlers on the pads of a loaded scene and compares the
 * order of the gestures they report. The fixture makes one handler that takes taps, drags and
 * presses at once, so the tests can see how these exclude or follow each other. A recorder turns
 * the callbacks into lines of text. Input arrives through the backend's pointers, while press time
 * advances only when a test calls UpdateHandler itself.
 */
#include "mirovan/ui/core/gesture_handler.h"

#include <gtest/gtest.h>

#include "platform/headless/scripted_pointer.h"
#include "platform/input/pointer_trigger.h"
#include "support/test_scene.h"

using namespace Mirovan::UI;
using platform::Vec2;

namespace {

// Records every gesture of one handler as text.
struct Recorder {
    std::vector<std::string> calls;
    // The recorder's address is both the listener key and what the callbacks capture, so it must
    // not be moved or destroyed while the handler can still report gestures.
    void Attach(CGestureHandler& h) {
        // Only x is kept, cut to a whole number, which is enough to tell where a tap landed.
        h.OnTapListeners.Add(this, [this](Vec2 p) { calls.push_back("tap " + std::to_string(int(p.x))); });
        h.OnStartSwipeListeners.Add(this, [this](SwipeEventData) { calls.push_back("start swipe"); });
        h.OnSwipingListeners.Add(this, [this](SwipeEventData) { calls.push_back("swiping"); });
        h.OnEndSwipeListeners.Add(this, [this](SwipeEventData) { calls.push_back("end swipe"); });
        h.OnStartPressListeners.Add(this, [this] { calls.push_back("start press"); });
        h.OnEndPressListeners.Add(this, [this](float t) {
            calls.push_back("end press");
            lastPress = t;
        });
    }
    // Starts at -1 so that a press that ended after 0 seconds can be told from no press at all.
    float lastPress = -1.f;
};

class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterAllForTests();
        platform::RegisterInputComponents(platform::ComponentRegistry::Global());
        // Two 200x200 pads at scale 1: Left centred at screen (440, 360), Right at (840, 360).
        scene.LoadFixture("mirovan/ui/core/pads.json");
        scene.Step();
        left = std::make_unique<CGestureHandler>(scene.Find("/Canvas/Left"));
        left->SetTappable();
        left->SetDraggable();
        left->SetPressable();
        rec.Attach(*left);
    }
    testing_support::TestScene scene;
    // Declared after scene, so it is destroyed before the scene that holds its node.
    std::unique_ptr<CGestureHandler> left;
    Recorder rec;
};

}  // namespace

// The tap comes last because it is decided on release, after the press has ended.
TEST_F(GestureTest, PressWithoutMovementIsATap) {
    platform::headless::ScriptedPointer finger(scene.Backend());
    finger.Tap(1, {440.f, 360.f}, 3);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"start press", "end press", "tap 440"}));
    // Press time only grows through the owner's per-frame UpdateHandler, which nobody calls here.
    EXPECT_FLOAT_EQ(rec.lastPress, 0.f);
}

TEST_F(GestureTest, DragIsNeverAlsoATap) {
    platform::headless::ScriptedPointer finger(scene.Backend());
    finger.Drag(1, {440.f, 360.f}, {480.f, 380.f}, 4, 1);
    // The least a drag gives is start press, start swipe, one swiping, end press and end swipe.
    ASSERT_GE(rec.calls.size(), 5u);
    EXPECT_EQ(rec.calls.front(), "start press");
    EXPECT_EQ(rec.calls[1], "start swipe");
    // A tap would be reported where the finger was lifted, at x 480, so that is the line to look
    // for.
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "tap 480"), 0);
    // On release: end press first (pointer up), the click is swallowed, then end swipe.
    EXPECT_EQ(rec.calls[rec.calls.size() - 2], "end press");
    EXPECT_EQ(rec.calls.back(), "end swipe");
    EXPECT_FALSE(left->IsSwiping());
}

TEST_F(GestureTest, PressTimeSumsFrameUpdatesAndStartsAgain) {
    auto& pointers = scene.Backend().Pointers();
    std::vector<float> pressing;
    left->OnPressingListeners.Add(this, [&](float dt) { pressing.push_back(dt); });
    pointers.PointerDown(1, {440.f, 360.f});
    for (int i = 0; i < 3; ++i) left->UpdateHandler(0.02f);
    pointers.PointerUp(1, {440.f, 360.f});
    // Three updates of 0.02 s add up to 0.06 s.
    EXPECT_NEAR(rec.lastPress, 0.06f, 1e-6f);
    EXPECT_EQ(pressing.size(), 3u);
    // With the finger up, an update reports no pressing and adds no time. The next press counts
    // from zero again and ends at 0.02, not 0.08.
    left->UpdateHandler(0.02f);
    EXPECT_EQ(pressing.size(), 3u);
    pointers.PointerDown(1, {440.f, 360.f});
    left->UpdateHandler(0.02f);
    pointers.PointerUp(1, {440.f, 360.f});
    EXPECT_NEAR(rec.lastPress, 0.02f, 1e-6f);
}

// The longer part of the movement picks the axis, and a tie such as (3, -3) counts as vertical.
// Horizontal direction follows the sign of x, while vertical is turned round: y of -3 gives 1 and
// y of 4 gives -1. No movement at all is vertical with direction 0.
TEST_F(GestureTest, SwipeAxisAndDirection) {
    struct Case {
        Vec2 delta;
        SwipeAxis axis;
        int direction;
    };
    const Case cases[] = {{{3.f, -3.f}, SwipeAxis::Vertical, 1},
                          {{-5.f, 2.f}, SwipeAxis::Horizontal, -1},
                          {{0.f, 0.f}, SwipeAxis::Vertical, 0},
                          {{0.f, 4.f}, SwipeAxis::Vertical, -1},
                          {{6.f, 1.f}, SwipeAxis::Horizontal, 1}};
    for (const auto& c : cases) {
        SwipeEventData d{c.delta, {}};
        EXPECT_EQ(d.Axis(), c.axis) << c.delta.x << "," << c.delta.y;
        EXPECT_EQ(d.Direction(), c.direction) << c.delta.x << "," << c.delta.y;
    }
}

// SetUp has already made the handler draggable and tappable. If the second calls subscribed again,
// the counts would double; three drag steps must give three swiping calls.
TEST_F(GestureTest, SetDraggableTwiceDeliversEachDragOnce) {
    left->SetDraggable();
    left->SetTappable();
    platform::headless::ScriptedPointer finger(scene.Backend());
    finger.Drag(1, {440.f, 360.f}, {500.f, 360.f}, 3, 1);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "start swipe"), 1);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "end swipe"), 1);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "swiping"), 3);
}

// Each handler has to follow its own pointer id. The fingers move along different axes and are
// lifted in the opposite order of their landing, so ending one drag must not end or disturb the
// other.
TEST_F(GestureTest, TwoFingersDragTwoNodesAtOnce) {
    CGestureHandler right(scene.Find("/Canvas/Right"));
    right.SetDraggable();
    Recorder rightRec;
    rightRec.Attach(right);
    auto& pointers = scene.Backend().Pointers();
    pointers.PointerDown(1, {440.f, 360.f});
    pointers.PointerDown(2, {840.f, 360.f});
    for (int i = 1; i <= 3; ++i) {
        pointers.PointerMove(1, {440.f + 20.f * i, 360.f});
        pointers.PointerMove(2, {840.f, 360.f - 20.f * i});
        scene.Step();
    }
    EXPECT_TRUE(left->IsSwiping());
    EXPECT_TRUE(right.IsSwiping());
    pointers.PointerUp(2, {840.f, 300.f});
    pointers.PointerUp(1, {500.f, 360.f});
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "end swipe"), 1);
    EXPECT_EQ(std::count(rightRec.calls.begin(), rightRec.calls.end(), "end swipe"), 1);
    EXPECT_EQ(std::count(rightRec.calls.begin(), rightRec.calls.end(), "swiping"), 3);
}
