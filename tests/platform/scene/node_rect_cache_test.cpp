// Rectangles keep their derived values between reads: these tests change a rectangle, or the tree around
// it, after everything has been read once, and check that the next read sees the change.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

using namespace platform;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// Everything a reader can ask of a rectangle, for comparing two of them.
struct Seen {
    Vec2 size, rectMin, localPivot, worldPosition;
    std::array<Vec2, 4> corners;
    float worldZRotation;
    Vec3 lossyScale;

    static Seen Of(const NodeRect& r) {
        return {r.Size(),         r.RectMin(),        r.LocalPivotPoint(), r.WorldPosition(),
                r.WorldCorners(), r.WorldZRotation(), r.LossyScale()};
    }
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, Vec2 v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "size " << s.size << " pivot at " << s.localPivot << " world " << s.worldPosition
              << " corners " << s.corners[0] << " " << s.corners[2] << " rotation " << s.worldZRotation
              << " scale " << s.lossyScale.x;
}

// Root > Mid > Child > Grand, each placed differently (stretched anchors, an off-centre pivot, rotation
// and scale), so that any value up the chain reaches the grandchild.
struct Chain {
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>("Root");
    SceneNode* mid;
    SceneNode* child;
    SceneNode* grand;

    Chain() {
        root->Rect().SetAnchoredPosition({400.f, 300.f});
        root->Rect().SetSizeDelta({800.f, 600.f});
        mid = root->CreateChild("Mid");
        mid->Rect().SetAnchorMin({0.1f, 0.2f});
        mid->Rect().SetAnchorMax({0.9f, 0.6f});
        mid->Rect().SetSizeDelta({-20.f, 10.f});
        mid->Rect().SetPivot({0.25f, 0.75f});
        mid->Rect().SetZRotation(20.f);
        child = mid->CreateChild("Child");
        child->Rect().SetAnchorMin({0.f, 0.f});
        child->Rect().SetAnchorMax({1.f, 0.5f});
        child->Rect().SetAnchoredPosition({15.f, -5.f});
        child->Rect().SetLocalScale({1.5f, 0.75f, 1.f});
        grand = child->CreateChild("Grand");
        grand->Rect().SetAnchors({1.f, 1.f});
        grand->Rect().SetAnchoredPosition({-10.f, 4.f});
        grand->Rect().SetSizeDelta({30.f, 20.f});
        grand->Rect().SetZRotation(-35.f);
    }

    SceneNode* At(int level) const {
        SceneNode* nodes[] = {root.get(), mid, child, grand};
        return nodes[level];
    }
    void ReadAll() const {
        for (int i = 0; i < 4; ++i) (void)Seen::Of(At(i)->Rect());
    }
};

}  // namespace

// Every way of changing a rectangle, applied to each node above the grandchild after every rectangle has
// been read: the grandchild must see exactly what a chain changed before any read sees.
TEST(NodeRectCache, ChangeUpTheChainReachesTheGrandchild) {
    struct Case {
        std::string name;
        std::function<void(NodeRect&)> change;
        // A root has no parent rectangle, so its anchors place nothing.
        bool rootToo = true;
    };
    const Case cases[] = {
        {"anchor min",
         [](NodeRect& r) {
             r.SetAnchorMin({0.f, 0.1f});
         },
         false},
        {"anchor max",
         [](NodeRect& r) {
             r.SetAnchorMax({0.95f, 1.f});
         },
         false},
        {"anchors",
         [](NodeRect& r) {
             r.SetAnchors({0.3f, 0.7f});
         },
         false},
        {"pivot",
         [](NodeRect& r) {
             r.SetPivot({0.f, 1.f});
         }},
        {"anchored position",
         [](NodeRect& r) {
             r.SetAnchoredPosition({37.f, -12.f});
         }},
        {"size delta",
         [](NodeRect& r) {
             r.SetSizeDelta({120.f, 45.f});
         }},
        {"size",
         [](NodeRect& r) {
             r.SetSize({333.f, 222.f});
         }},
        {"offset min",
         [](NodeRect& r) {
             r.SetOffsetMin({-7.f, 9.f});
         }},
        {"offset max",
         [](NodeRect& r) {
             r.SetOffsetMax({11.f, -3.f});
         }},
        {"local scale",
         [](NodeRect& r) {
             r.SetLocalScale({2.f, 0.5f, 1.f});
         }},
        {"z rotation", [](NodeRect& r) { r.SetZRotation(65.f); }},
        {"world position",
         [](NodeRect& r) {
             r.SetWorldPosition({123.f, 456.f});
         }},
        {"world z rotation", [](NodeRect& r) { r.SetWorldZRotation(-50.f); }},
        {"world placement",
         [](NodeRect& r) {
             r.SetWorldPlacement({{50.f, 60.f}, 10.f, {3.f, 3.f, 1.f}});
         }},
        {"copy from",
         [](NodeRect& r) {
             SceneNode other("Other");
             other.Rect().SetAnchoredPosition({-40.f, 25.f});
             other.Rect().SetZRotation(12.f);
             r.CopyFrom(other.Rect());
         }},
    };
    for (const Case& c : cases) {
        for (int level : {0, 1, 2}) {
            if (level == 0 && !c.rootToo) continue;
            SCOPED_TRACE(c.name + " at level " + std::to_string(level));
            Chain warm;
            warm.ReadAll();
            const Seen before = Seen::Of(warm.grand->Rect());
            c.change(warm.At(level)->Rect());
            const Seen after = Seen::Of(warm.grand->Rect());

            Chain cold;
            c.change(cold.At(level)->Rect());
            EXPECT_EQ(after, Seen::Of(cold.grand->Rect()));
            EXPECT_NE(after, before) << "the change should move the grandchild";
        }
    }
}

