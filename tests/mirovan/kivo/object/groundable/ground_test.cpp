#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/controllers/ground_controller.h"
#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/groundable/kvo_gravityable.h"
#include "mirovan/kivo/object/groundable/kvo_groundable.h"

using namespace Mirovan::Kivo;
using Mirovan::NodeRectExtensions;
using motion_testing::MotionScene;

namespace {

constexpr float kDt = 1.f / 60.f;

// The values of groundable/floor_and_toy.json: the floor's top edge at y = floorTop, the toy at (x, y).
testing_support::FixtureParams FloorAndToy(float x, float y, float floorTop = -320.f,
                                           float floorHeight = 40.f) {
    return {{"floorY", std::to_string(floorTop - floorHeight / 2.f)},
            {"floorHeight", std::to_string(floorHeight)},
            {"x", std::to_string(x)},
            {"y", std::to_string(y)}};
}

// Counts how often it is asked, so that tests can see which ground decided a landing.
class CountingGround : public KvoGroundable {
public:
    bool IsGrounded(const IGravityable& g) const override {
        ++asked;
        return KvoGroundable::IsGrounded(g);
    }
    mutable int asked = 0;
};

class GroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        motion_testing::RegisterMotionTestComponents();
        platform::ComponentRegistry::Global().Register<CountingGround>("CountingGround");
    }
    static KvoGravityable* Gravity(MotionScene& s) { return s.Comp<KvoGravityable>("/Canvas/Main/Toy"); }
    static platform::SceneNode* Toy(MotionScene& s) { return s.Find("/Canvas/Main/Toy"); }
    // Steps until the toy has landed; answers the number of frames it fell.
    static int StepUntilLanded(MotionScene& s, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            s.Step();
            if (Gravity(s)->BeganLanded()) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(GroundTest, FallSpeedGrowsBySixtyPerUpdateWhateverTheFrameTime) {
    struct Case {
        float dt;
        int frames;
        float speed;
        float fallen;
    };
    // Speed 120 + 60 n after n updates; each update falls by the new speed times dt.
    for (const Case c : {Case{kDt, 1, 180.f, 3.f}, Case{kDt, 5, 420.f, 25.f}, Case{1.f / 30.f, 1, 180.f, 6.f},
                         Case{1.f / 30.f, 3, 300.f, 24.f}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " frames " << c.frames);
        MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, 200.f));
        EXPECT_FLOAT_EQ(Gravity(s)->Speed(), 120.f);
        s.Drop(s.Object("/Canvas/Main/Toy"));
        EXPECT_TRUE(Gravity(s)->ShouldFall());
        s.Step(c.frames, c.dt);
        EXPECT_FLOAT_EQ(Gravity(s)->Speed(), c.speed);
        EXPECT_NEAR(NodeRectExtensions::Y(Toy(s)), 200.f - c.fallen, 1e-3f);
        EXPECT_FALSE(Gravity(s)->BeganLanded());
    }
}

TEST_F(GroundTest, HardLandingBouncesOnceAndRestsAtTheLandingHeightSoftOneRestsAtOnce) {
    struct Case {
        const char* name;
        float gap;         // between the toy's lower edge and the floor's top
        int landingFrame;  // speed at landing is 120 + 60 x this
        bool bounces;
    };
    for (const Case c : {Case{"1200 bounces", 200.f, 18, true}, Case{"840 is soft", 95.f, 12, false}}) {
        SCOPED_TRACE(c.name);
        MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, -320.f + c.gap + 50.f));
        KvoGravityable* g = Gravity(s);
        s.Drop(s.Object("/Canvas/Main/Toy"));
        ASSERT_EQ(StepUntilLanded(s), c.landingFrame);
        const float landedY = NodeRectExtensions::Y(Toy(s));
        EXPECT_EQ(g->IsBouncing(), c.bounces);
        if (!c.bounces) {
            EXPECT_FLOAT_EQ(g->Speed(), 840.f);
            // Reported at rest in the next update, without moving.
            s.Step();
            EXPECT_FALSE(g->ShouldFall());
            EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), landedY);
            continue;
        }
        // Upwards at a third of the landing speed.
        EXPECT_FLOAT_EQ(g->Speed(), -400.f);
        EXPECT_FLOAT_EQ(g->BounceEndY(), landedY);
        float highest = landedY;
        int frames = 0;
        while (g->IsBouncing() && frames++ < 200) {
            s.Step();
            highest = std::max(highest, NodeRectExtensions::Y(Toy(s)));
        }
        // Rises by (340 + 280 + ... + 40) / 60 before it turns.
        EXPECT_NEAR(highest, landedY + 19.f, 1e-2f);
        EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), landedY);
        // The frame in which the bounce ends is not yet the rest.
        EXPECT_TRUE(g->ShouldFall());
        s.Step();
        EXPECT_FALSE(g->ShouldFall());
        EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), landedY);
        EXPECT_FALSE(s.Object("/Canvas/Main/Toy")->IsInAction);
    }
}

