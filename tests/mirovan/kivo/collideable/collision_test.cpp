/*
 * Drops play objects in small scenes and checks which collision events their probes hear. Thing
 * and Trigger build the scene as JSON text for LoadPlay; a drop, through DropAt or
 * ProcessComponentInteraction, then queues a task holding its candidate colliders, and Step runs
 * the frames in which waiting tasks are checked. A task whose trigger fires leaves the queue,
 * while one that finds no hit stays for later frames. Tests therefore look at the queue before
 * stepping and at the heard events after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hit_probe.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "platform/log.h"
#include "platform/scene_node.h"

using namespace Mirovan::Kivo;
using namespace collision_testing;

namespace {

std::string Num(float v) {
    return std::to_string(v);
}

// A trigger of the holder: its pattern for the dropped object's area, for the other's, and the event.
std::string Trigger(const std::string& mine, const std::string& other, const std::string& eventId,
                    const std::string& compareOther = "Match") {
    // The text is pasted in unescaped, so ids must not hold quotes or backslashes. With
    // "StartsWith" the other pattern "basket" also covers areas such as "basketA"; the default
    // "Match" is used where the tests name the area in full.
    return R"({"m_colliderId": ")" + mine + R"(", "m_otherColliderId": ")" + other +
           R"(", "m_comparisonOther": ")" + compareOther +
           R"(", "m_senderEv": {"m_senderId": "trigger", "m_eventId": ")" + eventId + R"("}})";
}

// A play object whose own node is its one collider area, with a probe named after it.
std::string Thing(const std::string& name, float x, float y, float w, float h, const std::string& area,
                  const std::string& triggers = "", const std::string& children = "[]") {
    // The two optional parts are pasted differently: triggers go inside brackets written here, so
    // an empty string gives an empty list and several need commas between them, while children
    // must bring its own brackets.
    return R"({"name": ")" + name + R"(", "rect": {"pos": [)" + Num(x) + ", " + Num(y) + R"(], "size": [)" +
           Num(w) + ", " + Num(h) + R"(]}, "components": [{"type": "KvoObject", "m_isSaveable": true},
      {"type": "KvoCollider", "m_colliders": [{"m_id": ")" +
           area + R"(", "m_area": "."}], "m_collisionTriggers": [)" + triggers +
           R"(]}, {"type": "HitProbe", "m_name": ")" + name + R"("}], "children": )" + children + "}";
}

// Keeps the order of the task's list, since that is the order in which candidates are tried and
// the tests compare it.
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
    LoadPlay(s, "[" + Thing("Ball", 0, 0, 60, 60, "ball", Trigger("ball", "basket", "hit", "StartsWith")) +
                    "," + Thing("NearA", 0, 50, 100, 100, "basketA") + "," +
                    Thing("Far", 0, -300, 100, 100, "basketF") + "," +
                    Thing("NearB", 30, -60, 100, 100, "basketB") + "," +
                    Thing("Off", 500, 0, 100, 100, "basketO") + "]");
    DropAt(s, "Ball", {0.f, 0.f});
    // Off never becomes a candidate: it spans 450 to 550 in x, the ball -30 to 30. Far does,
    // although 300 away, because it shares the ball's column.
    const auto tasks = Collision(s)->PendingTasks();
    ASSERT_EQ(tasks.size(), 1u);
    // Near ones go to the front as they are found, so the last near one leads; far ones follow.
    EXPECT_EQ(CandidateOwners(*tasks[0]), (std::vector<std::string>{"NearB", "NearA", "Far"}));
    // Nothing is checked before the next frame.
    EXPECT_TRUE(HeardBy("Ball", "hit").empty());

    s.Step();
    const auto heard = HeardBy("Ball", "hit");
    // NearA overlaps the ball too, spanning 0 to 100 in y against the ball's -30 to 30. A single
    // event from NearB thus shows that the check stops at the first accepted overlap.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].isCollision);
    EXPECT_EQ(heard[0].colliderOwner, "Ball");
    EXPECT_EQ(heard[0].colliderArea, "ball");
    EXPECT_EQ(heard[0].otherOwner, "NearB");
    EXPECT_EQ(heard[0].otherArea, "basketB");
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
    // Further frames with the ball still on the basket must not repeat the event, as the task has
    // ended.
    s.Step(3);
    EXPECT_EQ(HeardBy("Ball", "hit").size(), 1u);
}

TEST_F(CollisionTest, ObjectHeldAboveABasketCollidesWhenItFallsIn) {
    testing_support::TestScene s;
    LoadPlay(s, "[" + Thing("Ball", 0, 300, 60, 60, "ball", Trigger("ball", "basket", "in_basket")) + "," +
                    Thing("Basket", 0, -200, 200, 100, "basket") + "]");
    // The ball spans 270 to 330 in y and the basket -250 to -150. They don't touch, but they share
    // a column, which is enough for a candidate.
    DropAt(s, "Ball", {0.f, 300.f});
    ASSERT_EQ(Collision(s)->PendingTaskCount(), 1u);
    EXPECT_EQ(CandidateOwners(*Collision(s)->PendingTasks()[0]), std::vector<std::string>{"Basket"});
    s.Step(3);
    EXPECT_TRUE(HeardBy("Ball", "in_basket").empty());
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 1u);

    // The fall: the ball's lower edge enters the basket's upper edge.
    Obj(s, "Ball")->RootTransform()->SetAnchoredPosition({0.f, -160.f});
    // At -160 the ball spans -190 to -130, so it reaches 40 units below the basket's upper edge at
    // -150. No new drop is made: the task from the first one finds the hit.
    s.Step();
    // The basket hears the trigger's event first as its own, then as the broadcast reaches it.
    EXPECT_EQ(Scopes(HeardBy("Basket", "in_basket")),
              (std::vector<EventScope>{EventScope::Internal, EventScope::Global}));
    // The holder hears its own event once; the broadcast that gives the other side a second,
    // Global entry adds none here.
    EXPECT_EQ(Scopes(HeardBy("Ball", "in_basket")), std::vector<EventScope>{EventScope::Internal});
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
}

TEST_F(CollisionTest, TheTargetsTriggersAreAskedOnlyWhenTheDroppedObjectsDecline) {
    struct Case {
        const char* ballTriggerOther;
        const char* expected;
        const char* absent;
    };
    // With "cup" the ball's trigger doesn't fit the area "basket", so the basket's trigger gets
    // its turn and fires "caught". With "basket" the ball's trigger accepts first and the
    // basket's, though it would fit as well, stays silent.
    for (const Case c : {Case{"cup", "caught", "ball_hit"}, Case{"basket", "ball_hit", "caught"}}) {
        SCOPED_TRACE(c.ballTriggerOther);
        // The heard events outlive a scene and the fixture's set-up runs once per test, not per
        // case, so without this the second case would see events from the first.
        HeardLog().clear();
        testing_support::TestScene s;
        // The basket's trigger names the dropped ball's area first and its own second.
        LoadPlay(s,
                 "[" + Thing("Ball", 0, 0, 60, 60, "ball", Trigger("ball", c.ballTriggerOther, "ball_hit")) +
                     "," + Thing("Basket", 0, -40, 200, 100, "basket", Trigger("ball", "basket", "caught")) +
                     "]");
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
        // The sides of the event follow the drop, not the trigger: the ball is the collider and
        // the basket the other, even when the basket holds the trigger that fired.
        EXPECT_EQ(heard[0].colliderOwner, "Ball");
        EXPECT_EQ(heard[0].otherArea, "basket");
    }
}

TEST_F(CollisionTest, ParentAndChildObjectsNeverCollide) {
    testing_support::TestScene s;
    // Lid is nested in Box (its parent object from the child walk); Cat and Mat are separate objects.
    const std::string lid = Thing("Lid", 0, 0, 100, 100, "lid", Trigger("lid", "box", "hit"));
    LoadPlay(s, "[" + Thing("Box", 0, 0, 200, 200, "box", Trigger("box", "lid", "hit"), "[" + lid + "]") +
                    "," + Thing("Cat", 400, 0, 100, 100, "cat", Trigger("cat", "mat", "hit")) + "," +
                    Thing("Mat", 400, 0, 200, 100, "mat") + "]");
    // The rest of the test rests on this link, so stop here if loading didn't make it.
    ASSERT_EQ(Obj(s, "Box/Lid")->Parent(), Obj(s, "Box"));
    // Processes the objects where they stand. Lid lies wholly inside Box and their triggers name
    // each other's area, so the parent link is all that holds the events back.
    Controller(s)->ProcessComponentInteraction(Obj(s, "Box/Lid"));
    Controller(s)->ProcessComponentInteraction(Obj(s, "Box"));
    // Stuck either way round.
    Obj(s, "Cat")->SetParent(Obj(s, "Mat"));
    // Cat spans 350 to 450 in x and Mat 300 to 500, both centred at the same height, so they
    // overlap throughout the test.
    Controller(s)->ProcessComponentInteraction(Obj(s, "Cat"));
    s.Step(2);
    // Cat is released before Mat is put under it, so the links never form a loop. No frame may run
    // in between: with both apart, the waiting task would fire too early.
    Obj(s, "Cat")->SetParent(nullptr);
    Obj(s, "Mat")->SetParent(Obj(s, "Cat"));
    s.Step(2);
    EXPECT_TRUE(HeardBy("Lid", "hit").empty());
    EXPECT_TRUE(HeardBy("Box", "hit").empty());
    EXPECT_TRUE(HeardBy("Cat", "hit").empty());
    // One task each for Lid, Box and Cat. Being refused because of the parent link doesn't end a
    // task.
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
    // The area is the reference's 200 x 100 times the multiplier (1, 0.5), so 200 x 50. Top lines
    // up the upper edges: half of 100 less half of 50 puts the centre at 25. Bottom mirrors that
    // to -25.
    for (const Case c :
         {Case{"Top", {0.f, 25.f}}, Case{"Bottom", {0.f, -25.f}}, Case{"Center", {0.f, 0.f}}}) {
        SCOPED_TRACE(c.anchor);
        HeardLog().clear();
        testing_support::TestScene s;
        platform::LogCapture log;
        LoadPlay(s, "[" + Thing("Ball", 0, 100, 20, 20, "ball", Trigger("ball", "rim", "on_rim")) + R"(,
          {"name": "Tray", "rect": {"pos": [0, -200], "size": [300, 300]}, "components": [{"type": "KvoObject"},
            {"type": "KvoCollider", "m_hasRuntimeCollider": true, "m_runtimeColliders": [
              {"m_reference": "Ref", "m_parent": ".", "m_id": "rim", "m_sizeMultiplier": [1, 0.5], "m_anchor": ")" +
                        c.anchor + R"("},
              {"m_parent": ".", "m_id": "broken"}]}],
           "children": [{"name": "Ref", "rect": {"size": [200, 100]}}]}])");
        // The second entry has no m_reference. It is logged under its id and left out, while the
        // entry before it still gets its area, hence the single collider below.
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
        // Adds 1 for each child with that name, so a second area node would show even if the
        // collider list didn't grow.
        for (const auto& child : tray->Children()) rims += child->Name() == "rim";
        EXPECT_EQ(rims, 1);

        // The made area collides like any other: the ball lands on the rim, in root space.
        DropAt(s, "Ball", {0.f, -200.f + c.pos.y});
        // For Top the rim's centre is at -200 + 25 = -175 in root space, and the ball, 20 high,
        // fits inside its height of 50.
        s.Step();
        const auto heard = HeardBy("Ball", "on_rim");
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].otherArea, "rim");
    }
}

TEST_F(CollisionTest, ATaskOfAnObjectInActionWaitsAndIsCheckedAgainAfterTheNextDrop) {
    testing_support::TestScene s;
    LoadPlay(s, "[" + Thing("Ball", 0, 300, 60, 60, "ball", Trigger("ball", "basket", "hit")) + "," +
                    Thing("Basket", 0, -200, 200, 100, "basket") + "]");
    DropAt(s, "Ball", {0.f, 300.f});
    // Picked up again and carried over the basket: the old task leaves it alone.
    KvoObject* ball = Obj(s, "Ball");
    // Set before the ball moves, so no frame sees it over the basket while it counts as put down.
    ball->IsInAction = true;
    ball->RootTransform()->SetAnchoredPosition({0.f, -200.f});
    s.Step(2);
    EXPECT_TRUE(HeardBy("Ball", "hit").empty());
    ball->IsInAction = false;
    Controller(s)->ProcessComponentInteraction(ball);
    // A new drop adds a task beside the old one and doesn't replace it.
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 2u);
    s.Step();
    // Asks for at least one event, not exactly one, as two tasks of the same ball were waiting.
    // What matters is that both are gone after the frame.
    EXPECT_FALSE(HeardBy("Ball", "hit").empty());
    EXPECT_EQ(Collision(s)->PendingTaskCount(), 0u);
}

TEST_F(CollisionTest, AnotherControllersReportEndsOnlyThatObjectsTasks) {
    testing_support::TestScene s;
    // Basket is 800 wide, from -400 to 400, so it lies in the columns of both Ball and Cube and is
    // a candidate for either. All the drops stay far above it, which keeps their tasks waiting.
    LoadPlay(s, "[" + Thing("Ball", 0, 300, 60, 60, "ball", Trigger("ball", "basket", "hit")) + "," +
                    Thing("Cube", 300, 300, 60, 60, "cube", Trigger("cube", "basket", "hit")) + "," +
                    Thing("Basket", 0, -200, 800, 100, "basket") + "]");
    DropAt(s, "Ball", {0.f, 300.f});
    DropAt(s, "Ball", {0.f, 250.f});
    DropAt(s, "Cube", {300.f, 300.f});
    ASSERT_EQ(Collision(s)->PendingTaskCount(), 3u);
    // A processor that is none of the controllers: the collision controller hears it too.
    Controller(s)->OnComponentProcessed(nullptr, s.Find("/Canvas/Main/Ball")->GetComponent<KvoCollider>());
    // Both of Ball's tasks end with the one report, and Cube's is left.
    const auto tasks = Collision(s)->PendingTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->Owner(), Obj(s, "Cube"));
}

TEST_F(CollisionTest, InactiveCollidersMakeNoTaskAndAreSkippedAsCandidates) {
    testing_support::TestScene s;
    LoadPlay(s, "[" + Thing("Ball", 0, 0, 60, 60, "ball", Trigger("ball", "basket", "hit")) + "," +
                    Thing("Basket", 0, -40, 200, 100, "basket") + "]");
    auto* ballCollider = s.Find("/Canvas/Main/Ball")->GetComponent<KvoCollider>();
    auto* basketCollider = s.Find("/Canvas/Main/Basket")->GetComponent<KvoCollider>();
    // Switched off on the dropped object, the collider stops the task from being made at all;
    // switched off on the target, as further down, it just keeps the target from being hit.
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
    // No drop comes before this frame, so the hit must come from the task that waited while the
    // basket was off.
    s.Step();
    EXPECT_EQ(HeardBy("Ball", "hit").size(), 1u);
}

TEST_F(CollisionTest, ProvideDataAnswersTheSavedAreaOfThisObject) {
    testing_support::TestScene s;
    LoadPlay(s, R"([{"name": "Shelf", "components": [{"type": "KvoObject"},
        {"type": "KvoCollider", "m_colliders": [{"m_id": "left", "m_area": "L"}, {"m_id": "right", "m_area": "R"}]}],
        "children": [{"name": "L"}, {"name": "R"}]}])");
    auto* collider = s.Find("/Canvas/Main/Shelf")->GetComponent<KvoCollider>();
    platform::SceneNode* right = s.Find("/Canvas/Main/Shelf/R");
    struct Case {
        const char* parent;
        const char* area;
        platform::SceneNode* expected;
    };
    // Both names match without regard to case. A different parent, an unknown area or no saved
    // area at all gives no answer.
    for (const Case c :
         {Case{"Shelf", "right", right}, Case{"shelf", "RIGHT", right}, Case{"Other", "right", nullptr},
          Case{"Shelf", "gone", nullptr}, Case{"Shelf", nullptr, nullptr}}) {
        SCOPED_TRACE(std::string(c.parent) + "/" + (c.area ? c.area : "(none)"));
        SaveObjectData data("Toy");
        data.AddPair(KVData(SaveKeys::Parent, c.parent));
        if (c.area) data.AddPair(KVData(SaveKeys::ColliderArea, c.area));
        const auto answer = collider->ProvideData(data);
        // No match must come back as an empty optional, not as an answer with a null area.
        EXPECT_EQ(answer.has_value(), c.expected != nullptr);
        if (answer) {
            EXPECT_EQ(answer->m_area, c.expected);
        }
    }
}
