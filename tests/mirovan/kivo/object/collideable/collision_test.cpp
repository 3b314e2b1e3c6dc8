#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/hit_probe.h"
#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

using namespace Mirovan::Kivo;
using namespace collision_testing;

namespace {

std::vector<std::string> CandidateOwners(const CollisionTask& task) {
    std::vector<std::string> out;
    for (ICollider* c : task.m_checkedColliders) out.push_back(c->Owner()->ObjectId());
    return out;
}

class CollisionTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterForCollisionTests(); }
};

}  // namespace

TEST_F(CollisionTest, NearCandidatesComeFirstAndOnlyTheFirstAcceptedOverlapFires) {
    testing_support::TestScene s;
    // Scene collider order: NearA (50 away), Far (300 away), NearB (about 67 away), Off (another column).
    LoadPlay(s, "collideable/near_and_far_baskets.json");
    DropAt(s, "Ball", {0.f, 0.f});
    const auto tasks = Collision(s)->PendingTasks();
    ASSERT_EQ(tasks.size(), 1u);
    // Near ones go to the front as they are found, so the last near one leads; far ones follow.
    EXPECT_EQ(CandidateOwners(*tasks[0]), (std::vector<std::string>{"NearB", "NearA", "Far"}));
    // Nothing is checked before the next frame.
    EXPECT_TRUE(HeardBy("Ball", "hit").empty());

    s.Step();
    const auto heard = HeardBy("Ball", "hit");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].isCollision);
    EXPECT_EQ(heard[0].colliderOwner, "Ball");
    EXPECT_EQ(heard[0].colliderArea, "ball");
    EXPECT_EQ(heard[0].otherOwner, "NearB");
    EXPECT_EQ(heard[0].otherArea, "basketB");
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
    s.Step(3);
    EXPECT_EQ(HeardBy("Ball", "hit").size(), 1u);
}

TEST_F(CollisionTest, ObjectHeldAboveABasketCollidesWhenItFallsIn) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/ball_above_basket.json", {{"event", "in_basket"}});
    DropAt(s, "Ball", {0.f, 300.f});
    ASSERT_EQ(Collision(s)->PendingTaskCount(), 1u);
    EXPECT_EQ(CandidateOwners(*Collision(s)->PendingTasks()[0]), std::vector<std::string>{"Basket"});
    s.Step(3);
    EXPECT_TRUE(HeardBy("Ball", "in_basket").empty());
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 1u);

    // The fall: the ball's lower edge enters the basket's upper edge.
    Obj(s, "Ball")->RootTransform()->SetAnchoredPosition({0.f, -160.f});
    s.Step();
    // The basket hears the trigger's event first as its own, then as the broadcast reaches it.
    EXPECT_EQ(Scopes(HeardBy("Basket", "in_basket")),
              (std::vector<EventScope>{EventScope::Internal, EventScope::Global}));
    EXPECT_EQ(Scopes(HeardBy("Ball", "in_basket")), std::vector<EventScope>{EventScope::Internal});
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
}

TEST_F(CollisionTest, TheTargetsTriggersAreAskedOnlyWhenTheDroppedObjectsDecline) {
    struct Case {
        const char* ballTriggerOther;
        const char* expected;
        const char* absent;
    };
    for (const Case c : {Case{"cup", "caught", "ball_hit"}, Case{"basket", "ball_hit", "caught"}}) {
        SCOPED_TRACE(c.ballTriggerOther);
        HeardLog().clear();
        testing_support::TestScene s;
        // The basket's trigger names the dropped ball's area first and its own second.
        LoadPlay(s, "collideable/ball_on_basket_triggers.json", {{"ballTriggerOther", c.ballTriggerOther}});
        DropAt(s, "Ball", {0.f, 0.f});
        s.Step();
        EXPECT_TRUE(HeardBy("Ball", c.absent).empty());
        EXPECT_TRUE(HeardBy("Basket", c.absent).empty());
        // Whoever holds the trigger, the other side hears it first with Internal.
        const bool basketFired = std::string(c.expected) == "caught";
        const std::string otherSide = basketFired ? "Ball" : "Basket";
        const std::string holder = basketFired ? "Basket" : "Ball";
        EXPECT_EQ(Scopes(HeardBy(otherSide, c.expected)),
                  (std::vector<EventScope>{EventScope::Internal, EventScope::Global}));
        EXPECT_EQ(Scopes(HeardBy(holder, c.expected)), std::vector<EventScope>{EventScope::Internal});
        const auto heard = HeardBy("Ball", c.expected);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].colliderOwner, "Ball");
        EXPECT_EQ(heard[0].otherArea, "basket");
    }
}

