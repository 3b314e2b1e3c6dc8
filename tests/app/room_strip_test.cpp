// The room's toy strip played with a finger through the real pointer dispatch, from the menu on: a
// sideways swipe scrolls it (from a toy too), a pull up lifts a toy out, grown to its room size, and a
// fresh one takes its place; toys let go over the strip go back in or out of its way; and the strip is
// found as it was left after a relaunch.
#include <cmath>
#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "mirovan/kivo/object/poolable/kvo_poolable.h"
#include "mirovan/serialization/game_persisters.h"
#include "shipped_game.h"

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoGameController;
using Mirovan::Kivo::KvoObject;
using Mirovan::Kivo::KvoScrollable;
using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

constexpr const char* kContent = "/Canvas/Room/Strip/Viewport/Content";

class RoomStripTest : public testing_support::ShippedGameTest {
protected:
    // From the menu into the room, as a child gets there.
    void OpenRoom() {
        Launch();
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
        Frames(30);
    }

    KvoGameController* Controller() { return Find("/Canvas/Controller")->GetComponent<KvoGameController>(); }
    KvoObject* Object(const std::string& id) { return Controller()->GetObjectById(id); }
    SceneNode* NodeOf(const std::string& id) { return Object(id)->Node(); }
    SceneNode* Content() { return Find(kContent); }
    KvoScrollable* Strip() { return Content()->GetComponent<KvoScrollable>(); }
    float ScrollX() { return NodeRectExtensions::X(Content()); }
    Vec2 Centre(const std::string& id) { return ScriptedPointer::CentreOf(*NodeOf(id)); }
    // The screen pixel of a point given in the room's design units.
    Vec2 Screen(Vec2 design) { return Find("/Canvas/Room")->Rect().WorldTransform().Apply(design); }
    float StripTop() { return Find("/Canvas/Room/Strip")->Rect().WorldCorners()[1].y; }
    float BottomOf(const std::string& id) {
        const auto c = NodeOf(id)->Rect().WorldCorners();
        return std::fmin(std::fmin(c[0].y, c[1].y), std::fmin(c[2].y, c[3].y));
    }

    // Pulls the toy straight up out of the strip, carries it on to the point and lets go.
    void PullOut(const std::string& id, Vec2 to) {
        const Vec2 from = Centre(id);
        m_finger->Press(1, from);
        m_finger->Move(1, from + Vec2{0.f, 60.f}, 3, 1);
        m_finger->Move(1, to, 8, 1);
        m_finger->Release(1);
        Frames(60);
    }
    void Carry(const std::string& id, Vec2 to) {
        m_finger->Drag(1, Centre(id), to, 10, 1);
        Frames(60);
    }
    void SwipeStrip(Vec2 from, float dx) {
        m_finger->Drag(1, from, from + Vec2{dx, 4.f}, 10, 1);
        Frames(240);
    }

    // Which of a place's three toys stand in the strip now.
    std::vector<std::string> Standing(const std::string& toy) {
        std::vector<std::string> out;
        for (const std::string& id : {toy + "Icon", toy + "Icon2", toy + "Icon3"}) {
            SceneNode* node = NodeOf(id);
            if (node->ActiveSelf() && node->Parent() == Content()) out.push_back(id);
        }
        return out;
    }
    void ExpectHome(const std::string& id, Vec2 pos, Vec2 size) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Object(id)->Parent(), Object("Strip"));
        EXPECT_EQ(NodeOf(id)->Parent(), Content());
        EXPECT_EQ(NodeRectExtensions::Pos(NodeOf(id)), pos);
        EXPECT_EQ(NodeRectExtensions::Size(NodeOf(id)), size);
        EXPECT_EQ(NodeRectExtensions::Scale(NodeOf(id)), (Vec2{1.f, 1.f}));
    }
};

}  // namespace

TEST_F(RoomStripTest, SidewaysSwipeFromAToyScrollsTheStripAndLeavesTheToyInIt) {
    OpenRoom();
    const float start = ScrollX();
    const Vec2 ballPos = NodeRectExtensions::Pos(NodeOf("BallIcon"));
    SwipeStrip(Centre("BallIcon"), -150.f);
    EXPECT_LT(ScrollX(), start - 100.f);
    EXPECT_GE(ScrollX(), Strip()->m_limit.x);
    EXPECT_FALSE(Strip()->Scrollable()->IsScrolling()) << "the release reached the strip";
    ExpectHome("BallIcon", ballPos, {90.f, 90.f});
    EXPECT_FALSE(Sfx()->IsSoundPlaying("drag")) << "nothing was picked up";
    EXPECT_FALSE(Sfx()->IsSoundPlaying("boing")) << "a swipe is no tap";

    // A tap on a toy of the strip is still a tap.
    m_finger->Tap(1, Centre("BallIcon"));
    Frames(3);
    EXPECT_TRUE(Sfx()->IsSoundPlaying("boing"));
}

