/*
 * Plays scripted fingers over small fixture scenes and compares the pointer events that arrive
 * with expected lines of node name and kind. A finger hands its presses, moves and releases to the
 * backend's pointer event system, which finds the listening node and calls its trigger, and the
 * recorder stores what it hears. A recorder has to listen before the press whose events it should
 * see, and again after the scene is loaded anew. Where one node gets everything, the order is
 * down, begin, drags, up, click, end.
 */
#include "platform/input/pointer_event_system.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/headless/scripted_pointer.h"
#include "pointer_recorder.h"
#include "support/test_scene.h"

using namespace platform;
using input_test::kAllKinds;
using input_test::kDragKinds;
using input_test::PointerRecorder;
using Lines = std::vector<std::string>;

namespace {

// Two toys side by side: Left covers x 390..490, Right 790..890, both y 310..410 on screen.
const Vec2 kLeft{440.f, 360.f};
// Its centre is 400 px from Left's, so a jump from one to the other passes the drag threshold in
// one step.
const Vec2 kRight{840.f, 360.f};

// The scene has to stay declared before the finger: members are built in declaration order, and
// the finger is built from the scene's backend.
class PointerEventsTest : public ::testing::Test {
protected:
    void SetUp() override { scene.LoadFixture("platform/input/two_toys.json"); }

    // Looks the node up by path at each call, so after a destruction or a reload it gives null or
    // the new node instead of a stale pointer.
    SceneNode* Node(const std::string& name) { return scene.Find("/Canvas/" + name); }
    PointerEventSystem& Pointers() { return scene.Backend().Pointers(); }

    testing_support::TestScene scene;
    headless::ScriptedPointer finger{scene.Backend()};
    PointerRecorder rec;
};

}  // namespace

TEST_F(PointerEventsTest, PressAndReleaseWithoutMovementGivesDownUpClick) {
    rec.Listen(Node("Left"), kAllKinds);
    finger.Tap(0, kLeft, 3);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left up", "Left click"}));
    for (const auto& e : rec.events) {
        EXPECT_EQ(e.info.position, kLeft);
        // The finger never leaves the press point, so even the up and the click report no
        // movement.
        EXPECT_EQ(e.info.delta, Vec2{});
    }
    EXPECT_FALSE(Pointers().IsDown(0));
}

TEST_F(PointerEventsTest, DragReleasedOverTheSameNodeEndsWithUpClickEndDrag) {
    rec.Listen(Node("Left"), kAllKinds);
    // Three steps of 10 px end at x 470, still inside Left's 390..490, so the release clicks
    // although a drag took place.
    finger.Drag(0, kLeft, kLeft + Vec2{30.f, 0.f}, 3, 1);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left begin", "Left drag", "Left drag", "Left drag", "Left up",
                                  "Left click", "Left end"}));
    // The first step reaches the threshold exactly; it starts the drag and is its first move.
    EXPECT_EQ(rec.events[1].info.delta, (Vec2{10.f, 0.f}));
    // Index 3 is the second drag, after down, begin and the first drag: 440 + 20 = 460.
    EXPECT_EQ(rec.events[3].info.position, (Vec2{460.f, 360.f}));
    // The begin event carries the first 10 px as well, but the sum takes drag events alone, so it
    // is 30 and not 40.
    EXPECT_EQ(rec.DragTravel(), (Vec2{30.f, 0.f}));
}

