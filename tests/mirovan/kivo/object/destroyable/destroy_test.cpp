#include <gtest/gtest.h>

#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/controllers/destruction_controller.h"
#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "mirovan/kivo/object/destroyable/kvo_destroyer.h"
#include "mirovan/kivo/object/destroyable/kvo_respawnable.h"

using namespace Mirovan::Kivo;
using Mirovan::NodeRectExtensions;
using motion_testing::EventListener;
using motion_testing::MotionScene;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { motion_testing::RegisterMotionTestComponents(); }

    // Found by id: the toy's node moves between parents.
    static KvoObject* ToyObject(MotionScene& s) { return s.Controller()->GetObjectById("Toy"); }
    static platform::SceneNode* Toy(MotionScene& s) { return ToyObject(s)->Node(); }
    static EventListener* Ear(MotionScene& s) { return s.Comp<EventListener>("/Canvas/Main/Ear"); }
    // Carries the toy onto the bin, at (320, -60), as a drag would, and lets go.
    static void DropOnBin(MotionScene& s) {
        platform::SceneNode* toy = Toy(s);
        toy->SetParent(s.Find("/Canvas/Main"), true);
        ToyObject(s)->SetParent(nullptr);
        NodeRectExtensions::SetPos(toy, {320.f, -60.f});
        NodeRectExtensions::SetRotation(toy, 0.f);
        s.Drop(ToyObject(s));
    }
    // The collision event the toy's trigger sends, made by hand.
    static CollisionSenderEv SwallowEvent(MotionScene& s, const std::string& dropped = "/Canvas/Main/Toy") {
        OnCollideData data;
        data.m_collider = s.Comp<KvoCollider>(dropped);
        data.m_otherCollider = s.Comp<KvoCollider>("/Canvas/Main/Bin");
        return CollisionSenderEv(BaseSenderEv("toy", "swallow"), data);
    }
};

}  // namespace

// Timelines below follow the tween engine's frames: a step's first frame only ends its delay, and a
// step is reported over in the frame after the one that reached its end.

TEST_F(DestroyTest, DroppedToyIsPulledIntoTheBinAndShrinksToNothingInPointThreeSeconds) {
    MotionScene s("destroyable/bin.json");
    DropOnBin(s);
    platform::SceneNode* bin = s.Find("/Canvas/Main/Bin");
    // The collision fires in the next update: the toy goes into the bin, keeping its place on screen.
    s.Step(1, 0.15f);
    KvoObject* toy = ToyObject(s);
    ASSERT_EQ(Toy(s)->Parent(), bin);
    EXPECT_TRUE(toy->IsInAction);
    EXPECT_EQ(NodeRectExtensions::Pos(Toy(s)), (platform::Vec2{20.f, 40.f}));
    // Halfway (InOutQuad at one half is one half) towards (0, -50), a quarter of the bin's height down.
    s.Step(1, 0.15f);
    EXPECT_NEAR(NodeRectExtensions::X(Toy(s)), 10.f, 1e-3f);
    EXPECT_NEAR(NodeRectExtensions::Y(Toy(s)), -5.f, 1e-3f);
    EXPECT_NEAR(NodeRectExtensions::Scale(Toy(s)).x, 0.5f, 1e-4f);
    s.Step(1, 0.15f);
    EXPECT_EQ(NodeRectExtensions::Pos(Toy(s)), (platform::Vec2{0.f, -50.f}));
    EXPECT_EQ(NodeRectExtensions::Scale(Toy(s)), (platform::Vec2{0.f, 0.f}));
    EXPECT_FALSE(toy->IsDestroyed);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 0);

    s.Step(1, 0.15f);
    EXPECT_TRUE(toy->IsDestroyed);
    EXPECT_FALSE(toy->IsInAction);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 1);
    // Without a respawnable it stays destroyed inside the bin.
    s.Step(10, 0.15f);
    EXPECT_TRUE(toy->IsDestroyed);
    EXPECT_EQ(Toy(s)->Parent(), bin);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 1);
}

TEST_F(DestroyTest, OwnTweensReplaceThePullAndShrinkAndTheEventFollowsTheirEnd) {
    MotionScene s("destroyable/bin_with_vanish_tween.json");
    s.Comp<KvoDestroyer>("/Canvas/Main/Bin")->m_destroyEvs[0].m_destroyTweenId = "tw_vanish";
    DropOnBin(s);
    const platform::Vec2 world = Toy(s)->Rect().WorldPosition();
    // The default swallow would be over after three frames of a quarter second; this one takes five.
    s.Step(4, 0.25f);
    KvoObject* toy = ToyObject(s);
    ASSERT_EQ(Toy(s)->Parent(), s.Find("/Canvas/Main/Bin"));
    EXPECT_TRUE(toy->IsInAction);
    EXPECT_FALSE(toy->IsDestroyed);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 0);
    // Only the toy's own tween played: no pull, no shrink to nothing.
    EXPECT_NEAR(NodeRectExtensions::Scale(Toy(s)).x, 0.5f, 1e-4f);
    EXPECT_NEAR(Toy(s)->Rect().WorldPosition().x, world.x, 1e-3f);
    EXPECT_NEAR(Toy(s)->Rect().WorldPosition().y, world.y, 1e-3f);
    s.Step(1, 0.25f);
    EXPECT_TRUE(toy->IsDestroyed);
    EXPECT_FALSE(toy->IsInAction);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 1);
}

