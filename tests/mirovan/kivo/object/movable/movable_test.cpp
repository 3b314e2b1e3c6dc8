#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/movable/kvo_movable.h"
#include "platform/content/fields.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

using namespace Mirovan::Kivo;
using Mirovan::NodeRectExtensions;
using motion_testing::MotionScene;
using platform::Vec2;

namespace {

const char* kCorner = "[[0, 0], [100, 0], [100, 100]]";
// Steps of 0.25 s at speed 0.5 walk exactly an eighth of a segment.
constexpr float kDt = 0.25f;

class MovableTest : public ::testing::Test {
protected:
    void SetUp() override { motion_testing::RegisterMotionTestComponents(); }
};

// The belt scene with the units made: the first update after the scene starts only builds them.
struct Belt {
    MotionScene s;
    platform::SceneNode* start;
    platform::SceneNode* side;
    explicit Belt(bool loop, const std::string& points = kCorner)
        : s("movable/belt.json", {{"points", points}, {"loop", loop ? "true" : "false"}}),
          start(s.Find("/Canvas/Main/Belt/Start")),
          side(s.Find("/Canvas/Main/Belt/Side")) {
        KvoMovable* movable = Movable();
        if (movable->Children().empty()) s.Step(1, kDt);
    }
    KvoMovable* Movable() { return s.Comp<KvoMovable>("/Canvas/Main/Belt"); }
    Vec2 Start() const { return NodeRectExtensions::Pos(start); }
    Vec2 Side() const { return NodeRectExtensions::Pos(side); }
};

}  // namespace

TEST_F(MovableTest, ConfigurationFieldsInDeclarationOrderWithDefaultSpeed) {
    EXPECT_EQ(platform::FieldNames<KvoMovable>(),
              (std::vector<std::string>{"m_points", "m_speed", "m_shouldLoop"}));
    EXPECT_FLOAT_EQ(KvoMovable{}.m_speed, 0.3f);
}

TEST_F(MovableTest, UnitsAreMadeWithoutMovingAnyoneAndEnterAtTheNearestPoint) {
    Belt b(false);
    ASSERT_EQ(b.Movable()->Children().size(), 2u);
    EXPECT_EQ(b.Start(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(b.Side(), (Vec2{100.f, 60.f}));
    const Mirovan::CPathwayable& side = b.Movable()->Children()[1].Pathway();
    EXPECT_EQ(side.m_curIdx, 1);
    EXPECT_FLOAT_EQ(side.m_wayPoints[1].Progress, 0.6f);
    b.s.Step(1, kDt);
    EXPECT_EQ(b.Start(), (Vec2{12.5f, 0.f}));
    EXPECT_EQ(b.Side(), (Vec2{100.f, 72.5f}));
}

TEST_F(MovableTest, EverySegmentTakesTheSameTimeThenAStopAtTheEnd) {
    Belt b(false);
    b.s.Step(4, kDt);  // 1 s
    EXPECT_EQ(b.Start(), (Vec2{50.f, 0.f}));
    b.s.Step(4, kDt);  // 2 s: the corner
    EXPECT_EQ(b.Start(), (Vec2{100.f, 0.f}));
    b.s.Step(1, kDt);  // the change of segment costs a step
    EXPECT_EQ(b.Start(), (Vec2{100.f, 0.f}));
    b.s.Step(4, kDt);
    EXPECT_EQ(b.Start(), (Vec2{100.f, 50.f}));
    b.s.Step(4, kDt);  // 4 s plus the lost step: the end
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    b.s.Step(20, kDt);
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    // The side box's last step ran past the end: it stays where its last step in the path left it.
    EXPECT_EQ(b.Side(), (Vec2{100.f, 97.5f}));
}

TEST_F(MovableTest, LoopingStartsAgainFromTheFirstPoint) {
    Belt b(true);
    b.s.Step(17, kDt);
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    b.s.Step(1, kDt);  // runs off the end: the path resets, the child waits there
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    b.s.Step(1, kDt);
    EXPECT_EQ(b.Start(), (Vec2{12.5f, 0.f}));
    b.s.Step(7, kDt);
    EXPECT_EQ(b.Start(), (Vec2{100.f, 0.f}));
}

TEST_F(MovableTest, ALoopingPathWaitsAtItsEndWhileTheSceneRestsAndGoesOnAtTheNextTouch) {
    Belt b(true);
    platform::AmbientRest& rest = b.s.Scene().World().Ambient();
    rest.SetQuietTime(2.f);
    b.s.Step(18, kDt);  // past the quiet time, the end reached and run off
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    b.s.Step(8, kDt);
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    EXPECT_TRUE(b.Movable()->Children()[0].IsResting());
    rest.Touched(false);
    b.s.Step(1, kDt);  // starts over, as a path that never waited does
    EXPECT_EQ(b.Start(), (Vec2{100.f, 100.f}));
    b.s.Step(1, kDt);
    EXPECT_EQ(b.Start(), (Vec2{12.5f, 0.f}));
    EXPECT_FALSE(b.Movable()->Children()[0].IsResting());
}

TEST_F(MovableTest, AChildDroppedOnTheBeltRebuildsEveryUnitAndJoinsNearWhereItLanded) {
    Belt b(false);
    b.s.Step(4, kDt);
    ASSERT_EQ(b.Start(), (Vec2{50.f, 0.f}));
    platform::SceneNode* dropped = b.s.Find("/Canvas/Main/Belt")->CreateChild("Dropped");
    NodeRectExtensions::SetPos(dropped, {110.f, 30.f});
    b.s.Step(1, kDt);  // rebuilt: nobody moves
    ASSERT_EQ(b.Movable()->Children().size(), 3u);
    EXPECT_EQ(b.Start(), (Vec2{50.f, 0.f}));
    EXPECT_EQ(NodeRectExtensions::Pos(dropped), (Vec2{110.f, 30.f}));
    b.s.Step(1, kDt);
    // The start box goes on from where it stood; the dropped one from the second segment at the
    // distance it landed from the corner (about 31.6), onto the path.
    EXPECT_EQ(b.Start(), (Vec2{62.5f, 0.f}));
    const Vec2 d = NodeRectExtensions::Pos(dropped);
    EXPECT_FLOAT_EQ(d.x, 100.f);
    EXPECT_NEAR(d.y, 31.6228f + 12.5f, 1e-3f);
}

TEST_F(MovableTest, AChildSwappedForAnotherInOneFrameIsNoLongerMoved) {
    Belt b(false);
    platform::SceneNode* main = b.s.Find("/Canvas/Main");
    platform::SceneNode* belt = b.s.Find("/Canvas/Main/Belt");
    b.start->SetParent(main, false);
    platform::SceneNode* other = belt->CreateChild("Other");
    NodeRectExtensions::SetPos(other, {0.f, 0.f});
    b.s.Step(2, kDt);
    EXPECT_EQ(b.Start(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(NodeRectExtensions::Pos(other), (Vec2{0.f, 0.f}));
    EXPECT_EQ(b.Side(), (Vec2{100.f, 85.f}));
}

TEST_F(MovableTest, APathOfOnePointIsReportedAndMovesNobody) {
    platform::LogCapture log;
    Belt b(true, "[[0, 0]]");
    b.s.Step(8, kDt);
    EXPECT_EQ(b.Start(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(b.Side(), (Vec2{100.f, 60.f}));
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "a path needs at least two points"));
}