TEST_F(RoomStripTest, PullUpLiftsTheToyGrownToItsRoomSizeAndAFreshOneTakesItsPlace) {
    OpenRoom();
    const float start = ScrollX();
    const Vec2 home = NodeRectExtensions::Pos(NodeOf("BlockRedIcon"));
    ASSERT_EQ(Standing("BlockRed"), (std::vector<std::string>{"BlockRedIcon"}));
    // Up first, then far sideways: the strip stays put while the toy is in the finger.
    PullOut("BlockRedIcon", Screen({-100.f, 0.f}));
    EXPECT_EQ(ScrollX(), start);
    EXPECT_EQ(Object("BlockRedIcon")->Parent(), nullptr);
    EXPECT_EQ(NodeOf("BlockRedIcon")->Parent(), Find("/Canvas/Room/Toys"));
    const Vec2 grown = NodeRectExtensions::Size(NodeOf("BlockRedIcon"));
    EXPECT_NEAR(grown.x, 90.f * 1.33f, 0.01f);
    EXPECT_NEAR(grown.y, 90.f * 1.33f, 0.01f);
    EXPECT_GT(BottomOf("BlockRedIcon"), StripTop()) << "it fell onto the floor, not onto the strip";
    EXPECT_EQ(Standing("BlockRed"), (std::vector<std::string>{"BlockRedIcon2"}));
    ExpectHome("BlockRedIcon2", home, {90.f, 90.f});

    // The fresh toy scrolls with the strip; the one in the room stays where it is.
    const Vec2 inRoom = Centre("BlockRedIcon");
    const float freshX = Centre("BlockRedIcon2").x;
    SwipeStrip(Centre("CarIcon"), -150.f);
    EXPECT_LT(Centre("BlockRedIcon2").x, freshX - 60.f);
    EXPECT_EQ(Centre("BlockRedIcon"), inRoom);

    // Each pull takes the next fresh one until the place has none left.
    PullOut("BlockRedIcon2", Screen({0.f, 0.f}));
    EXPECT_EQ(Standing("BlockRed"), (std::vector<std::string>{"BlockRedIcon3"}));
    PullOut("BlockRedIcon3", Screen({100.f, 0.f}));
    EXPECT_TRUE(Standing("BlockRed").empty());
}

TEST_F(RoomStripTest, ToyLetGoOverTheStripGoesBackIntoItsPlaceAndScrollsWithIt) {
    OpenRoom();
    const Vec2 home = NodeRectExtensions::Pos(NodeOf("TeddyIcon"));
    PullOut("TeddyIcon", Screen({100.f, 0.f}));
    PullOut("TeddyIcon2", Screen({0.f, 0.f}));
    PullOut("TeddyIcon3", Screen({-100.f, 0.f}));
    ASSERT_TRUE(Standing("Teddy").empty());

    // A fresh one let go over another toy of the strip goes back into its own, empty place.
    const Vec2 ballPos = NodeRectExtensions::Pos(NodeOf("BallIcon"));
    Carry("TeddyIcon2", Centre("BallIcon"));
    EXPECT_EQ(Standing("Teddy"), (std::vector<std::string>{"TeddyIcon2"}));
    ExpectHome("TeddyIcon2", home, {91.f, 100.f});
    ExpectHome("BallIcon", ballPos, {90.f, 90.f});

    // The place's own toy let go over the strip goes home too, and the fresh one makes room for it.
    Carry("TeddyIcon", Centre("CarIcon"));
    EXPECT_EQ(Standing("Teddy"), (std::vector<std::string>{"TeddyIcon"}));
    ExpectHome("TeddyIcon", home, {91.f, 100.f});
    EXPECT_FALSE(NodeOf("TeddyIcon2")->ActiveSelf());
    for (const auto& [id, obj] : Controller()->Objects()) EXPECT_FALSE(obj->IsInAction) << id;

    // Back in its place it scrolls with the strip.
    const float x = Centre("TeddyIcon").x;
    SwipeStrip(Centre("DuckIcon"), -150.f);
    EXPECT_LT(Centre("TeddyIcon").x, x - 60.f);
    EXPECT_EQ(NodeRectExtensions::Pos(NodeOf("TeddyIcon")), home);
}