TEST_F(GroundTest, LandingBelowTheScreenPushesUpUntilTheLowerEdgeIsTenAboveTheScreenEdge) {
    // The screen's lower edge is at -360; a 100-high toy rests with its centre at -300.
    for (const float floorTop : {-390.f, -450.f}) {
        SCOPED_TRACE(floorTop);
        MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, -200.f, floorTop, 200.f));
        KvoGravityable* g = Gravity(s);
        s.Drop(s.Object("/Canvas/Main/Toy"));
        ASSERT_GT(StepUntilLanded(s), 0);
        const float landedY = NodeRectExtensions::Y(Toy(s));
        ASSERT_LT(landedY, -340.f);
        EXPECT_TRUE(g->IsBouncing());
        EXPECT_FLOAT_EQ(g->BounceEndY(), -300.f);
        EXPECT_FLOAT_EQ(g->Speed(), std::min(-7.f * (-300.f - landedY), -500.f));
        EXPECT_LE(g->Speed(), -500.f);
        for (int i = 0; i < 200 && g->ShouldFall(); ++i) s.Step();
        EXPECT_FALSE(g->ShouldFall());
        EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), -300.f);
    }
}

TEST_F(GroundTest, LandingPartlyBeyondASideMovesBackInAtBackSpeedBeforeTheRest) {
    // Inside once |x| <= 590 (the screen is 1280 wide, the toy 100).
    for (const float x : {640.f, -640.f}) {
        SCOPED_TRACE(x);
        MotionScene s("groundable/floor_and_toy.json", FloorAndToy(x, -175.f));
        KvoGravityable* g = Gravity(s);
        s.Drop(s.Object("/Canvas/Main/Toy"));
        ASSERT_GT(StepUntilLanded(s), 0);
        const float direction = x > 0.f ? -1.f : 1.f;
        float expectedX = x;
        for (int i = 0; i < 9; ++i) {
            s.Step();
            expectedX += direction * 350.f * kDt;
            EXPECT_NEAR(NodeRectExtensions::X(Toy(s)), expectedX, 1e-3f);
            EXPECT_TRUE(g->ShouldFall()) << "reported while still outside, step " << i;
        }
        EXPECT_LE(std::abs(NodeRectExtensions::X(Toy(s))), 590.f);
        s.Step();
        EXPECT_FALSE(g->ShouldFall());
        EXPECT_NEAR(NodeRectExtensions::X(Toy(s)), expectedX, 1e-3f);
    }
}

TEST_F(GroundTest, FirstOverlappingGroundLandsTheObjectOncePerFall) {
    MotionScene s("groundable/two_grounds.json");
    auto* first = s.Comp<CountingGround>("/Canvas/Main/Shelf");
    auto* second = s.Comp<CountingGround>("/Canvas/Main/Board");
    s.Drop(s.Object("/Canvas/Main/Toy"));
    const int frames = StepUntilLanded(s);
    ASSERT_GT(frames, 1);
    // Both were asked in every frame before; in the landing frame the first one decided alone.
    EXPECT_EQ(first->asked, frames);
    EXPECT_EQ(second->asked, frames - 1);
    for (int i = 0; i < 200 && Gravity(s)->ShouldFall(); ++i) s.Step();
    EXPECT_FALSE(Gravity(s)->ShouldFall());
    EXPECT_EQ(first->asked, frames);
    EXPECT_EQ(second->asked, frames - 1);
}

TEST_F(GroundTest, ReportFromAnotherControllerStopsTheFallWhereItIs) {
    MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, 200.f));
    KvoGravityable* g = Gravity(s);
    auto* ground = s.ComponentController<KvoGroundController>();
    ASSERT_NE(ground, nullptr);
    s.Drop(s.Object("/Canvas/Main/Toy"));
    s.Step(4);
    ASSERT_EQ(ground->Gravityables().Count(), 1u);
    const float y = NodeRectExtensions::Y(Toy(s));
    ground->OnProcessedComponent(g);
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_FLOAT_EQ(g->Speed(), 120.f);
    EXPECT_EQ(ground->Gravityables().Count(), 0u);
    s.Step(10);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), y);
}

