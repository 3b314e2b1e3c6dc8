/*
 * Tests the geometry helpers for scene nodes, from plain rectangles up to screen coordinates. The
 * first tests build loose nodes and check size, rotation, position and scale on their own. The
 * later ones share a fixture with nested containers under a canvas scaled to half, where the
 * spaces differ: a node's position is relative to its parent, a root position adds the containers
 * between, and a screen position also includes the canvas scale. Rectangles are given by centre
 * and size throughout, so edges lie half a size away from the position.
 */
#include "mirovan/helpers/node_rect_extensions.h"

#include <gtest/gtest.h>

#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "support/test_scene.h"

using Mirovan::NodeRectExtensions;
using Mirovan::PosRect;
using Mirovan::RectExt;
using platform::SceneNode;
using platform::Vec2;
using NRE = Mirovan::NodeRectExtensions;

namespace {

// Sums and scalings of floats may differ in the last digits, so results are compared within a
// tolerance. Tests that expect exact values use EXPECT_EQ instead.
void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

void ExpectNear(const PosRect& actual, const PosRect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.w, expected.w, eps);
    EXPECT_NEAR(actual.h, expected.h, eps);
}

// Half the design size in both directions, which gives the canvas a scale of 0.5. At a scale of 1
// a helper that forgot to convert between pixels and canvas units would still pass.
platform::headless::HeadlessBackend::Options SmallScreen() {
    platform::headless::HeadlessBackend::Options o;
    o.screenWidth = 960;
    o.screenHeight = 540;
    return o;
}

// Loads the same small tree anew for each test, so a test may move nodes without affecting the
// next. Shelf lies in Room and Toy in Shelf, while Ball hangs directly under the canvas as the
// case with no container between.
class RoomScene : public ::testing::Test {
protected:
    void SetUp() override {
        // A 960 x 540 screen showing a 1920 x 1080 design canvas (scale 0.5) with nested containers.
        const auto issues = scene.LoadFixture("mirovan/helpers/room.json");
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        ASSERT_TRUE(issues.empty()) << issues.front().ToString();
        canvas = scene.Find("/Canvas");
        room = scene.Find("/Canvas/Room");
        shelf = scene.Find("/Canvas/Room/Shelf");
        toy = scene.Find("/Canvas/Room/Shelf/Toy");
        ball = scene.Find("/Canvas/Ball");
        // A failed assertion here keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(canvas && room && shelf && toy && ball);
        ASSERT_FLOAT_EQ(canvas->Rect().LocalScale().x, 0.5f);
    }

    // The screen size has to be given at construction, before SetUp loads the tree. The pointers
    // below refer to nodes found in this scene and do not own them.
    testing_support::TestScene scene{SmallScreen()};
    SceneNode* canvas = nullptr;
    SceneNode* room = nullptr;
    SceneNode* shelf = nullptr;
    SceneNode* toy = nullptr;
    SceneNode* ball = nullptr;
};

}  // namespace