TEST_F(DestroyTest, InactiveDestroyerAndOtherEventsLeaveTheToyAlone) {
    MotionScene s("destroyable/bin_inactive.json");
    DropOnBin(s);
    s.Step(5, 0.15f);
    EXPECT_EQ(Toy(s)->Parent(), s.Find("/Canvas/Main"));
    EXPECT_FALSE(ToyObject(s)->IsInAction);
    EXPECT_FALSE(ToyObject(s)->IsDestroyed);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 0);

    // Active again: an event that is not a collision event, even with the matching ids, is skipped.
    auto* destroyer = s.Comp<KvoDestroyer>("/Canvas/Main/Bin");
    destroyer->SetIsActive(true);
    EXPECT_FALSE(destroyer->OnReceiveEvent(BaseSenderEv("toy", "swallow"), EventScope::Internal));
    EXPECT_TRUE(destroyer->OnReceiveEvent(SwallowEvent(s), EventScope::Internal));
}

TEST_F(DestroyTest, OneSwallowPerObjectAndNeverItself) {
    platform::LogCapture log;
    MotionScene s("destroyable/bin.json");
    auto* destroyer = s.Comp<KvoDestroyer>("/Canvas/Main/Bin");
    const CollisionSenderEv ev = SwallowEvent(s);
    EXPECT_TRUE(destroyer->OnReceiveEvent(ev, EventScope::Internal));
    // The same collision delivered again (it reaches the other side twice) is not a second swallow.
    EXPECT_FALSE(destroyer->OnReceiveEvent(ev, EventScope::Internal));
    EXPECT_EQ(destroyer->SwallowCount(), 1u);
    // A collision that names the bin itself as the dropped object swallows nothing.
    EXPECT_FALSE(destroyer->OnReceiveEvent(SwallowEvent(s, "/Canvas/Main/Bin"), EventScope::Internal));
    s.Step(5, 0.15f);
    EXPECT_EQ(Ear(s)->Count("bin:destroyed"), 1);
    EXPECT_EQ(destroyer->SwallowCount(), 0u);
    EXPECT_EQ(s.Find("/Canvas/Main/Bin")->Parent(), s.Find("/Canvas/Main"));
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(DestroyTest, RespawnableWaitsItsTimeThenGrowsBackWithABounceWhereItStarted) {
    MotionScene s("destroyable/bin_with_respawnable.json");
    platform::SceneNode* main = s.Find("/Canvas/Main");
    DropOnBin(s);
    // Swallowed in three frames of a quarter second.
    s.Step(3, 0.25f);
    KvoObject* toy = ToyObject(s);
    ASSERT_TRUE(toy->IsDestroyed);
    ASSERT_EQ(Toy(s)->Parent(), s.Find("/Canvas/Main/Bin"));
    // The next frame resets it: back at its starting place and rotation, at scale 0, still destroyed.
    s.Step(1, 0.25f);
    ASSERT_EQ(Toy(s)->Parent(), main);
    EXPECT_EQ(NodeRectExtensions::Pos(Toy(s)), (platform::Vec2{-300.f, 100.f}));
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(Toy(s)), 30.f);
    EXPECT_EQ(NodeRectExtensions::Scale(Toy(s)), (platform::Vec2{0.f, 0.f}));
    EXPECT_TRUE(toy->IsDestroyed);
    EXPECT_TRUE(s.Comp<KvoRespawnable>("/Canvas/Main/Toy")->HasRespawned());
    // Put behind the others so the report at the end can be seen re-sorting it.
    Toy(s)->SetAsFirstSibling();
    // Invisible through the 1.5 s wait (and the frame that ends it).
    for (int i = 0; i < 7; ++i) {
        s.Step(1, 0.25f);
        EXPECT_EQ(NodeRectExtensions::Scale(Toy(s)).x, 0.f) << "frame " << i + 1 << " of the wait";
    }
    // Grows over 0.5 s with OutBounce (0.765625 halfway) and is then whole and back in play.
    s.Step(1, 0.25f);
    EXPECT_NEAR(NodeRectExtensions::Scale(Toy(s)).x, 0.765625f, 1e-4f);
    s.Step(1, 0.25f);
    EXPECT_EQ(NodeRectExtensions::Scale(Toy(s)), (platform::Vec2{1.f, 1.f}));
    EXPECT_TRUE(toy->IsDestroyed);
    EXPECT_EQ(Toy(s)->SiblingIndex(), 0);
    s.Step(1, 0.25f);
    EXPECT_FALSE(toy->IsDestroyed);
    EXPECT_FALSE(s.Comp<KvoRespawnable>("/Canvas/Main/Toy")->HasRespawned());
    // The report reached the layer controller, which brought the lowest object to the front.
    EXPECT_EQ(main->Children().back().get(), Toy(s));
}

