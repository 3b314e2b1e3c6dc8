/*
 * Drives small play scenes frame by frame to check how one object is fastened to an area of
 * another. A collision makes KvoStickable glide the object there over some frames, while an
 * ordinary event makes KvoAttachable place it in one go. A stick that centres moves the node under
 * the area first and then glides; one that does not centre glides first and changes the node's
 * parent at the end. Both set the parent object at the start. The saved keys ColliderArea and
 * StickToOther replace one another, and a reload uses them to put objects back under their areas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/hit_probe.h"
#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "mirovan/kivo/object/stickable/kvo_attachable.h"
#include "mirovan/kivo/object/stickable/kvo_stickable.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

using namespace Mirovan::Kivo;
using namespace collision_testing;
using platform::Vec2;

namespace {

// The values of stickable/poster_and_sticker.json: the sticker's collider area is its own node or its
// child "Dot" at (10, 5); its one stick entry centres it or not, with the offset and the duration.
testing_support::FixtureParams Stick(bool areaOnChild, bool centre, Vec2 offset, float duration) {
    // The fixture takes its parameters as text, so flags become the words true and false, and a
    // duration of 0.5 is passed as 0.500000.
    return {{"area", areaOnChild ? "Dot" : "."},
            {"centre", centre ? "true" : "false"},
            {"offsetX", std::to_string(offset.x)},
            {"offsetY", std::to_string(offset.y)},
            {"duration", std::to_string(duration)}};
}

// Measured against the root, so that positions stay comparable when a node changes its parent;
// AnchoredPosition alone would jump at that moment.
Vec2 RootPos(platform::SceneNode* node) {
    const Mirovan::PosRect r = Mirovan::NodeRectExtensions::RectAgainstRoot(node);
    return {r.x, r.y};
}

// The tolerance absorbs the rounding of float sums along a glide and through the parents'
// positions.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Asks for the pair itself, so a key that was removed is told apart from one that holds an empty
// text.
bool Has(KvoObject* obj, const char* key) {
    return obj->ObjectData().TryGetPair(key) != nullptr;
}
std::string Value(KvoObject* obj, const char* key) {
    std::string v;
    obj->ObjectData().TryGetString(key, v);
    return v;
}

class StickAttachTest : public ::testing::Test {
protected:
    // The component types must be known before a scene text that names them is loaded, so this
    // runs ahead of each test's LoadPlay.
    void SetUp() override { RegisterForCollisionTests(); }
};

}  // namespace

TEST_F(StickAttachTest, CentringStickGlidesTheStickersAreaOntoTheAreaCentreInTheDefaultTime) {
    struct Case {
        bool areaOnChild;
        Vec2 offset;
        Vec2 end;  // the sticker's final position inside the area
    };
    // The end position is the offset minus the place of the area within the sticker: with Dot at
    // (10, 5) and an offset of (30, 0) the node must rest at (20, -5), so that Dot, not the node,
    // lies 30 units right of the area's centre.
    for (const Case c : {Case{false, {0.f, 0.f}, {0.f, 0.f}}, Case{true, {30.f, 0.f}, {20.f, -5.f}}}) {
        SCOPED_TRACE(c.areaOnChild ? "area on a child node" : "area on the sticker's node");
        // The heard events are not tied to a scene, so the stuck event of the first pass would
        // otherwise break the check in the second pass that nothing has been heard yet.
        HeardLog().clear();
        testing_support::TestScene s;
        LoadPlay(s, "stickable/poster_and_sticker.json", Stick(c.areaOnChild, true, c.offset, 0.f));
        KvoObject* sticker = Obj(s, "Sticker");
        KvoObject* poster = Obj(s, "Poster");
        platform::SceneNode* area = s.Find("/Canvas/Main/Poster/Area");
        // A leftover from an earlier attach, planted so that the check below proves that sticking
        // removes the key and not just that it was never there.
        sticker->ObjectData().InsertPair(KVData(SaveKeys::StickToOther, "old"));

        DropAt(s, "Sticker", {230.f, 90.f});
        s.Step();
        // Stuck in the frame of the collision: under the area at once, parent object set, busy.
        platform::SceneNode* node = sticker->RootTransform()->Node();
        EXPECT_EQ(node->Parent(), area);
        EXPECT_EQ(sticker->Parent(), poster);
        EXPECT_TRUE(sticker->IsInAction);
        // The id of the poster's collider area is saved, not its node; this is what a reload has
        // to find the area by.
        EXPECT_EQ(Value(sticker, SaveKeys::ColliderArea), "spot");
        EXPECT_FALSE(Has(sticker, SaveKeys::StickToOther));

        // Duration 0 means 0.2 s (12 frames): still gliding at 10 frames, arrived by 15.
        s.Step(9);
        EXPECT_TRUE(sticker->IsInAction);
        // The event belongs to the end of the glide, so listeners must not hear it while the
        // sticker is still moving.
        EXPECT_TRUE(HeardBy("Sticker", "stuck").empty());
        s.Step(5);
        EXPECT_FALSE(sticker->IsInAction);
        ExpectNear(node->Rect().AnchoredPosition(), c.end);
        platform::SceneNode* stickerArea =
            c.areaOnChild ? s.Find("/Canvas/Main/Poster/Area/Sticker/Dot") : node;
        // Checks the same end from the outside: whichever node carries the sticker's area, it lies
        // at the poster area's centre plus the offset.
        ExpectNear(RootPos(stickerArea), RootPos(area) + c.offset);
        EXPECT_EQ(Scopes(HeardBy("Sticker", "stuck")), std::vector<EventScope>{EventScope::Internal});
    }
}

TEST_F(StickAttachTest, WithoutCentringTheObjectSinksByTheOffsetAndOnlyThenBecomesAChildOfTheArea) {
    testing_support::TestScene s;
    LoadPlay(s, "stickable/poster_and_sticker.json", Stick(false, false, {0.f, -20.f}, 0.5f));
    KvoObject* sticker = Obj(s, "Sticker");
    platform::SceneNode* node = sticker->RootTransform()->Node();
    platform::SceneNode* main = s.Find("/Canvas/Main");
    DropAt(s, "Sticker", {230.f, 90.f});
    s.Step();
    // The parent object changes at once although the node does not, so for the length of the glide
    // the two disagree on purpose.
    EXPECT_EQ(sticker->Parent(), Obj(s, "Poster"));
    EXPECT_EQ(node->Parent(), main);
    // 0.5 s is 30 frames: still sinking at 27, done by 33.
    s.Step(26);
    EXPECT_EQ(node->Parent(), main);
    // The sticker starts at y 90 and sinks by 20, so anything above 70 means that it has not yet
    // arrived.
    EXPECT_GT(node->Rect().AnchoredPosition().y, 70.f);
    EXPECT_TRUE(sticker->IsInAction);
    s.Step(6);
    // 20 units lower, then placed under the area keeping its place on screen.
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main/Poster/Area"));
    ExpectNear(RootPos(node), {230.f, 70.f});
    // The area's centre is at (250, 80) in the root. A node that keeps its place at (230, 70)
    // therefore gets the local position (-20, -10).
    ExpectNear(node->Rect().AnchoredPosition(), {-20.f, -10.f});
    EXPECT_FALSE(sticker->IsInAction);
    EXPECT_EQ(HeardBy("Sticker", "stuck").size(), 1u);
}

TEST_F(StickAttachTest, ANewStickWhileGlidingReplacesTheGlideWhoseEndNeverRuns) {
    testing_support::TestScene s;
    LoadPlay(s, "stickable/poster_sticker_and_board.json");
    KvoObject* sticker = Obj(s, "Sticker");
    // DoStick is called directly, without a collision, so that the second stick can start at a
    // chosen frame of the first.
    auto* stickable = s.Find("/Canvas/Main/Sticker")->GetComponent<KvoStickable>();
    platform::SceneNode* node = sticker->RootTransform()->Node();
    StickableEv slow;
    slow.m_offset = {0.f, -50.f};
    // One second is 60 frames, so the second stick, 5 frames later, arrives well before this glide
    // could end.
    slow.m_duration = 1.f;
    slow.m_onStickedEv = StickableSenderEv("sticker", "slow_done");
    stickable->DoStick(slow, Obj(s, "Poster"), s.Find("/Canvas/Main/Poster/Area"), sticker, node);
    s.Step(5);
    StickableEv quick;
    quick.m_centerToParent = true;
    quick.m_duration = 0.1f;
    quick.m_onStickedEv = StickableSenderEv("sticker", "quick_done");
    stickable->DoStick(quick, Obj(s, "Board"), s.Find("/Canvas/Main/Board/Slot"), sticker, node);
    // The quick glide needs 6 frames. Waiting 90 goes past the 60 of the slow one too, so if its
    // end were still pending it would run here, send slow_done and move the node to the poster.
    s.Step(90);
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main/Board/Slot"));
    EXPECT_EQ(sticker->Parent(), Obj(s, "Board"));
    ExpectNear(node->Rect().AnchoredPosition(), {0.f, 0.f});
    EXPECT_FALSE(sticker->IsInAction);
    EXPECT_EQ(HeardBy("Sticker", "quick_done").size(), 1u);
    EXPECT_TRUE(HeardBy("Sticker", "slow_done").empty());
}

TEST_F(StickAttachTest, AStickEntryThatHearsAnEventWithoutCollisionDataIsLoggedAndDoesNothing) {
    testing_support::TestScene s;
    LoadPlay(s, "stickable/poster_and_sticker.json", Stick(false, true, {0.f, 0.f}, 0.f));
    platform::LogCapture log;
    // The probe sends the sender and event that the entry listens for, but as a plain event, which
    // names no area to stick to.
    s.Find("/Canvas/Main/Sticker")->GetComponent<HitProbe>()->Send("stick");
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "is not a collision event"));
    KvoObject* sticker = Obj(s, "Sticker");
    // This entry centres, so a stick that went ahead would have set the parent object, the busy
    // flag and the saved area within the same call.
    EXPECT_EQ(sticker->Parent(), nullptr);
    EXPECT_FALSE(sticker->IsInAction);
    EXPECT_FALSE(Has(sticker, SaveKeys::ColliderArea));
}

TEST_F(StickAttachTest, AStickWhoseAreaIsGoneDoesNothingAndAGlideWhoseAreaWentEndsWhereItIs) {
    testing_support::TestScene s;
    LoadPlay(s, "stickable/poster_and_sticker.json", Stick(false, false, {0.f, -20.f}, 0.5f));
    KvoObject* sticker = Obj(s, "Sticker");
    platform::SceneNode* node = sticker->RootTransform()->Node();
    auto* own = s.Find("/Canvas/Main/Sticker")->GetComponent<KvoCollider>();
    // A collision event naming the poster's area without its node.
    OnCollideData data;
    data.m_collider = own;
    // The sticker's own side of the collision is complete; on the poster's side only the id is
    // filled in, which leaves the area without a node.
    data.m_colliderData = own->Colliders()[0];
    data.m_otherCollider = s.Find("/Canvas/Main/Poster")->GetComponent<KvoCollider>();
    data.m_otherColliderData.m_id = "spot";
    s.Find("/Canvas/Main/Sticker")
        ->GetComponent<KvoStickable>()
        ->OnReceiveEvent(CollisionSenderEv(BaseSenderEv("sticker", "stick"), data), EventScope::Internal);
    EXPECT_EQ(sticker->Parent(), nullptr);
    EXPECT_FALSE(sticker->IsInAction);
    EXPECT_FALSE(Has(sticker, SaveKeys::ColliderArea));

    // A real stick whose area goes while the sticker sinks: the glide ends where it is, under the root.
    DropAt(s, "Sticker", {230.f, 90.f});
    s.Step();
    // Makes sure the stick has really begun before its area is destroyed; otherwise the checks
    // below would say nothing about a running glide.
    ASSERT_EQ(sticker->Parent(), Obj(s, "Poster"));
    // Without centring the sticker's node is still under Main at this point, so destroying the
    // area does not take the sticker with it.
    s.Find("/Canvas/Main/Poster/Area")->Destroy();
    // Longer than the 30 frames of the glide. It still sinks the full 20 units, from 90 to 70,
    // frees the object and sends its event; only the move under the area is left out.
    s.Step(40);
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main"));
    ExpectNear(RootPos(node), {230.f, 70.f});
    EXPECT_FALSE(sticker->IsInAction);
    EXPECT_EQ(HeardBy("Sticker", "stuck").size(), 1u);
}

TEST_F(StickAttachTest, AttachEntriesNamingTheObjectItselfOrNoAreaAreLoggedAtSetUp) {
    testing_support::TestScene s;
    // The capture has to exist before the scene loads, because the entries are checked while the
    // object is set up.
    platform::LogCapture log;
    LoadPlay(s, "stickable/toy_with_bad_attach_entries.json");
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "attachable of Toy: entry hang names the object itself as its parent and is ignored"));
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "attachable of Toy: entry lean has no parent area; the object keeps its node where it is"));
    KvoObject* toy = Obj(s, "Toy");
    platform::SceneNode* node = toy->RootTransform()->Node();
    auto* button = s.Find("/Canvas/Main/Button")->GetComponent<HitProbe>();
    // The ignored entry must leave no trace at all: no parent object, no saved key and no event.
    button->Send("hang");
    EXPECT_EQ(toy->Parent(), nullptr);
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main"));
    EXPECT_FALSE(Has(toy, SaveKeys::StickToOther));
    EXPECT_TRUE(HeardBy("Toy", "hung").empty());
    // Without an area the object takes its parent object and its node stays.
    button->Send("lean");
    EXPECT_EQ(toy->Parent(), Obj(s, "Hook"));
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main"));
    ExpectNear(RootPos(node), {-200.f, -100.f});
    // The entry's id is saved even without an area, since the object is attached to its parent
    // object all the same.
    EXPECT_EQ(Value(toy, SaveKeys::StickToOther), "lean");
    EXPECT_EQ(HeardBy("Toy", "leaning").size(), 1u);
}

TEST_F(StickAttachTest, AttachPlacesTheObjectUnderItsAreaAtOnceKeepingItsPlaceOnScreen) {
    testing_support::TestScene s;
    LoadPlay(s, "stickable/hook_and_toy.json");
    KvoObject* toy = Obj(s, "Toy");
    platform::SceneNode* node = toy->RootTransform()->Node();
    // The mirror of the sticker's case: attaching has to remove the key that an earlier stick
    // saved.
    toy->ObjectData().InsertPair(KVData(SaveKeys::ColliderArea, "old"));
    s.Find("/Canvas/Main/Button")->GetComponent<HitProbe>()->Send("hang");
    EXPECT_EQ(toy->Parent(), Obj(s, "Hook"));
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main/Hook/Peg"));
    ExpectNear(RootPos(node), {-200.f, -100.f});
    EXPECT_EQ(Value(toy, SaveKeys::StickToOther), "hang");
    EXPECT_FALSE(Has(toy, SaveKeys::ColliderArea));
    EXPECT_EQ(Scopes(HeardBy("Toy", "hung")), std::vector<EventScope>{EventScope::Internal});

    // The answer tells whether an entry matched.
    auto* attachable = node->GetComponent<KvoAttachable>();
    // The toy already hangs here, and the answer is still true: it speaks of the match, not of a
    // change. The two calls below differ from this one only in the scope or only in the sender,
    // and either is enough to fail.
    EXPECT_TRUE(attachable->OnReceiveEvent(BaseSenderEv("button", "hang"), EventScope::Global));
    EXPECT_FALSE(attachable->OnReceiveEvent(BaseSenderEv("button", "hang"), EventScope::Sibling));
    EXPECT_FALSE(attachable->OnReceiveEvent(BaseSenderEv("other", "hang"), EventScope::Global));
}

TEST_F(StickAttachTest, AfterAReloadStuckAndAttachedObjectsReturnUnderTheirSavedAreas) {
    testing_support::TestScene s;
    s.SetScenes({{"room", testing_support::FixtureText(
                              "mirovan/kivo/object/stickable/poster_stickers_and_hook.json")}});
    s.Step();
    DropAt(s, "Sticker", {230.f, 90.f});
    s.Step(15);
    // The glide must be over before the scene is left, so that the reload is tested from a sticker
    // at rest.
    ASSERT_EQ(s.Find("/Canvas/Main/Poster/Area/Sticker")->Rect().AnchoredPosition(), Vec2(0.f, 0.f));
    s.Find("/Canvas/Main/Button")->GetComponent<HitProbe>()->Send("hang");
    // Lost is saved as stuck to the poster in an area that the poster does not have.
    KvoObject* lost = Obj(s, "Lost");
    lost->SetParent(Obj(s, "Poster"));
    lost->ObjectData().InsertPair(KVData(SaveKeys::ColliderArea, "gone"));

    // Goes to the same scene again, which builds its nodes anew. From here on each object is
    // looked up by path, and the path itself shows under which area it returned.
    Controller(s)->ToScene("room");
    s.Step(2);
    platform::SceneNode* sticker = s.Find("/Canvas/Main/Poster/Area/Sticker");
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->GetComponent<KvoObject>()->Parent(), Obj(s, "Poster"));
    EXPECT_EQ(sticker->Rect().AnchoredPosition(), Vec2(0.f, 0.f));

    platform::SceneNode* toy = s.Find("/Canvas/Main/Hook/Peg/Toy");
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->GetComponent<KvoObject>()->Parent(), Obj(s, "Hook"));
    // The peg is at (330, 240) in the root, so the toy's old place at (-200, -100) becomes (-530,
    // -340) below it. Unlike the sticker, it returns to where it was on screen and not to the
    // area's centre.
    ExpectNear(toy->Rect().AnchoredPosition(), {-530.f, -340.f});
    ExpectNear(RootPos(toy), {-200.f, -100.f});

    // The unknown area leaves the node where the scene put it, with its parent object set.
    platform::SceneNode* lostNode = s.Find("/Canvas/Main/Lost");
    ASSERT_NE(lostNode, nullptr);
    EXPECT_EQ(lostNode->GetComponent<KvoObject>()->Parent(), Obj(s, "Poster"));
    EXPECT_EQ(lostNode->Rect().AnchoredPosition(), Vec2(-400.f, 0.f));
}

TEST_F(StickAttachTest, AStickerDraggedOntoThePosterByAFingerSticksAndCannotBeCaughtWhileGliding) {
    testing_support::TestScene s;
    LoadPlay(s, "stickable/poster_and_draggable_sticker.json");
    KvoObject* sticker = Obj(s, "Sticker");
    platform::SceneNode* node = sticker->RootTransform()->Node();
    platform::headless::ScriptedPointer finger(s.Backend());
    // Screen pixels: the canvas centre (640, 360) is the root's origin, at scale 1.
    finger.Drag(1, {640.f - 400.f, 360.f}, {640.f + 230.f, 360.f + 90.f}, 5, 1);
    s.Step();
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main/Poster/Area"));
    EXPECT_TRUE(sticker->IsInAction);
    // Kept for comparison: the glide goes on while the second finger moves, so the sticker cannot
    // be expected to stand still.
    const Vec2 gliding = RootPos(node);
    // A second finger on the gliding sticker moves nothing.
    finger.Drag(2, platform::headless::ScriptedPointer::CentreOf(*node), {100.f, 100.f}, 3, 1);
    EXPECT_EQ(node->Parent(), s.Find("/Canvas/Main/Poster/Area"));
    // The sticker may only come closer to the area's centre at x 250. Had the second finger caught
    // it, the drag to screen x 100, which is -540 in the root, would have taken it far away.
    EXPECT_LT(std::fabs(RootPos(node).x - 250.f), std::fabs(gliding.x - 250.f) + 1e-3f);
    s.Step(40);
    EXPECT_FALSE(sticker->IsInAction);
    ExpectNear(RootPos(node), {250.f, 80.f});
    EXPECT_EQ(Value(sticker, SaveKeys::ColliderArea), "spot");
}