TEST(NodeRectCache, ReparentingKeepsOrDropsTheWorldPlacementOfTheSubtree) {
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keep world" : "keep local");
        Chain chain;
        // Anchored at a point, the child keeps its size under any parent, so its subtree keeps its shape.
        chain.child->Rect().SetAnchors({0.5f, 0.5f});
        SceneNode* other = chain.root->CreateChild("Other");
        other->Rect().SetAnchoredPosition({-150.f, 80.f});
        other->Rect().SetZRotation(90.f);
        other->Rect().SetLocalScale({2.f, 2.f, 1.f});
        chain.ReadAll();
        (void)Seen::Of(other->Rect());
        const Seen grandBefore = Seen::Of(chain.grand->Rect());

        chain.child->SetParent(other, keepWorld);
        ASSERT_EQ(chain.child->Parent(), other);
        const Seen grandAfter = Seen::Of(chain.grand->Rect());
        if (keepWorld) {
            ExpectNear(grandAfter.worldPosition, grandBefore.worldPosition, 1e-2f);
            for (int i = 0; i < 4; ++i) ExpectNear(grandAfter.corners[i], grandBefore.corners[i], 1e-2f);
            EXPECT_NEAR(grandAfter.worldZRotation, grandBefore.worldZRotation, 1e-4f);
        } else {
            EXPECT_NE(grandAfter.worldPosition, grandBefore.worldPosition);
            EXPECT_NEAR(grandAfter.worldZRotation, grandBefore.worldZRotation - 20.f + 90.f, 1e-4f);
        }

        // The same local values under the same parent, never read before the move, land on the same spot.
        Chain fresh;
        SceneNode* freshOther = fresh.root->CreateChild("Other");
        freshOther->Rect().CopyFrom(other->Rect());
        fresh.child->Rect().CopyFrom(chain.child->Rect());
        ASSERT_EQ(fresh.child->Rect().AnchorMin(), (Vec2{0.5f, 0.5f}));
        freshOther->AddChild(fresh.child->Detach());
        EXPECT_EQ(Seen::Of(fresh.grand->Rect()), grandAfter);
    }
}

TEST(NodeRectCache, DetachingAndAttachingAReadSubtree) {
    Chain chain;
    chain.ReadAll();
    const Vec2 childLocal = chain.child->Rect().LocalPivotPoint();

    // Taken out, the child is a root: its anchors collapse onto the origin and nothing above moves it.
    std::unique_ptr<SceneNode> taken = chain.child->Detach();
    ASSERT_EQ(taken.get(), chain.child);
    EXPECT_EQ(taken->Rect().LocalPivotPoint(), taken->Rect().AnchoredPosition());
    EXPECT_NE(taken->Rect().LocalPivotPoint(), childLocal);
    ExpectNear(taken->Rect().WorldPosition(), {15.f, -5.f});
    const Seen grandAlone = Seen::Of(chain.grand->Rect());

    // Put back with its local values: everything below follows the new parent at once.
    chain.mid->AddChild(std::move(taken));
    EXPECT_EQ(chain.child->Rect().LocalPivotPoint(), childLocal);
    Chain cold;
    EXPECT_EQ(Seen::Of(chain.grand->Rect()), Seen::Of(cold.grand->Rect()));
    EXPECT_NE(Seen::Of(chain.grand->Rect()), grandAlone);
}

