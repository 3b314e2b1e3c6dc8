/*
 * Checks the layout arithmetic of scene rectangles and of the screen scaler against values worked
 * out by hand. The rectangle tests build a small tree, set anchors, pivots, offsets, scales or
 * rotations, and compare the derived sizes, local points and world points. Later ones move nodes
 * between parents, reorder siblings and count the calls a move watcher gets. The root of a tree is
 * held by its test, while children are used through raw pointers that stay valid only as long as
 * that root lives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

using namespace platform;

namespace {

// The tolerance is absolute and applies to each axis on its own. Both checks are non-fatal, so a
// failure reports x and y together and the test goes on.
void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// Parent 200x100 at screen (400, 300), pivot centred, no parent of its own.
std::unique_ptr<SceneNode> MakeParent() {
    // With nothing above it, the anchored position is also the world position, so this rectangle
    // spans 300..500 by 250..350 on screen. The expected world corners below build on that.
    auto p = std::make_unique<SceneNode>("P");
    p->Rect().SetAnchoredPosition({400.f, 300.f});
    p->Rect().SetSizeDelta({200.f, 100.f});
    return p;
}

}  // namespace

TEST(NodeRect, StretchedAnchorsSpanTheParent) {
    auto p = MakeParent();
    SceneNode* c = p->CreateChild("C");
    c->Rect().SetAnchorMin({0.f, 0.f});
    c->Rect().SetAnchorMax({1.f, 1.f});
    // With anchors spread over the parent, the size delta is added to the parent's size, so
    // negative values shrink the child: 200 - 20 = 180 and 100 - 10 = 90.
    c->Rect().SetSizeDelta({-20.f, -10.f});
    ExpectNear(c->Rect().Size(), {180.f, 90.f});
    // Centred pivot: the pivot lies in the middle of the parent.
    ExpectNear(c->Rect().LocalPivotPoint(), {0.f, 0.f});
    // Offsets are measured from the anchor corners to the child's own corners. The child spans
    // -90..90 by -45..45 inside a parent of -100..100 by -50..50, hence 10 and 5 inwards at the
    // minimum, and the same negated at the maximum.
    ExpectNear(c->Rect().OffsetMin(), {10.f, 5.f});
    ExpectNear(c->Rect().OffsetMax(), {-10.f, -5.f});
}

TEST(NodeRect, CornerAnchorAndPivot) {
    auto p = MakeParent();
    SceneNode* c = p->CreateChild("C");
    // Both anchors land on one point, so the size delta alone gives the size.
    c->Rect().SetAnchors({0.f, 1.f});  // top-left corner of the parent
    c->Rect().SetPivot({0.f, 1.f});
    c->Rect().SetAnchoredPosition({5.f, -5.f});
    c->Rect().SetSizeDelta({40.f, 20.f});
    // Parent rect: min (-100, -50), so the top-left corner is (-100, 50).
    ExpectNear(c->Rect().LocalPivotPoint(), {-95.f, 45.f});
    // The pivot stands at (400 - 95, 300 + 45) = (305, 345) in the world. As it is the child's
    // top-left corner, the rectangle reaches 40 to the right and 20 down from there.
    const auto corners = c->Rect().WorldCorners();
    ExpectNear(corners[0], {305.f, 325.f});  // bottom-left
    ExpectNear(corners[2], {345.f, 345.f});  // top-right
}

TEST(NodeRect, SettingOffsetsMovesSizeAndPosition) {
    auto p = MakeParent();
    SceneNode* c = p->CreateChild("C");
    c->Rect().SetSizeDelta({50.f, 50.f});
    // Offsets before this are (-25, -25) and (25, 25). Each setter moves one corner and must leave
    // the other where it is, so size and position both change: the final corners (-10, -20) and
    // (30, 20) give a size of 40x40 around (10, 0).
    c->Rect().SetOffsetMin({-10.f, -20.f});
    c->Rect().SetOffsetMax({30.f, 20.f});
    ExpectNear(c->Rect().SizeDelta(), {40.f, 40.f});
    ExpectNear(c->Rect().AnchoredPosition(), {10.f, 0.f});
}

TEST(NodeRect, WorldPositionAndCornersUnderScaledRotatedParent) {
    auto p = MakeParent();
    p->Rect().SetLocalScale({2.f, 2.f, 1.f});
    p->Rect().SetZRotation(90.f);
    SceneNode* c = p->CreateChild("C");
    c->Rect().SetAnchoredPosition({10.f, 0.f});
    c->Rect().SetSizeDelta({20.f, 10.f});
    // (10, 0) scaled by 2 is (20, 0), rotated by 90 degrees is (0, 20), then moved to (400, 300).
    ExpectNear(c->Rect().WorldPosition(), {400.f, 320.f});
    // Corner indices follow the rectangle's own axes, not the screen's. After the quarter turn,
    // corner 0 lies to the right of corner 2.
    const auto corners = c->Rect().WorldCorners();
    // Own rect min (-10, -5) -> local (0, -5) -> scaled (0, -10) -> rotated (10, 0) -> (410, 320).
    ExpectNear(corners[0], {410.f, 300.f});
    // Own rect max (10, 5) -> local (20, 5) -> scaled (40, 10) -> rotated (-10, 40) -> (390, 340).
    ExpectNear(corners[2], {390.f, 340.f});
    // The child sets no rotation or scale itself, so both values come from the parent alone.
    EXPECT_FLOAT_EQ(c->Rect().WorldZRotation(), 90.f);
    EXPECT_FLOAT_EQ(c->Rect().LossyScale().x, 2.f);
}

TEST(NodeRect, ReparentKeepingWorldPlacement) {
    auto root = std::make_unique<SceneNode>("Root");
    root->Rect().SetSizeDelta({1000.f, 1000.f});
    SceneNode* a = root->CreateChild("A");
    a->Rect().SetAnchoredPosition({100.f, 50.f});
    a->Rect().SetZRotation(30.f);
    a->Rect().SetLocalScale({2.f, 2.f, 1.f});
    SceneNode* b = root->CreateChild("B");
    b->Rect().SetAnchoredPosition({-200.f, 0.f});
    b->Rect().SetZRotation(-90.f);
    b->Rect().SetLocalScale({0.5f, 0.5f, 1.f});
    SceneNode* item = a->CreateChild("Item");
    item->Rect().SetAnchoredPosition({10.f, 0.f});
    item->Rect().SetZRotation(15.f);

    // Read this before the node moves, since it is the reference the new placement is held
    // against.
    const Vec2 before = item->Rect().WorldPosition();
    item->SetParent(b, true);
    ASSERT_EQ(item->Parent(), b);
    ExpectNear(item->Rect().WorldPosition(), before);
    // The world rotation is A's 30 plus the item's own 15, and the world scale is A's 2 times the
    // item's 1. Both must outlast the move to B.
    EXPECT_NEAR(item->Rect().WorldZRotation(), 45.f, 1e-4f);
    EXPECT_NEAR(item->Rect().LossyScale().x, 2.f, 1e-5f);
    // Under B: rotation 45 - (-90) = 135, scale 2 / 0.5 = 4.
    EXPECT_NEAR(item->Rect().ZRotation(), 135.f, 1e-4f);
    EXPECT_NEAR(item->Rect().LocalScale().x, 4.f, 1e-5f);
    // World before: A at (100, 50), item (10, 0) scaled 2 -> (20, 0) rotated 30 -> (17.3205, 10) -> (117.32,
    // 60).
    ExpectNear(before, {117.3205f, 60.f});
    // Into B's space: (117.32 + 200, 60) rotated by +90 -> (-60, 317.32), divided by 0.5 -> (-120, 634.64).
    ExpectNear(item->Rect().AnchoredPosition(), {-120.f, 634.641f}, 2e-3f);
}

TEST(NodeRect, ReparentKeepingLocalValues) {
    auto root = std::make_unique<SceneNode>("Root");
    SceneNode* a = root->CreateChild("A");
    a->Rect().SetAnchoredPosition({100.f, 0.f});
    SceneNode* b = root->CreateChild("B");
    SceneNode* item = a->CreateChild("Item");
    item->Rect().SetAnchoredPosition({5.f, 6.f});
    // Without keeping the world placement, the stored numbers stay and the item jumps on screen:
    // from (105, 6) under A to (5, 6) under B, which stands at the origin.
    item->SetParent(b, false);
    ExpectNear(item->Rect().AnchoredPosition(), {5.f, 6.f});
    EXPECT_EQ(b->ChildCount(), 1u);
    EXPECT_EQ(a->ChildCount(), 0u);
}

TEST(NodeRect, SiblingOrder) {
    auto root = std::make_unique<SceneNode>("Root");
    SceneNode* a = root->CreateChild("A");
    SceneNode* b = root->CreateChild("B");
    SceneNode* c = root->CreateChild("C");
    // The order goes from A, B, C to C, A, B here, and to C, B, A once A is sent last.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1);
}

// Whatever changes where a rectangle stands tells its watcher, once per change; writing the same position
// again, or changing anything else, does not; a copy of the rectangle has no watcher.
TEST(NodeRect, AMoveWatcherIsToldOfRealMovesOnly) {
    struct Counter : IRectMoveWatcher {
        int moves = 0;
        void RectMoved() override { ++moves; }
    } counter;
    // Declared after the counter, the tree is destroyed before it, so the watcher pointer held by
    // a node never outlives its target.
    auto p = MakeParent();
    SceneNode* c = p->CreateChild("C");
    SceneNode* other = p->CreateChild("Other");
    other->Rect().SetAnchoredPosition({-50.f, 20.f});
    c->Rect().SetMoveWatcher(&counter);
    struct Step {
        const char* what;
        std::function<void()> act;
        int moves;
    };
    // The steps build on one another and must keep their order: the second repeats the position
    // set by the first. The counts follow the anchored position, so a new parent with the same
    // local values counts 0 even though the place on screen changes.
    const std::vector<Step> steps = {
        {"a move",
         [&] {
             c->Rect().SetAnchoredPosition({10.f, 5.f});
         },
         1},
        {"the same position again",
         [&] {
             c->Rect().SetAnchoredPosition({10.f, 5.f});
         },
         0},
        {"size, scale and rotation",
         [&] {
             c->Rect().SetSizeDelta({30.f, 30.f});
             c->Rect().SetLocalScale({2.f, 2.f, 1.f});
             c->Rect().SetZRotation(15.f);
         },
         0},
        {"a world position",
         [&] {
             // In the unscaled parent at (400, 300) this becomes the anchored position (20, 30),
             // which differs from (10, 5) and therefore counts.
             c->Rect().SetWorldPosition({420.f, 330.f});
         },
         1},
        {"an offset",
         [&] {
             // The 30x30 rectangle around (20, 30) has its maximum corner at (35, 45). Pulling the
             // minimum to (-40, -40) shifts the centre to (-2.5, 2.5), so a resize by offset is a
             // move too.
             c->Rect().SetOffsetMin({-40.f, -40.f});
         },
         1},
        {"a new parent, keeping the world placement", [&] { c->SetParent(other, true); }, 1},
        {"a new parent, keeping the local values", [&] { c->SetParent(p.get(), false); }, 0},
        {"another rectangle's values copied in", [&] { c->Rect().CopyFrom(other->Rect()); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        counter.moves = 0;
        step.act();
        EXPECT_EQ(counter.moves, step.moves);
    }
    SceneNode* copy = p->CreateChild("Copy");
    // The source still has its watcher at this point, so a null here shows that copying leaves the
    // watcher behind.
    copy->Rect().CopyFrom(c->Rect());
    EXPECT_EQ(copy->Rect().MoveWatcher(), nullptr);
    counter.moves = 0;
    c->Rect().SetMoveWatcher(nullptr);
    // The last step left this node at (-50, 20), so this is a real move that would have counted
    // with the watcher still set.
    c->Rect().SetAnchoredPosition({0.f, 0.f});
    EXPECT_EQ(counter.moves, 0);
}

TEST(ScreenScaler, ScaleModes) {
    struct Case {
        ScaleMode mode;
        float match;
        int w, h;
        float expected;
    };
    // The ratios are screen over reference: 960 / 1920 = 0.5 in width, and 1 or 2 in height for
    // 1080 or 2160. A match of 0 takes the width's ratio and 1 the height's; Expand takes the
    // smaller ratio and Shrink the larger.
    const Case cases[] = {
        {ScaleMode::MatchWidthOrHeight, 0.f, 960, 1080, 0.5f},
        {ScaleMode::MatchWidthOrHeight, 1.f, 960, 1080, 1.f},
        // 2^lerp(log2 0.5, log2 2, 0.5) = 2^0 = 1.
        {ScaleMode::MatchWidthOrHeight, 0.5f, 960, 2160, 1.f},
        {ScaleMode::Expand, 0.f, 960, 2160, 0.5f},
        {ScaleMode::Shrink, 0.f, 960, 2160, 2.f},
    };
    for (const auto& c : cases) {
        ScreenScaler s;
        s.referenceResolution = {1920.f, 1080.f};
        s.scaleMode = c.mode;
        s.match = c.match;
        EXPECT_NEAR(s.ScaleFactor(c.w, c.h), c.expected, 1e-5f) << static_cast<int>(c.mode) << " " << c.match;
    }
}

TEST(ScreenScaler, RootCanvasCentredAndSized) {
    SceneNode canvas("Canvas");
    auto* s = canvas.AddComponent<ScreenScaler>();
    s->referenceResolution = {1920.f, 1080.f};
    s->match = 0.f;
    // The scale is 960 / 1920 = 0.5. The canvas sits at half the screen size, and its own size is
    // the screen divided by the scale, 960 / 0.5 by 540 / 0.5.
    s->Apply(960, 540);
    ExpectNear(canvas.Rect().AnchoredPosition(), {480.f, 270.f});
    EXPECT_FLOAT_EQ(canvas.Rect().LocalScale().x, 0.5f);
    ExpectNear(canvas.Rect().Size(), {1920.f, 1080.f});
    SceneNode* child = canvas.CreateChild("C");
    child->Rect().SetAnchoredPosition({100.f, 0.f});
    // Design units times the scale are pixels, from the screen centre.
    ExpectNear(child->Rect().WorldPosition(), {530.f, 270.f});
}