TEST_F(RoomStripTest, AnEmptiedPlaceShowsAFadedOutlineUntilAToyComesBackToIt) {
    OpenRoom();
    const Vec2 home = NodeRectExtensions::Pos(NodeOf("TeddyIcon"));
    const auto outline = [&]() -> SceneNode* {
        for (const auto& child : Content()->Children())
            if (child->Name().rfind("Outline", 0) == 0 && child->ActiveSelf()) return child.get();
        return nullptr;
    };
    PullOut("TeddyIcon", Screen({100.f, 0.f}));
    PullOut("TeddyIcon2", Screen({0.f, 0.f}));
    EXPECT_EQ(outline(), nullptr) << "a fresh toy still fills the place";
    PullOut("TeddyIcon3", Screen({-100.f, 0.f}));
    ASSERT_TRUE(Standing("Teddy").empty());
    SceneNode* shown = outline();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(NodeRectExtensions::Pos(shown), home);
    const auto* image = shown->GetComponent<platform::ImageView>();
    EXPECT_EQ(image->sprite, "teddy");
    EXPECT_LT(image->color.a, 0.5f);
    EXPECT_FALSE(image->pointerTarget);
    // Behind the strip's toys.
    EXPECT_EQ(shown->SiblingIndex(), 0);
    // A toy back in its place fills it again.
    Carry("TeddyIcon2", Centre("BallIcon"));
    EXPECT_EQ(Standing("Teddy"), (std::vector<std::string>{"TeddyIcon2"}));
    EXPECT_EQ(outline(), nullptr);
}

TEST_F(RoomStripTest, ToysOfThePlaceThrownIntoTheBinComeBackToItWithoutEverStandingTwoDeep) {
    OpenRoom();
    const Vec2 home = NodeRectExtensions::Pos(NodeOf("BlockRedIcon"));
    const Vec2 bin = ScriptedPointer::CentreOf(*Find("/Canvas/Room/Bin"));
    PullOut("BlockRedIcon", Screen({100.f, 0.f}));
    PullOut("BlockRedIcon2", Screen({0.f, 0.f}));
    ASSERT_EQ(Standing("BlockRed"), (std::vector<std::string>{"BlockRedIcon3"}));
    // A fresh one swallowed goes back into the pool, hidden at its place and at its strip size.
    Carry("BlockRedIcon2", bin);
    Frames(60);
    EXPECT_FALSE(NodeOf("BlockRedIcon2")->ActiveSelf());
    EXPECT_EQ(NodeOf("BlockRedIcon2")->Parent(), Content());
    EXPECT_EQ(Standing("BlockRed"), (std::vector<std::string>{"BlockRedIcon3"}));
    // The place's own toy grows back into its place; the fresh one standing there makes way for it.
    Carry("BlockRedIcon", bin);
    Frames(180);
    EXPECT_EQ(Standing("BlockRed"), (std::vector<std::string>{"BlockRedIcon"}));
    ExpectHome("BlockRedIcon", home, {90.f, 90.f});
    EXPECT_FALSE(Object("BlockRedIcon")->IsDestroyed);
}

TEST_F(RoomStripTest, TheFreshToyThatTakesALiftedOnesPlaceIsWrittenByTheQuietTimeSave) {
    OpenRoom();
    auto* spares = Find("/Canvas/Room/Strip/Spares/Teddy")->GetComponent<Mirovan::Kivo::KvoPoolable>();
    ASSERT_NE(spares, nullptr);
    const Vec2 from = Centre("TeddyIcon");
    m_finger->Press(1, from);
    // The half-second check starts again from here, with nothing waiting to be saved.
    ASSERT_TRUE(Controller()->Save());
    m_finger->Move(1, from + Vec2{0.f, 120.f}, 3, 1);
    ASSERT_EQ(Standing("Teddy"), (std::vector<std::string>{"TeddyIcon2"}));
    // Held still in the finger: the pool's change is all there is to write.
    Frames(static_cast<int>(Mirovan::Kivo::KvoAutosaver::kQuiet * 60.f) + 2);
    auto& serializer = Engine()->GetSystem<Mirovan::Serialization::GamePersisters>()->Serializer();
    serializer.Flush();
    const auto onDisk =
        serializer.Load<Mirovan::Kivo::KvoPersisterData>(Mirovan::Kivo::KvoPersister::GetPath());
    ASSERT_TRUE(onDisk.has_value());
    std::vector<std::string> out;
    for (const auto& scene : onDisk->m_sceneData)
        for (const auto& record : scene.m_saveables)
            if (record.id == spares->Owner()->ObjectId())
                out = record.GetStrings(Mirovan::Kivo::SaveKeys::ForComponent(
                    Mirovan::Kivo::SaveKeys::PoolableRelease, spares->ComponentId()));
    EXPECT_EQ(out, (std::vector<std::string>{"TeddyIcon2"}));
    m_finger->Release(1);
}