TEST_F(GroundTest, ReportDuringABounceForgetsItSoTheNextDropLandsSoftly) {
    MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, -70.f));
    KvoGravityable* g = Gravity(s);
    s.Drop(s.Object("/Canvas/Main/Toy"));
    ASSERT_GT(StepUntilLanded(s), 0);
    s.Step(2);
    ASSERT_TRUE(g->IsBouncing());
    s.ComponentController<KvoGroundController>()->OnProcessedComponent(g);
    EXPECT_FALSE(g->IsBouncing());
    // Dropped again just above the floor: a soft landing that rests where it lands.
    NodeRectExtensions::SetY(Toy(s), -260.f);
    s.Drop(s.Object("/Canvas/Main/Toy"));
    ASSERT_GT(StepUntilLanded(s), 0);
    EXPECT_FALSE(g->IsBouncing());
    const float landedY = NodeRectExtensions::Y(Toy(s));
    s.Step();
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), landedY);
}

TEST_F(GroundTest, HeldObjectDoesNotFallAndKeepsItsSpeedForTheNextDrop) {
    MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, 300.f));
    KvoGravityable* g = Gravity(s);
    KvoObject* toy = s.Object("/Canvas/Main/Toy");
    s.Drop(toy);
    s.Step(3);
    ASSERT_FLOAT_EQ(g->Speed(), 300.f);
    // Caught in mid-fall: the finger holds it.
    toy->IsInAction = true;
    const float heldY = NodeRectExtensions::Y(Toy(s));
    s.Step(10);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), heldY);
    EXPECT_FLOAT_EQ(g->Speed(), 300.f);
    s.Drop(toy);
    s.Step();
    EXPECT_FLOAT_EQ(g->Speed(), 360.f);
    EXPECT_NEAR(NodeRectExtensions::Y(Toy(s)), heldY - 6.f, 1e-3f);
}

TEST_F(GroundTest, CaughtWhileBouncingTheNextDropFallsAfreshInsteadOfJumpingBack) {
    MotionScene s("groundable/floor_and_toy.json", FloorAndToy(0.f, -70.f));
    KvoGravityable* g = Gravity(s);
    KvoObject* toy = s.Object("/Canvas/Main/Toy");
    s.Drop(toy);
    ASSERT_GT(StepUntilLanded(s), 0);
    const float landedY = NodeRectExtensions::Y(Toy(s));
    s.Step(2);
    ASSERT_TRUE(g->IsBouncing());
    // Caught and carried up and to the side, then let go.
    toy->IsInAction = true;
    NodeRectExtensions::SetPos(Toy(s), {300.f, 0.f});
    s.Drop(toy);
    EXPECT_FALSE(g->BeganLanded());
    EXPECT_FALSE(g->IsBouncing());
    s.Step();
    EXPECT_FLOAT_EQ(g->Speed(), 180.f);
    EXPECT_NEAR(NodeRectExtensions::Y(Toy(s)), -3.f, 1e-3f);
    ASSERT_GT(StepUntilLanded(s), 0);
    const float newLandedY = NodeRectExtensions::Y(Toy(s));
    for (int i = 0; i < 200 && g->ShouldFall(); ++i) s.Step();
    EXPECT_FALSE(g->ShouldFall());
    // Rests where this fall landed, not at the height of the bounce it was caught in.
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), newLandedY);
    EXPECT_GT(std::abs(newLandedY - landedY), 1.f);
    EXPECT_FLOAT_EQ(NodeRectExtensions::X(Toy(s)), 300.f);
}

TEST_F(GroundTest, GroundOfTheFallingObjectItselfNeverLandsIt) {
    MotionScene s("groundable/table_on_floor.json");
    auto* g = s.Comp<KvoGravityable>("/Canvas/Main/Table");
    s.Drop(s.Object("/Canvas/Main/Table"));
    s.Step();
    EXPECT_FALSE(g->BeganLanded());
    EXPECT_TRUE(g->ShouldFall());
    for (int i = 0; i < 200 && g->ShouldFall(); ++i) s.Step();
    // It came down onto the floor: lower edge at or below the floor's top.
    EXPECT_LE(NodeRectExtensions::Y(s.Find("/Canvas/Main/Table")) - 50.f, -320.f);
}