TEST_F(CollisionTest, ParentAndChildObjectsNeverCollide) {
    testing_support::TestScene s;
    // Lid is nested in Box (its parent object from the child walk); Cat and Mat are separate objects.
    LoadPlay(s, "collideable/box_lid_cat_mat.json");
    ASSERT_EQ(Obj(s, "Box/Lid")->Parent(), Obj(s, "Box"));
    Controller(s)->ProcessComponentInteraction(Obj(s, "Box/Lid"));
    Controller(s)->ProcessComponentInteraction(Obj(s, "Box"));
    // Stuck either way round.
    Obj(s, "Cat")->SetParent(Obj(s, "Mat"));
    Controller(s)->ProcessComponentInteraction(Obj(s, "Cat"));
    s.Step(2);
    Obj(s, "Cat")->SetParent(nullptr);
    Obj(s, "Mat")->SetParent(Obj(s, "Cat"));
    s.Step(2);
    EXPECT_TRUE(HeardBy("Lid", "hit").empty());
    EXPECT_TRUE(HeardBy("Box", "hit").empty());
    EXPECT_TRUE(HeardBy("Cat", "hit").empty());
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 3u);

    // Apart again, the waiting task fires.
    Obj(s, "Mat")->SetParent(nullptr);
    s.Step();
    EXPECT_EQ(HeardBy("Cat", "hit").size(), 1u);
}

TEST_F(CollisionTest, RuntimeAreasTakeTheirSizeAndPlaceFromTheReference) {
    struct Case {
        const char* anchor;
        platform::Vec2 pos;
    };
    for (const Case c :
         {Case{"Top", {0.f, 25.f}}, Case{"Bottom", {0.f, -25.f}}, Case{"Center", {0.f, 0.f}}}) {
        SCOPED_TRACE(c.anchor);
        HeardLog().clear();
        testing_support::TestScene s;
        platform::LogCapture log;
        LoadPlay(s, "collideable/tray_with_runtime_areas.json", {{"anchor", c.anchor}});
        EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "runtime area broken"));
        platform::SceneNode* tray = s.Find("/Canvas/Main/Tray");
        auto* collider = tray->GetComponent<KvoCollider>();
        ASSERT_EQ(collider->Colliders().size(), 1u);
        const ColliderData& rim = collider->Colliders()[0];
        EXPECT_EQ(rim.m_id, "rim");
        ASSERT_NE(rim.m_area.Get(), nullptr);
        EXPECT_EQ(rim.m_area.Get()->Parent(), tray);
        EXPECT_EQ(rim.m_area.Get()->Name(), "rim");
        EXPECT_EQ(rim.m_area.Get()->Rect().Size(), platform::Vec2(200.f, 50.f));
        EXPECT_EQ(rim.m_area.Get()->Rect().AnchoredPosition(), c.pos);

        // A second set-up of the same component makes no second area.
        collider->InitComponent(nullptr, Controller(s));
        EXPECT_EQ(collider->Colliders().size(), 1u);
        int rims = 0;
        for (const auto& child : tray->Children()) rims += child->Name() == "rim";
        EXPECT_EQ(rims, 1);

        // The made area collides like any other: the ball lands on the rim, in root space.
        DropAt(s, "Ball", {0.f, -200.f + c.pos.y});
        s.Step();
        const auto heard = HeardBy("Ball", "on_rim");
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].otherArea, "rim");
    }
}

TEST_F(CollisionTest, IncompleteAreasAreLoggedAndNeverMade) {
    testing_support::TestScene s;
    platform::LogCapture log;
    LoadPlay(s, "collideable/tray_with_incomplete_areas.json");
    for (const char* id : {"", "no_reference", "no_parent"})
        EXPECT_TRUE(
            log.Has(platform::LogLevel::Error, std::string("collider of Tray: runtime area ") + id +
                                                   " needs an id, a reference and a parent node; not made"))
            << id;
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error, "collider of Tray: area ghost has no node and never collides"));
    // Only the named area is listed, and the tray has no child but its reference.
    ASSERT_EQ(s.Find("/Canvas/Main/Tray")->GetComponent<KvoCollider>()->Colliders().size(), 1u);
    EXPECT_EQ(s.Find("/Canvas/Main/Tray")->Children().size(), 1u);
}

TEST_F(CollisionTest, TriggerWhoseEventHasNeitherIdSettlesTheDropButDeliversNothing) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/ball_above_basket.json", {{"event", "hit"}});
    s.Find("/Canvas/Main/Ball")->GetComponent<KvoCollider>()->m_collisionTriggers[0].m_senderEv =
        BaseSenderEv("", "");
    DropAt(s, "Ball", {0.f, -160.f});
    s.Step();
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
    // Neither the ball nor the basket, whose side hears a trigger's event first, hears anything.
    EXPECT_TRUE(HeardLog().empty());
}

TEST_F(CollisionTest, ATaskOfAnObjectInActionWaitsAndIsCheckedAgainAfterTheNextDrop) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/ball_above_basket.json", {{"event", "hit"}});
    DropAt(s, "Ball", {0.f, 300.f});
    // Picked up again and carried over the basket: the old task leaves it alone.
    KvoObject* ball = Obj(s, "Ball");
    ball->IsInAction = true;
    ball->RootTransform()->SetAnchoredPosition({0.f, -200.f});
    s.Step(2);
    EXPECT_TRUE(HeardBy("Ball", "hit").empty());
    ball->IsInAction = false;
    Controller(s)->ProcessComponentInteraction(ball);
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 2u);
    s.Step();
    EXPECT_FALSE(HeardBy("Ball", "hit").empty());
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
}