TEST_F(RoomStripTest, RoomToyDroppedOnTheStripGlidesUpOutOfItsWay) {
    OpenRoom();
    const Vec2 iconPos = NodeRectExtensions::Pos(NodeOf("BlockBlueIcon"));
    const Vec2 over = Centre("BlockBlueIcon");
    Carry("Car", over);
    EXPECT_FALSE(Object("Car")->IsInAction);
    EXPECT_GE(BottomOf("Car"), StripTop()) << "the car does not lie over the strip's toys";
    EXPECT_LT(BottomOf("Car"), StripTop() + 10.f) << "it moved just far enough";
    EXPECT_NEAR(Centre("Car").x, over.x, 1.f);
    EXPECT_EQ(NodeOf("Car")->Parent(), Find("/Canvas/Room/Toys"));
    ExpectHome("BlockBlueIcon", iconPos, {90.f, 90.f});
    EXPECT_EQ(Standing("BlockBlue"), (std::vector<std::string>{"BlockBlueIcon"}));
}

TEST_F(RoomStripTest, ScrollPositionAndPulledOutToysAreFoundAsLeftAfterARelaunch) {
    OpenRoom();
    SwipeStrip(Centre("CarIcon"), -90.f);
    const float scrolled = ScrollX();
    ASSERT_LT(scrolled, 140.f);
    ASSERT_GT(scrolled, Strip()->m_limit.x) << "stopped between its limits, where a wrong restore shows";
    PullOut("BallIcon", Screen({100.f, 0.f}));
    ASSERT_EQ(NodeOf("BallIcon")->Parent(), Find("/Canvas/Room/Toys"));
    const Vec2 ballInRoom = NodeRectExtensions::Pos(NodeOf("BallIcon"));
    TapOn("/Canvas/Room/Home");
    ASSERT_EQ(World().ActiveSceneName(), "menu");

    OpenRoom();
    EXPECT_EQ(ScrollX(), std::trunc(scrolled));
    EXPECT_EQ(NodeOf("BallIcon")->Parent(), Find("/Canvas/Room/Toys"));
    EXPECT_EQ(NodeRectExtensions::Pos(NodeOf("BallIcon")),
              (Vec2{std::trunc(ballInRoom.x), std::trunc(ballInRoom.y)}));
    const Vec2 grown = NodeRectExtensions::Size(NodeOf("BallIcon"));
    EXPECT_NEAR(grown.x, 90.f * 1.44f, 0.01f);
    EXPECT_NEAR(grown.y, 90.f * 1.44f, 0.01f);
    EXPECT_EQ(Standing("Ball"), (std::vector<std::string>{"BallIcon2"}));
    EXPECT_FALSE(NodeOf("BallIcon3")->ActiveSelf());
}

// The strip looks for toys over it only when something may have come to rest there: a toy set over it with
// no drop, landing or event stays while nothing changes, and glides up once the screen changes.
TEST_F(RoomStripTest, AToyPutOverTheStripWithoutADropStaysUntilTheScreenChangesThenGlidesUp) {
    OpenRoom();
    NodeOf("Car")->Rect().SetWorldPosition(Centre("BlockBlueIcon"));
    Frames(30);
    EXPECT_LT(BottomOf("Car"), StripTop()) << "nothing has changed: the strip has not looked";
    World().SetScreenSize(1280, 800);
    Frames(30);
    EXPECT_FALSE(Object("Car")->IsInAction);
    EXPECT_GE(BottomOf("Car"), StripTop()) << "the strip moved with the screen and looked again";
    EXPECT_LT(BottomOf("Car"), StripTop() + 10.f);
}