TEST_F(GroundTest, OtherAreaIsMadeAtSetUpAndLandsInsteadOfTheOwnRectangle) {
    // The toy already overlaps the floor, but its landing area is a strip along its top edge.
    MotionScene s("groundable/toy_with_head_area.json");
    KvoGravityable* g = Gravity(s);
    platform::SceneNode* head = s.Find("/Canvas/Main/Toy/head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(g->GroundArea(), head);
    EXPECT_EQ(g->GroundedArea(), Toy(s));
    EXPECT_EQ(NodeRectExtensions::Size(head), (platform::Vec2{100.f, 20.f}));
    EXPECT_EQ(NodeRectExtensions::Pos(head), (platform::Vec2{0.f, 40.f}));
    s.Drop(s.Object("/Canvas/Main/Toy"));
    s.Step();
    EXPECT_FALSE(g->BeganLanded());
    ASSERT_GT(StepUntilLanded(s), 0);
    // The strip (centre 40 above the toy's, 20 high) touches the floor's top at -320.
    EXPECT_LE(NodeRectExtensions::Y(Toy(s)) + 40.f - 10.f, -320.f);
}

TEST_F(GroundTest, OtherAreaOfAnExistingNameIsUsedAgain) {
    MotionScene s("groundable/toy_with_head_area.json");
    platform::SceneNode* head = s.Find("/Canvas/Main/Toy/head");
    ASSERT_NE(head, nullptr);
    // A second set-up, as an object copied along with its area has.
    NodeRectExtensions::SetSize(head, {1.f, 1.f});
    Gravity(s)->InitComponent(nullptr, s.Controller());
    int heads = 0;
    for (const auto& child : Toy(s)->Children()) heads += child->Name() == "head";
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(Gravity(s)->GroundArea(), head);
    EXPECT_EQ(NodeRectExtensions::Size(head), (platform::Vec2{100.f, 20.f}));
}

TEST_F(GroundTest, MissingAreasAreLoggedAndFallBack) {
    platform::LogCapture log;
    MotionScene s("groundable/missing_areas.json");
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error, "groundable of Floor: no ground area node; nothing lands on it"));
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "gravityable of Toy: its other area needs an id, a reference and a parent node; the object "
                "lands with its own rectangle"));
    EXPECT_EQ(Gravity(s)->GroundArea(), Toy(s));
    s.Drop(s.Object("/Canvas/Main/Toy"));
    s.Step(3);
    EXPECT_FALSE(Gravity(s)->BeganLanded());
}

TEST_F(GroundTest, FingerDropStartsTheFallAndAToyCaughtInMidFallStaysUnderTheFinger) {
    MotionScene s("groundable/draggable_toy_over_floor.json");
    KvoGravityable* g = Gravity(s);
    KvoObject* toy = s.Object("/Canvas/Main/Toy");
    platform::headless::ScriptedPointer finger(s.Scene().Backend());
    // Screen pixels, y up: the canvas centre (640, 360) is the root's origin at scale 1.
    finger.Drag(1, {640.f, 560.f}, {740.f, 560.f}, 5, 1);
    EXPECT_TRUE(g->ShouldFall());
    EXPECT_FALSE(toy->IsInAction);
    const float droppedY = NodeRectExtensions::Y(Toy(s));
    EXPECT_FLOAT_EQ(droppedY, 200.f);
    s.Step();
    EXPECT_NEAR(NodeRectExtensions::Y(Toy(s)), droppedY - 3.f, 1e-3f);
    s.Step(5);

    // Caught: while the finger holds still the toy does not slide out of it.
    finger.Press(2, platform::headless::ScriptedPointer::CentreOf(*Toy(s)));
    finger.Move(2, finger.Position(2) + platform::Vec2{0.f, 20.f}, 2, 1);
    ASSERT_TRUE(toy->IsInAction);
    const float heldY = NodeRectExtensions::Y(Toy(s));
    finger.Frames(20);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), heldY);
    finger.Release(2);
    EXPECT_FALSE(toy->IsInAction);
    for (int i = 0; i < 300 && g->ShouldFall(); ++i) s.Step();
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_LE(NodeRectExtensions::Y(Toy(s)) - 50.f, -320.f);
}

TEST_F(GroundTest, CollisionDuringTheFallStopsItAtOnceWhereItIs) {
    MotionScene s("groundable/basket_over_floor.json");
    KvoGravityable* g = Gravity(s);
    s.Drop(s.Object("/Canvas/Main/Toy"));
    for (int i = 0; i < 200 && g->ShouldFall(); ++i) s.Step();
    ASSERT_FALSE(g->ShouldFall());
    EXPECT_FALSE(g->BeganLanded());
    EXPECT_FLOAT_EQ(g->Speed(), 120.f);
    // Stopped as its lower edge reached the basket's top (-50), well above the floor.
    const float y = NodeRectExtensions::Y(Toy(s));
    EXPECT_LE(y - 50.f, -50.f);
    EXPECT_GT(y - 50.f, -100.f);
    EXPECT_EQ(s.ComponentController<KvoGroundController>()->Gravityables().Count(), 0u);
    s.Step(10);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(Toy(s)), y);
}