TEST(RectExt, OverlapCountsTouchingEdges) {
    struct Case {
        PosRect other;
        bool overlaps;
    };
    // Two rectangles overlap when the distance between centres is at most half the sum of their
    // sizes, on both axes. For two boxes 100 wide the limit is 50 + 50 = 100, so 100 touches and
    // 100.5 does not.
    const PosRect box{0.f, 0.f, 100.f, 100.f};
    const Case cases[] = {
        {{100.f, 0.f, 100.f, 100.f}, true},                                            // right edges touch
        {{100.5f, 0.f, 100.f, 100.f}, false},                                          // half a unit apart
        {{-100.f, 0.f, 100.f, 100.f}, true},                                           // left edges touch
        {{-100.5f, 0.f, 100.f, 100.f}, false}, {{0.f, 100.f, 100.f, 100.f}, true},     // top edge touches
        {{0.f, 100.5f, 100.f, 100.f}, false},  {{0.f, -100.5f, 100.f, 100.f}, false},  // below
        {{100.f, 100.f, 100.f, 100.f}, true},                                          // corners touch
        {{10.f, 10.f, 10.f, 10.f}, true},                                              // inside
        {{0.f, 0.f, 1000.f, 1000.f}, true},                                            // around
        {{130.f, 0.f, 50.f, 400.f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectExt::Intersects(box, c.other), c.overlaps) << c.other.x << "," << c.other.y;
        // The answer must not depend on which rectangle comes first, so each row is also run the
        // other way round.
        EXPECT_EQ(RectExt::Intersects(c.other, box), c.overlaps)
            << "swapped " << c.other.x << "," << c.other.y;
    }
}

TEST(NodeRectExtensions, SetSizeResizesAroundThePivot) {
    struct Case {
        Vec2 pivot;
        Vec2 fixedCorner;  // the point of the rectangle (as a fraction of it) that must not move
    };
    const Case cases[] = {{{0.5f, 0.5f}, {0.5f, 0.5f}},
                          {{0.f, 0.f}, {0.f, 0.f}},
                          {{1.f, 1.f}, {1.f, 1.f}},
                          {{0.f, 1.f}, {0.f, 1.f}}};
    for (const auto& c : cases) {
        SceneNode parent("Parent");
        parent.Rect().SetSizeDelta({1000.f, 1000.f});
        SceneNode* node = parent.CreateChild("Node");
        node->Rect().SetPivot(c.pivot);
        node->Rect().SetAnchoredPosition({10.f, 10.f});
        node->Rect().SetSizeDelta({100.f, 50.f});
        // Corners 0 and 2 are diagonal opposites, so a fraction per axis reaches any point of the
        // rectangle: (0, 0) is the first, (1, 1) the other and (0.5, 0.5) the centre. The corners
        // are read anew on each call, so it can be used before and after the resize.
        auto pointAt = [&](Vec2 f) {
            const auto corners = node->Rect().WorldCorners();
            return Vec2::Lerp(corners[0], corners[2], f);
        };
        const Vec2 before = pointAt(c.fixedCorner);

        // Widening from 100 to 200 adds 50 on each side with a centred pivot, but puts all 100 on
        // the far side when the pivot is on an edge. The anchored position stays at (10, 10) in
        // each case.
        NRE::SetSize(node, Vec2{200.f, 50.f});

        ExpectNear(NRE::Size(node), {200.f, 50.f});
        ExpectNear(NRE::Pos(node), {10.f, 10.f});
        ExpectNear(pointAt(c.fixedCorner), before);
    }
}

TEST(NodeRectExtensions, SetSizeFormsKeepTheOtherSide) {
    SceneNode node("Node");
    node.Rect().SetSizeDelta({100.f, 50.f});
    // The steps build on each other. After width 80 and height 20, multiplying by 2.5 gives 200 x
    // 50, and dividing by 4 gives 50 x 12.5.
    NRE::SetWidth(&node, 80.f);
    ExpectNear(NRE::Size(&node), {80.f, 50.f});
    NRE::SetHeight(&node, 20.f);
    ExpectNear(NRE::Size(&node), {80.f, 20.f});
    NRE::MultiplySize(&node, 2.5f);
    ExpectNear(NRE::Size(&node), {200.f, 50.f});
    NRE::DivideSize(&node, 4.f);
    ExpectNear(NRE::Size(&node), {50.f, 12.5f});

    // With true only the size of the rectangle is used, and its 7 and 8 are left out. With false,
    // as below, they become the node's position as well.
    NRE::SetSize(&node, PosRect{7.f, 8.f, 30.f, 40.f}, true);
    ExpectNear(NRE::Pos(&node), {0.f, 0.f});
    ExpectNear(NRE::Size(&node), {30.f, 40.f});
    NRE::SetSize(&node, PosRect{7.f, 8.f, 60.f, 10.f}, false);
    ExpectNear(NRE::Pos(&node), {7.f, 8.f});
    ExpectNear(NRE::Size(&node), {60.f, 10.f});

    // Stretched anchors: the size still comes out as asked.
    SceneNode parent("Parent");
    parent.Rect().SetSizeDelta({400.f, 300.f});
    SceneNode* stretched = parent.CreateChild("Stretched");
    stretched->Rect().SetAnchorMin({0.f, 0.f});
    stretched->Rect().SetAnchorMax({1.f, 1.f});
    stretched->Rect().SetSizeDelta({0.f, 0.f});
    // With anchors on opposite corners the parent's 400 x 300 already counts towards the size. The
    // helper has to allow for that share; using 100 x 100 directly as the size delta would give
    // 500 x 400.
    NRE::SetSize(stretched, Vec2{100.f, 100.f});
    ExpectNear(NRE::Size(stretched), {100.f, 100.f});
}

TEST(NodeRectExtensions, SetMaxSizeShrinksOnlyLargerNodes) {
    struct Case {
        Vec2 size;
        float max;
        Vec2 expected;
    };
    // The longer side decides the factor and both sides are scaled by it, which keeps the
    // proportions: 200 x 100 with a limit of 50 gives 0.25 and so 50 x 25. A node at or below the
    // limit is not enlarged.
    const Case cases[] = {
        {{200.f, 100.f}, 50.f, {50.f, 25.f}}, {{100.f, 200.f}, 50.f, {25.f, 50.f}},
        {{40.f, 20.f}, 50.f, {40.f, 20.f}},   {{50.f, 50.f}, 50.f, {50.f, 50.f}},
        {{300.f, 300.f}, 60.f, {60.f, 60.f}},
    };
    for (const auto& c : cases) {
        SceneNode node("Node");
        node.Rect().SetSizeDelta(c.size);
        NRE::SetMaxSize(&node, c.max);
        ExpectNear(NRE::Size(&node), c.expected);
    }
}

TEST(NodeRectExtensions, RotationReadsWholeDegreesInOneTurn) {
    struct Case {
        float parent, own, expected;
    };
    // The result is the parent's angle plus the node's own, brought into one turn and rounded with
    // halves going to the even number. So 44.5 gives 44 but 45.5 gives 46, and 90 - 180 = -90
    // gives 270.
    const Case cases[] = {
        {0.f, -90.f, 270.f},
        {0.f, 44.5f, 44.f},
        {0.f, 45.5f, 46.f},
        {0.f, 360.f, 0.f},
        {0.f, 725.f, 5.f},
        {0.f, -0.4f, 0.f},
        {30.f, 15.f, 45.f},
        {90.f, -180.f, 270.f},
        // Just under a full turn rounds to 360, which is 0.
        {0.f, 359.7f, 0.f},
    };
    for (const auto& c : cases) {
        SceneNode parent("Parent");
        parent.Rect().SetZRotation(c.parent);
        SceneNode* node = parent.CreateChild("Node");
        node->Rect().SetZRotation(c.own);
        EXPECT_EQ(NRE::Rotation(node), c.expected) << c.parent << " + " << c.own;
    }
}

TEST(NodeRectExtensions, SetRotationSetsTheWorldAngle) {
    SceneNode parent("Parent");
    parent.Rect().SetZRotation(30.f);
    SceneNode* node = parent.CreateChild("Node");
    // The parent already turns the node by 30, so a world angle of 90 leaves 60 for the node
    // itself.
    NRE::SetRotation(node, 90.f);
    EXPECT_FLOAT_EQ(node->Rect().ZRotation(), 60.f);
    EXPECT_EQ(NRE::Rotation(node), 90.f);
    const float angle[] = {10.f};
    // In the array form the first entry is the angle. The Vec3 form below takes z and ignores the
    // 5 and 6.
    NRE::SetRotation(node, angle);
    EXPECT_EQ(NRE::Rotation(node), 10.f);
    NRE::SetRotation(node, platform::Vec3{5.f, 6.f, 180.f});
    EXPECT_EQ(NRE::Rotation(node), 180.f);
}

TEST(NodeRectExtensions, PositionScaleAndSizeAccessors) {
    SceneNode node("Node");
    NRE::SetPos(&node, Vec2{1.f, 2.f});
    // Setting one coordinate leaves the other alone. From (5, -3) the additions give x = 5 + 1 +
    // 10 = 16 and y = -3 + 1 + 0.5 = -1.5.
    NRE::SetX(&node, 5.f);
    EXPECT_EQ(NRE::Pos(&node), (Vec2{5.f, 2.f}));
    NRE::SetY(&node, -3.f);
    NRE::AddPos(&node, Vec2{1.f, 1.f});
    NRE::AddPosX(&node, 10.f);
    NRE::AddPosY(&node, 0.5f);
    EXPECT_EQ(NRE::X(&node), 16.f);
    EXPECT_EQ(NRE::Y(&node), -1.5f);
    const std::vector<float> list = {8.f, 9.f};
    NRE::SetPos(&node, list);
    EXPECT_EQ(NRE::Pos(&node), (Vec2{8.f, 9.f}));

    // A scale given as two numbers writes 0 to z, whereas SetDefaultScale restores all three to 1.
    // Code that reads the full scale will see that difference.
    NRE::SetScale(&node, Vec2{2.f, 3.f});
    EXPECT_EQ(node.Rect().LocalScale(), (platform::Vec3{2.f, 3.f, 0.f}));
    EXPECT_EQ(NRE::Scale(&node), (Vec2{2.f, 3.f}));
    const float half[] = {0.5f, 0.25f};
    NRE::SetScale(&node, half);
    EXPECT_EQ(NRE::Scale(&node), (Vec2{0.5f, 0.25f}));
    NRE::SetDefaultScale(&node);
    EXPECT_EQ(node.Rect().LocalScale(), (platform::Vec3{1.f, 1.f, 1.f}));

    node.Rect().SetSizeDelta({10.125f, 3.14159f});
    EXPECT_FLOAT_EQ(NRE::Width(&node), 10.125f);
    EXPECT_FLOAT_EQ(NRE::Height(&node), 3.14159f);
    // The flag asks for two decimals, so 10.125 reads 10.12. Width, Height and the form with false
    // return the unrounded size.
    EXPECT_FLOAT_EQ(NRE::Size(&node, true).x, 10.12f);
    EXPECT_FLOAT_EQ(NRE::Size(&node, true).y, 3.14f);
    EXPECT_FLOAT_EQ(NRE::Size(&node, false).x, 10.125f);

    NRE::SetPos(&node, Vec2{50.f, -50.f});
    // Each axis is limited by itself, so (50, -50) ends at the corner (10, -10). The anchor below
    // is the size times the factors: 10.125 x 0.5 = 5.0625.
    NRE::Clamp(&node, Vec2{-10.f, -10.f}, Vec2{10.f, 10.f});
    EXPECT_EQ(NRE::Pos(&node), (Vec2{10.f, -10.f}));
    EXPECT_EQ(NRE::AnchorFromSize(&node, Vec2{0.5f, -1.f}), (Vec2{5.0625f, -3.14159f}));
}

TEST(NodeRectExtensions, PivotAgainstOtherPerAxis) {
    struct Case {
        Vec2 a, b, expected;
    };
    // Each axis gives 1 when the first node has the larger coordinate and -1 otherwise. A tie
    // counts as -1, as x does in the last row, so the result is never 0.
    const Case cases[] = {{{1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}},
                          {{0.f, 0.f}, {1.f, 1.f}, {-1.f, -1.f}},
                          {{0.f, 5.f}, {0.f, 1.f}, {-1.f, 1.f}}};
    for (const auto& c : cases) {
        SceneNode a("A"), b("B");
        NRE::SetPos(&a, c.a);
        NRE::SetPos(&b, c.b);
        EXPECT_EQ(NRE::PivotAgainstOther(&a, &b), c.expected);
    }
}

TEST_F(RoomScene, RectAgainstRootAddsEveryContainerBelowTheRoot) {
    // The toy is at (5, 5) in the shelf, the shelf adds (20, -10) and the room (100, 50). That
    // makes (25, -5) seen from the room and (125, 45) seen from the root; the size is not changed
    // by the walk.
    ExpectNear(NRE::Rect(toy), {5.f, 5.f, 40.f, 30.f});
    ExpectNear(NRE::RectAgainstRoot(toy), {125.f, 45.f, 40.f, 30.f});
    // A child of the root is its own rectangle: the root's position (the screen centre) is never added.
    ExpectNear(NRE::RectAgainstRoot(ball), NRE::Rect(ball));
    ExpectNear(NRE::RectAgainstRoot(room), NRE::Rect(room));
    ExpectNear(NRE::RectAgainstOther(toy, room), {25.f, -5.f, 40.f, 30.f});
    ExpectNear(NRE::RectAgainstOther(toy, shelf), NRE::Rect(toy));
    // An "ancestor" that is not one: the walk still stops below the root.
    ExpectNear(NRE::RectAgainstOther(toy, ball), NRE::RectAgainstRoot(toy));
    // The offset is the containers' share without the node's own position: 20 + 100 = 120 and -10
    // + 50 = 40. A direct child of the root has no container in between, so its offset is zero.
    ExpectNear(NRE::OffsetToRoot(toy), {120.f, 40.f});
    ExpectNear(NRE::OffsetToRoot(room), {0.f, 0.f});
    ExpectNear(NRE::RectWithOffset(toy, shelf), {25.f, -5.f, 40.f, 30.f});
    ExpectNear(NRE::RectWithOffset(toy, toy), NRE::Rect(toy));
    // World rectangle: the world position (pixels) and the own size.
    ExpectNear(NRE::RectWorldPos(ball), {480.f - 150.f, 270.f + 100.f, 100.f, 100.f});
}

TEST_F(RoomScene, IntersectsComparesLocalRectangles) {
    // Toy (5, 5) and Ball (-300, 200) are far apart in their own parents' spaces.
    EXPECT_FALSE(NRE::Intersects(toy, ball));
    // With the toy's centre moved next to the ball: 40-wide and 100-wide touch at 70 apart.
    EXPECT_TRUE(NRE::Intersects(toy, ball, Vec2{-230.f, 200.f}));
    // The third argument takes the place of the toy's own position. The half widths add up to 20 +
    // 50 = 70, so at -229, 71 away from the ball's -300, they no longer touch.
    EXPECT_FALSE(NRE::Intersects(toy, ball, Vec2{-229.f, 200.f}));
}

TEST_F(RoomScene, ScreenPointsMapToRootSpaceUnderAScaledCanvas) {
    struct Case {
        Vec2 screen, root;
    };
    // Screen points count pixels from a corner, root positions count canvas units from the centre.
    // So half the screen is taken off and the rest divided by the scale: (720 - 480) / 0.5 = 480
    // and (405 - 270) / 0.5 = 270.
    const Case cases[] = {
        {{480.f, 270.f}, {0.f, 0.f}},     {{0.f, 0.f}, {-960.f, -540.f}},    {{960.f, 540.f}, {960.f, 540.f}},
        {{720.f, 405.f}, {480.f, 270.f}}, {{240.f, 540.f}, {-480.f, 540.f}},
    };
    for (const auto& c : cases) ExpectNear(NRE::ScreenToAnchoredPos(canvas, c.screen), c.root);
    NRE::SetFromScreenPos(ball, canvas, Vec2{720.f, 405.f});
    ExpectNear(NRE::Pos(ball), {480.f, 270.f});
    // The ball, a child of the root, is now drawn under that screen point.
    ExpectNear(ball->Rect().WorldPosition(), {720.f, 405.f});

    // Without a world, the screen is the canvas size times its scale.
    SceneNode detached("Canvas");
    // 1920 x 0.5 = 960 and 1080 x 0.5 = 540 give the same screen as the fixture, so the same table
    // applies.
    detached.Rect().SetSizeDelta({1920.f, 1080.f});
    detached.Rect().SetLocalScale({0.5f, 0.5f, 1.f});
    for (const auto& c : cases) ExpectNear(NRE::ScreenToAnchoredPos(&detached, c.screen), c.root);
}

TEST_F(RoomScene, ScaledPositionsFollowTheFinger) {
    // A movement in pixels is divided by the canvas scale of 0.5, so (10, -4) becomes (20, -8).
    // Added to the toy's (5, 5) that gives (25, -3).
    ExpectNear(NRE::GetScaledPos(toy, Vec2{10.f, -4.f}), {20.f, -8.f});
    // Taken before the move, because the check below compares the two world positions, not the
    // local ones.
    const Vec2 worldBefore = toy->Rect().WorldPosition();
    NRE::SetScaledPos(toy, Vec2{10.f, -4.f});
    ExpectNear(NRE::Pos(toy), {25.f, -3.f});
    // A finger movement of (10, -4) pixels moves the toy by that much on screen.
    ExpectNear(toy->Rect().WorldPosition() - worldBefore, {10.f, -4.f});
    // Half of the 1920 x 1080 canvas, in canvas units and not in pixels.
    ExpectNear(NRE::CenterRootPoint(toy), {960.f, 540.f});
    // Resting on the bottom of the screen: half canvas minus half the node's height.
    ExpectNear(NRE::AnchoredPosFromRoot(ball, Vec2{0.f, -1.f}, Vec2{0.f, 0.f}), {0.f, -490.f});
    // A factor of 1 puts the node's edge on the canvas edge: 960 - 50 = 910 across and 540 - 50 =
    // 490 up. The last argument is then added as an offset.
    ExpectNear(NRE::AnchoredPosFromRoot(ball, Vec2{1.f, 1.f}, Vec2{5.f, -5.f}), {5.f + 910.f, -5.f + 490.f});
}

TEST_F(RoomScene, OutOfScreenTests) {
    struct HeightCase {
        float y;
        float offsetY;
        bool out;
    };
    // Half canvas height 540; the ball is 100 high.
    const HeightCase heights[] = {
        {480.f, 0.f, false},   {490.f, 0.f, false}, {480.f, 20.f, true},   {-480.f, -10.f, false},
        {-495.f, -10.f, true}, {0.f, 0.f, false},   {-500.f, 20.f, false},
    };
    // The node's edge is its y plus the offset, plus or minus 50. At 490 the edge is exactly 540
    // and still in; 480 with an offset of 20 reaches 550 and is out.
    for (const auto& c : heights) {
        NRE::SetPos(ball, Vec2{0.f, c.y});
        EXPECT_EQ(NRE::IsOutOfHeight(ball, Vec2{0.f, c.offsetY}), c.out) << c.y << " " << c.offsetY;
    }
    // Only the node's own y counts: a toy in a container far above the screen is not out by height.
    NRE::SetPos(room, Vec2{0.f, 2000.f});
    // The room is at 2000, yet the toy's own y of 5 decides. The width test below differs, as it
    // adds up the containers.
    EXPECT_FALSE(NRE::IsOutOfHeight(toy, Vec2{0.f, 0.f}));

    struct WidthCase {
        float containerX, ownX;
        bool out;
    };
    // Half canvas width 960; the toy is 40 wide; the shelf adds 20. An edge exactly on the screen edge is in.
    const WidthCase widths[] = {{800.f, 100.f, false},
                                {800.f, 130.f, true},
                                {-800.f, -180.f, true},
                                {-800.f, -160.f, false},
                                {0.f, 0.f, false}};
    // Room, shelf and own x are added before the half width of 20. 800 + 20 + 130 + 20 = 970 is
    // past 960 and out, while -800 + 20 - 160 - 20 = -960 lies on the edge and is in.
    for (const auto& c : widths) {
        NRE::SetPos(room, Vec2{c.containerX, 0.f});
        NRE::SetPos(toy, Vec2{c.ownX, 0.f});
        EXPECT_EQ(NRE::IsOutOfWidth(toy), c.out) << c.containerX << " + " << c.ownX;
    }
}