TEST(NodeRectCache, SiblingOrderDoesNotMoveRectanglesButANewParentDoes) {
    auto root = std::make_unique<SceneNode>("Root");
    SceneNode* a = root->CreateChild("A");
    a->Rect().SetAnchoredPosition({100.f, 0.f});
    SceneNode* b = root->CreateChild("B");
    b->Rect().SetAnchoredPosition({0.f, 200.f});
    SceneNode* item = a->CreateChild("Item");
    item->Rect().SetAnchoredPosition({5.f, 6.f});
    const auto corners = item->Rect().WorldCorners();

    a->SetAsLastSibling();
    ASSERT_EQ(root->Child(1), a);
    EXPECT_EQ(item->Rect().WorldCorners(), corners);
    ExpectNear(item->Rect().WorldPosition(), {105.f, 6.f});

    item->SetParent(b, false);
    ExpectNear(item->Rect().WorldPosition(), {5.f, 206.f});
    ExpectNear(item->Rect().WorldCorners()[0], {-45.f, 156.f});
}

TEST(NodeRectCache, RootScalerChangesReachTheCanvasContent) {
    World world;
    auto canvas = std::make_unique<SceneNode>("Canvas");
    auto* scaler = canvas->AddComponent<ScreenScaler>();
    scaler->referenceResolution = {1920.f, 1080.f};
    scaler->match = 0.f;
    SceneNode* panel = canvas->CreateChild("Panel");
    panel->Rect().SetAnchorMin({0.f, 0.f});
    panel->Rect().SetAnchorMax({1.f, 1.f});
    panel->Rect().SetSizeDelta({0.f, 0.f});
    SceneNode* item = panel->CreateChild("Item");
    item->Rect().SetAnchors({1.f, 1.f});
    item->Rect().SetAnchoredPosition({-100.f, -50.f});
    world.SetScreenSize(960, 540);
    world.AddRoot(std::move(canvas));

    // Scale 0.5: the top-right corner of the screen less (100, 50) design units.
    ExpectNear(item->Rect().WorldPosition(), {910.f, 515.f});
    // The frame re-places the root with the same values: nothing moves.
    world.Frame(1.f / 60.f);
    ExpectNear(item->Rect().WorldPosition(), {910.f, 515.f});

    world.SetScreenSize(1920, 1080);
    ExpectNear(item->Rect().WorldPosition(), {1820.f, 1030.f});
    ExpectNear(panel->Rect().WorldCorners()[2], {1920.f, 1080.f});

    // A new reference resolution takes effect with the next frame's re-placement.
    scaler->referenceResolution = {960.f, 540.f};
    world.Frame(1.f / 60.f);
    ExpectNear(item->Rect().WorldPosition(), {1720.f, 980.f});
    EXPECT_FLOAT_EQ(item->Rect().LossyScale().x, 2.f);
}

// A layout that re-derived its parents on every read would not finish this; the exact sums show that
// nothing up the chain was lost on the way down.
TEST(NodeRectCache, ThousandDeepChainPlacesItsLeaf) {
    constexpr int kDepth = 1000;
    auto root = std::make_unique<SceneNode>("N0");
    SceneNode* leaf = root.get();
    // Integral offsets: every partial sum is exact in float.
    Vec2 expected{};
    std::vector<SceneNode*> chain;
    for (int i = 0; i < kDepth; ++i) {
        if (i > 0) leaf = leaf->CreateChild("N" + std::to_string(i));
        const Vec2 offset{static_cast<float>(i % 7), static_cast<float>(i % 3) - 1.f};
        leaf->Rect().SetAnchoredPosition(offset);
        expected += offset;
        chain.push_back(leaf);
    }
    EXPECT_EQ(leaf->Rect().WorldPosition(), expected);
    // Reading every node from the leaf up costs the same as one walk down.
    Vec2 partial = expected;
    for (int i = kDepth - 1; i >= 0; --i) {
        ASSERT_EQ(chain[i]->Rect().WorldPosition(), partial) << "depth " << i;
        partial -= chain[i]->Rect().AnchoredPosition();
    }

    // A change at the top reaches the leaf, as does a turn half way down.
    expected += Vec2{1000.f, 2000.f} - root->Rect().AnchoredPosition();
    root->Rect().SetAnchoredPosition({1000.f, 2000.f});
    EXPECT_EQ(leaf->Rect().WorldPosition(), expected);
    chain[kDepth / 2]->Rect().SetZRotation(180.f);
    const Vec2 pivot = chain[kDepth / 2]->Rect().WorldPosition();
    const Vec2 turned = leaf->Rect().WorldPosition();
    ExpectNear(turned, pivot - (expected - pivot), 1e-2f);
    EXPECT_NEAR(leaf->Rect().WorldZRotation(), 180.f, 1e-4f);
}