TEST_F(DestroyTest, RespawnPositionAndTweenAreUsedWhenConfigured) {
    MotionScene s("destroyable/bin_with_respawn_place.json");
    DropOnBin(s);
    s.Step(3, 0.25f);
    ASSERT_TRUE(ToyObject(s)->IsDestroyed);
    // Reset at the configured place; the toy's own tween starts with it and lifts it by 20.
    s.Step(1, 0.25f);
    EXPECT_EQ(Toy(s)->Parent(), s.Find("/Canvas/Main"));
    EXPECT_EQ(NodeRectExtensions::Pos(Toy(s)), (platform::Vec2{50.f, 60.f}));
    s.Step(1, 0.25f);
    EXPECT_NEAR(NodeRectExtensions::Y(Toy(s)), 80.f, 1e-3f);
    // 0.75 s of waiting, then 0.25 s of growth.
    s.Step(4, 0.25f);
    EXPECT_EQ(NodeRectExtensions::Scale(Toy(s)), (platform::Vec2{1.f, 1.f}));
    EXPECT_TRUE(ToyObject(s)->IsDestroyed);
    s.Step(1, 0.25f);
    EXPECT_FALSE(ToyObject(s)->IsDestroyed);
}

TEST_F(DestroyTest, ToyThatStartedOnAShelfReturnsUnderTheShelfWithItsParentObject) {
    MotionScene s("destroyable/shelf_and_bin.json");
    platform::SceneNode* shelf = s.Find("/Canvas/Main/Shelf");
    platform::SceneNode* toyNode = s.Find("/Canvas/Main/Shelf/Toy");
    KvoObject* toy = toyNode->GetComponent<KvoObject>();
    ASSERT_EQ(toy->Parent(), shelf->GetComponent<KvoObject>());
    // Lifted off the shelf and dropped onto the bin.
    toyNode->SetParent(s.Find("/Canvas/Main"), true);
    toy->SetParent(nullptr);
    NodeRectExtensions::SetPos(toyNode, {320.f, -60.f});
    s.Drop(toy);
    for (int i = 0; i < 20 && !toy->IsDestroyed; ++i) s.Step(1, 0.1f);
    ASSERT_TRUE(toy->IsDestroyed);
    for (int i = 0; i < 20 && toy->IsDestroyed; ++i) s.Step(1, 0.1f);
    ASSERT_FALSE(toy->IsDestroyed);
    EXPECT_EQ(toyNode->Parent(), shelf);
    EXPECT_EQ(toy->Parent(), shelf->GetComponent<KvoObject>());
    EXPECT_EQ(NodeRectExtensions::Pos(toyNode), (platform::Vec2{20.f, 40.f}));
}

TEST_F(DestroyTest, ToyWhoseShelfIsGoneReturnsUnderTheObjectRoot) {
    MotionScene s("destroyable/shelf_and_bin.json");
    platform::SceneNode* toyNode = s.Find("/Canvas/Main/Shelf/Toy");
    KvoObject* toy = toyNode->GetComponent<KvoObject>();
    toyNode->SetParent(s.Find("/Canvas/Main"), true);
    toy->SetParent(nullptr);
    NodeRectExtensions::SetPos(toyNode, {320.f, -60.f});
    s.Drop(toy);
    // The shelf goes while the toy is on its way into the bin.
    s.Find("/Canvas/Main/Shelf")->Destroy();
    for (int i = 0; i < 20 && !toy->IsDestroyed; ++i) s.Step(1, 0.1f);
    ASSERT_TRUE(toy->IsDestroyed);
    ASSERT_EQ(s.Find("/Canvas/Main/Shelf"), nullptr);
    for (int i = 0; i < 20 && toy->IsDestroyed; ++i) s.Step(1, 0.1f);
    ASSERT_FALSE(toy->IsDestroyed);
    EXPECT_EQ(toyNode->Parent(), s.Find("/Canvas/Main"));
    EXPECT_EQ(toy->Parent(), nullptr);
    // Its starting place, now read in the root's space.
    EXPECT_EQ(NodeRectExtensions::Pos(toyNode), (platform::Vec2{20.f, 40.f}));
    EXPECT_EQ(NodeRectExtensions::Scale(toyNode), (platform::Vec2{1.f, 1.f}));
}