TEST_F(CollisionTest, AnotherControllersReportEndsOnlyThatObjectsTasks) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/ball_cube_basket.json");
    DropAt(s, "Ball", {0.f, 300.f});
    DropAt(s, "Ball", {0.f, 250.f});
    DropAt(s, "Cube", {300.f, 300.f});
    ASSERT_EQ(Collision(s)->PendingTaskCount(), 3u);
    // A processor that is none of the controllers: the collision controller hears it too.
    Controller(s)->OnComponentProcessed(nullptr, s.Find("/Canvas/Main/Ball")->GetComponent<KvoCollider>());
    const auto tasks = Collision(s)->PendingTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->Owner(), Obj(s, "Cube"));
}

TEST_F(CollisionTest, TasksAddedOrEndedDuringTheCheckAreLeftToTheNextFrame) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/three_toys_over_basket.json");
    // The basket hears each collision once as its own, then again in the broadcast.
    auto hitsOf = [](const std::string& owner) {
        int n = 0;
        for (const Heard& h : HeardBy("Basket", "hit"))
            n += h.colliderOwner == owner && h.scope == EventScope::Internal;
        return n;
    };
    // The ball's collision ends the cube's waiting task and drops the cube again, as a reaction might.
    bool reacted = false;
    s.Find("/Canvas/Main/Ball")->GetComponent<HitProbe>()->onHear = [&](const Heard& h) {
        if (reacted || h.eventId != "hit" || h.colliderOwner != "Ball") return;
        reacted = true;
        Controller(s)->OnComponentProcessed(nullptr,
                                            s.Find("/Canvas/Main/Cube")->GetComponent<KvoCollider>());
        DropAt(s, "Cube", {300.f, -200.f});
    };
    DropAt(s, "Ball", {0.f, -200.f});
    DropAt(s, "Cube", {300.f, -200.f});
    DropAt(s, "Bead", {-300.f, -200.f});
    ASSERT_EQ(Collision(s)->PendingTaskCount(), 3u);

    s.Step();
    ASSERT_TRUE(reacted);
    // The bead's task, after the ended one, is still checked in this frame; the new drop is not.
    EXPECT_EQ(hitsOf("Ball"), 1);
    EXPECT_EQ(hitsOf("Bead"), 1);
    EXPECT_EQ(hitsOf("Cube"), 0);
    ASSERT_EQ(Collision(s)->PendingTasks().size(), 1u);
    EXPECT_EQ(Collision(s)->PendingTasks()[0]->Owner(), Obj(s, "Cube"));

    s.Step();
    EXPECT_EQ(hitsOf("Cube"), 1);
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
    s.Step(2);
    EXPECT_EQ(hitsOf("Ball") + hitsOf("Bead") + hitsOf("Cube"), 3);
}

TEST_F(CollisionTest, InactiveCollidersMakeNoTaskAndAreSkippedAsCandidates) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/ball_on_basket.json");
    auto* ballCollider = s.Find("/Canvas/Main/Ball")->GetComponent<KvoCollider>();
    auto* basketCollider = s.Find("/Canvas/Main/Basket")->GetComponent<KvoCollider>();
    ballCollider->SetIsActive(false);
    DropAt(s, "Ball", {0.f, 0.f});
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);

    ballCollider->SetIsActive(true);
    basketCollider->SetIsActive(false);
    DropAt(s, "Ball", {0.f, 0.f});
    s.Step(2);
    EXPECT_TRUE(HeardBy("Ball", "hit").empty());
    // Still a candidate: switched on again, it is hit on the next check.
    basketCollider->SetIsActive(true);
    s.Step();
    EXPECT_EQ(HeardBy("Ball", "hit").size(), 1u);
}

TEST_F(CollisionTest, ProvideDataAnswersTheSavedAreaOfThisObject) {
    testing_support::TestScene s;
    LoadPlay(s, "collideable/shelf_areas.json");
    auto* collider = s.Find("/Canvas/Main/Shelf")->GetComponent<KvoCollider>();
    platform::SceneNode* right = s.Find("/Canvas/Main/Shelf/R");
    struct Case {
        const char* parent;
        const char* area;
        platform::SceneNode* expected;
    };
    for (const Case c :
         {Case{"Shelf", "right", right}, Case{"shelf", "RIGHT", right}, Case{"Other", "right", nullptr},
          Case{"Shelf", "gone", nullptr}, Case{"Shelf", nullptr, nullptr}}) {
        SCOPED_TRACE(std::string(c.parent) + "/" + (c.area ? c.area : "(none)"));
        SaveObjectData data("Toy");
        data.AddPair(KVData(SaveKeys::Parent, c.parent));
        if (c.area) data.AddPair(KVData(SaveKeys::ColliderArea, c.area));
        const auto answer = collider->ProvideData(data);
        EXPECT_EQ(answer.has_value(), c.expected != nullptr);
        if (answer) {
            EXPECT_EQ(answer->m_area, c.expected);
        }
    }
}