TEST_F(PointerEventsTest, DragsAddUpToTheWholeTravelIncludingTheStretchBelowTheThreshold) {
    rec.Listen(Node("Left"), kDragKinds);
    finger.Press(0, kLeft);
    finger.Move(0, kLeft + Vec2{4.f, 3.f});  // 5 px: no drag yet
    EXPECT_TRUE(rec.events.empty());
    finger.Move(0, kLeft + Vec2{12.f, 9.f});  // 15 px from the press
    // The finger is already dragging, so this step is measured from the last move: (20, -7) - (12,
    // 9) = (8, -16).
    finger.Move(0, kLeft + Vec2{20.f, -7.f});
    finger.Release(0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left begin", "Left drag", "Left drag", "Left end"}));
    // The first drag is measured from the press, not from the move to (4, 3). Measured from there
    // it would be (8, 6), and the 5 px before the threshold would be lost to the dragged object.
    EXPECT_EQ(rec.events[1].info.delta, (Vec2{12.f, 9.f}));
    EXPECT_EQ(rec.events[2].info.delta, (Vec2{8.f, -16.f}));
    EXPECT_EQ(rec.DragTravel(), (Vec2{20.f, -7.f}));
}

TEST_F(PointerEventsTest, ReleaseOverAnotherNodeOrNothingGivesNoClick) {
    rec.Listen(Node("Left"), kAllKinds);
    rec.Listen(Node("Right"), kAllKinds);
    // No move is reported before the release: the jump to the release point still begins the drag.
    finger.Press(0, kLeft);
    // The release point counts as a move first, giving begin and one drag of (400, 0), and then as
    // the place to look for a click. Right is there, but Left was pressed, so neither is clicked.
    finger.Release(0, kRight);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left begin", "Left drag", "Left up", "Left end"}));
    EXPECT_EQ(rec.events[2].info.delta, kRight - kLeft);

    rec.Clear();
    // x 640 lies in the gap between Left's edge at 490 and Right's at 790; two steps of 100 px
    // give two drags.
    finger.Drag(1, kLeft, Vec2{640.f, 360.f}, 2, 0);
    EXPECT_EQ(rec.Lines(),
              (Lines{"Left down", "Left begin", "Left drag", "Left drag", "Left up", "Left end"}));
}

TEST_F(PointerEventsTest, MovementBelowTheThresholdStartsNoDrag) {
    rec.Listen(Node("Left"), kAllKinds);
    // The distance is the straight line from the press, sqrt(36 + 49), and stays under 10. Adding
    // the two axes would give 13 and wrongly start a drag.
    finger.Drag(0, kLeft, kLeft + Vec2{6.f, 7.f}, 4, 1);  // 9.2 px
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left up", "Left click"}));
}

TEST_F(PointerEventsTest, TheThresholdScalesWithTheScreenDensity) {
    rec.Listen(Node("Left"), kDragKinds);
    EXPECT_FLOAT_EQ(Pointers().DragThreshold(), 10.f);
    scene.World().SetScreenDpi(320.f);
    EXPECT_FLOAT_EQ(Pointers().DragThreshold(), 20.f);

    finger.Press(0, kLeft);
    // 19 px would have been a drag at the earlier threshold of 10; at 20 it is not, and the next
    // move shows that reaching the threshold is enough.
    finger.Move(0, kLeft + Vec2{0.f, 19.f});
    EXPECT_FALSE(Pointers().IsDragging(0));
    finger.Move(0, kLeft + Vec2{0.f, 20.f});
    EXPECT_TRUE(Pointers().IsDragging(0));
    finger.Release(0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left begin", "Left drag", "Left end"}));
}

// Each kind looks for its own listener, starting at the icon and going up, so press, click and
// drag can land on different nodes. A click needs the node that took the press to be the nearest
// click listener under the release, and a drag that begins on another node ends the press first.
TEST(PointerListenersTest, TheNearestListenerUpTheTreeReceivesEachKind) {
    // A toy holding a button holding an icon: only the toy and the icon are hit-tested images.
    using K = std::initializer_list<PointerEventKind>;
    // The kinds the toy and the button listen for, and the lines expected from a tap followed by a
    // drag, joined in one list.
    struct Case {
        const char* what;
        K toy;
        K button;
        Lines expected;
    };
    const Vec2 icon{640.f, 360.f};
    const Case cases[] = {
        {"the toy presses, but the button is the nearer click listener under the release: no click at all",
         kAllKinds,
         {PointerEventKind::PointerClick},
         {"Toy down", "Toy up", "Toy down", "Toy begin", "Toy drag", "Toy up", "Toy end"}},
        {"without a pointer-down listener the click listener presses; the toy's drag ends the press: no "
         "click",
         kDragKinds,
         {PointerEventKind::PointerClick},
         {"Button click", "Toy begin", "Toy drag", "Toy end"}},
        {"a button in a draggable toy: its press ends with pointer up as the toy's drag begins, and the "
         "release "
         "over it clicks nothing",
         kDragKinds,
         {PointerEventKind::PointerDown, PointerEventKind::PointerUp, PointerEventKind::PointerClick},
         {"Button down", "Button up", "Button click", "Button down", "Button up", "Toy begin", "Toy drag",
          "Toy end"}},
        {"a press target that does not click is not clicked by the click listener above it",
         {PointerEventKind::PointerClick},
         {PointerEventKind::PointerDown, PointerEventKind::PointerUp},
         {"Button down", "Button up", "Button down", "Button up"}},
    };
    // Every case gets a fresh scene, so listeners of an earlier case cannot catch anything.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestScene scene;
        scene.LoadFixture("platform/input/toy_button_icon.json");
        PointerRecorder rec;
        rec.Listen(scene.Find("/Canvas/Toy"), c.toy);
        rec.Listen(scene.Find("/Canvas/Toy/Button"), c.button);
        headless::ScriptedPointer finger(scene.Backend());
        finger.Tap(0, icon);
        // One step of 15 px passes the threshold of 10, so it gives one begin and one drag. In the
        // first case the toy takes both press and drag, so its up comes at the release; in the
        // third the button's up comes before the toy's begin.
        finger.Drag(0, icon, icon + Vec2{15.f, 0.f}, 1, 0);
        EXPECT_EQ(rec.Lines(), c.expected);
    }
}

TEST_F(PointerEventsTest, TwoPointersDragTwoNodesInTheSameFrame) {
    rec.Listen(Node("Left"), kDragKinds);
    rec.Listen(Node("Right"), kDragKinds);
    finger.Press(1, kLeft);
    finger.Press(2, kRight);
    for (int i = 1; i <= 3; ++i) {
        // Both first steps, 20 px and 15 px, pass the threshold, so both drags begin within the
        // same frame, each with its own begin and drag together.
        finger.Move(1, kLeft + Vec2{0.f, 20.f * i});
        finger.Move(2, kRight - Vec2{15.f * i, 0.f});
        finger.Frames(1);
    }
    EXPECT_TRUE(Pointers().IsDragging(1));
    EXPECT_TRUE(Pointers().IsDragging(2));
    // The left finger lifts first; the right one goes on dragging alone.
    finger.Release(1);
    finger.Move(2, kRight - Vec2{60.f, 0.f});
    finger.Release(2);

    Vec2 left, right;
    Lines order;
    // The recorder's own sum would mix the two nodes, so the travel is added up per node here, and
    // each drag must carry the id of the finger that pressed that node.
    for (const auto& e : rec.events) {
        order.push_back(e.node + " " + input_test::ShortName(e.kind));
        if (e.kind != PointerEventKind::Drag) continue;
        (e.node == "Left" ? left : right) += e.info.delta;
        EXPECT_EQ(e.info.pointerId, e.node == "Left" ? 1 : 2);
    }
    EXPECT_EQ(left, (Vec2{0.f, 60.f}));
    // Three steps of 15 px and the last one from 45 to 60, made after the other finger lifted.
    EXPECT_EQ(right, (Vec2{-60.f, 0.f}));
    EXPECT_EQ(order, (Lines{"Left begin", "Left drag", "Right begin", "Right drag", "Left drag", "Right drag",
                            "Left drag", "Right drag", "Left end", "Right drag", "Right end"}));
}

TEST_F(PointerEventsTest, CancelGivesUpAndEndDragWithoutClick) {
    rec.Listen(Node("Left"), kAllKinds);
    rec.Listen(Node("Right"), kAllKinds);
    finger.Press(0, kLeft);
    finger.Move(0, kLeft + Vec2{20.f, 0.f});
    // The finger is at x 460, still over Left, so a release here would have clicked; cancelling
    // leaves out just the click.
    finger.Cancel(0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left begin", "Left drag", "Left up", "Left end"}));
    EXPECT_EQ(rec.events.back().info.position, (kLeft + Vec2{20.f, 0.f}));

    // Focus lost with two fingers down: both end, neither clicks, and a later release is ignored.
    rec.Clear();
    finger.Press(0, kLeft);
    finger.Press(1, kRight);
    // Neither finger has moved, so no drag is open and each press ends with an up alone, in the
    // order of the presses.
    Pointers().CancelAll();
    finger.Release(0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Right down", "Left up", "Right up"}));
    EXPECT_TRUE(Pointers().PointersDown().empty());
}

TEST_F(PointerEventsTest, PressingAnIdThatIsStillDownCancelsTheOldPress) {
    rec.Listen(Node("Left"), kAllKinds);
    rec.Listen(Node("Right"), kAllKinds);
    finger.Press(0, kLeft);
    // The old press gets its up before the new down, and no click, so Left is not left waiting for
    // a release that now belongs to Right.
    finger.Press(0, kRight);
    finger.Release(0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left up", "Right down", "Right up", "Right click"}));
}

TEST_F(PointerEventsTest, ANodeDestroyedWhilePressedIsNotCalled) {
    rec.Listen(Node("Left"), kAllKinds);
    rec.Listen(Node("Right"), kAllKinds);

    // Destroyed and gone by the next frame.
    finger.Press(0, kLeft);
    finger.Move(0, kLeft + Vec2{20.f, 0.f});
    Node("Left")->Destroy();
    // The frame carries out the requested destruction; the check below makes sure the node is
    // really gone before the finger moves on.
    finger.Frames(1);
    ASSERT_EQ(Node("Left"), nullptr);
    finger.Move(0, kLeft + Vec2{40.f, 0.f});
    finger.Release(0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left begin", "Left drag"}));

    // Destruction requested in the pointer-up callback: the rest of that release is not delivered.
    rec.Clear();
    // Added after the recorder's listener, so the up is recorded before the node is asked to go.
    // The click and the end of the drag would follow, as y 380 is still over the node.
    Node("Right")->GetComponent<PointerTrigger>()->AddListener(
        PointerEventKind::PointerUp, this, [this](const PointerInfo&) { Node("Right")->Destroy(); });
    finger.Drag(0, kRight, kRight + Vec2{0.f, 20.f}, 1, 0);
    EXPECT_EQ(rec.Lines(), (Lines{"Right down", "Right begin", "Right drag", "Right up"}));
}

TEST_F(PointerEventsTest, ASceneReplacedFromACallbackEndsTheDeliveryCleanly) {
    rec.Listen(Node("Left"), kAllKinds);
    auto* trigger = Node("Left")->GetComponent<PointerTrigger>();
    // Loading at once destroys the pressed node (and its trigger) in the middle of the click delivery.
    trigger->AddListener(PointerEventKind::PointerClick, this,
                         [this](const PointerInfo&) { scene.LoadFixture("platform/input/two_toys.json"); });
    finger.Drag(0, kLeft, kLeft + Vec2{20.f, 0.f}, 1, 0);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left begin", "Left drag", "Left up", "Left click"}));
    // The new scene's node is untouched by the old press and works normally.
    rec.Clear();
    // The old subscriptions went with the old trigger, so the new node has to be listened to
    // afresh.
    rec.Listen(Node("Left"), kAllKinds);
    finger.Tap(0, kLeft);
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left up", "Left click"}));
}

TEST_F(PointerEventsTest, NonFinitePositionsAreIgnoredWithAWarning) {
    rec.Listen(Node("Left"), kAllKinds);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    LogCapture log;
    // These calls go straight to the event system. One bad coordinate is enough to refuse the
    // position, and a refused press leaves the pointer up.
    Pointers().PointerDown(3, {nan, 360.f});
    EXPECT_FALSE(Pointers().IsDown(3));
    Pointers().PointerDown(3, kLeft);
    Pointers().PointerMove(3, {inf, 0.f});
    // Only the position is dropped: the release itself still ends the press, or the pointer would
    // stay down.
    Pointers().PointerUp(3, {0.f, -inf});
    // The release falls back to the last good position, over the node: an ordinary click.
    EXPECT_EQ(rec.Lines(), (Lines{"Left down", "Left up", "Left click"}));
    EXPECT_EQ(rec.events.back().info.position, kLeft);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "pointer 3: down at a non-finite position ignored"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "pointer 3: move at a non-finite position ignored"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "pointer 3: up at a non-finite position ignored"));
}

TEST_F(PointerEventsTest, ScriptedDragRunsFramesBetweenItsSteps) {
    rec.Listen(Node("Left"), kDragKinds);
    std::vector<uint64_t> frames;
    // The test is the owner here, not the recorder: a second subscription of the same owner and
    // kind would replace the recorder's.
    Node("Left")->GetComponent<PointerTrigger>()->AddListener(
        PointerEventKind::Drag, this,
        [&](const PointerInfo&) { frames.push_back(scene.World().FrameCount()); });
    const uint64_t start = scene.World().FrameCount();
    finger.Drag(0, kLeft, kLeft + Vec2{40.f, 0.f}, 4, 2);
    // Two frames pass after the press and after each step, so the steps fall on 2, 4, 6 and 8 and
    // the release on 10. Each step is 10 px, so the first already gives a drag.
    EXPECT_EQ(frames, (std::vector<uint64_t>{start + 2, start + 4, start + 6, start + 8}));
    EXPECT_EQ(scene.World().FrameCount(), start + 10);
    EXPECT_EQ(rec.DragTravel(), (Vec2{40.f, 0.f}));
}
