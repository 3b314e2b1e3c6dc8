// The first playable scene, played as a child plays it: the shipped content/scenes/room.json on the
// headless backend, the build list from content/scenes/build.json, fingers through scripted pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/save_on_exit.h"
#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/bgm_manager.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/gestures/kvo_draggable.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"
#include "support/content_scene.h"
#include "support/game_components.h"

namespace fs = std::filesystem;
using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoGameController;
using Mirovan::Kivo::KvoObject;
using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

constexpr float kFrame = 1.f / 60.f;
// A scene of the build without play of its own, to leave the room for.
constexpr const char* kPictureScene = "room_layout";

int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame));
}

// Where a toy stands, as the save record keeps it: its parent object, the node it hangs under and its
// position truncated to whole units.
struct Placement {
    std::string parentObject;
    std::string parentNode;
    int x = 0;
    int y = 0;
    bool operator==(const Placement&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << "{parent " << (p.parentObject.empty() ? "none" : p.parentObject) << ", under "
              << p.parentNode << ", at " << p.x << "," << p.y << "}";
}

class RoomSceneTest : public testing_support::ContentSceneTest {
protected:
    static void SetUpTestSuite() { testing_support::RegisterGameComponents(); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartScene("room"));
        // The scene starter starts the game controller in the first frame.
        Frames(2);
        ASSERT_NE(Controller(), nullptr);
    }

    void Frames(int n) { m_finger->Frames(n); }
    KvoGameController* Controller() {
        SceneNode* node = World().Find("/Canvas/Controller");
        return node ? node->GetComponent<KvoGameController>() : nullptr;
    }
    // Found by id: a toy's node moves between parents.
    KvoObject* Object(const std::string& id) { return Controller()->GetObjectById(id); }
    SceneNode* NodeOf(const std::string& id) { return Object(id)->Node(); }
    SceneNode* Find(const std::string& path) {
        SceneNode* node = World().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }

    // The screen pixel of a point given in the room's design units.
    Vec2 Screen(Vec2 design) { return Find("/Canvas/Room")->Rect().WorldTransform().Apply(design); }

    // Picks the toy up at its centre, carries it to the screen point and lets go.
    void Carry(const std::string& id, Vec2 to) {
        m_finger->Drag(1, ScriptedPointer::CentreOf(*NodeOf(id)), to, 10, 1);
    }

    Mirovan::Audio::SfxManager* Sfx() {
        auto* audio = Mirovan::Core::MrvEngine::Instance()->GetSystem<Mirovan::Audio::AudioSystem>();
        return audio ? audio->GetManager<Mirovan::Audio::SfxManager>() : nullptr;
    }

    Placement PlacementOf(KvoObject* obj) {
        const Vec2 pos = obj->RootTransform()->AnchoredPosition();
        return {obj->Parent() ? obj->Parent()->ObjectId() : std::string(), obj->Node()->Parent()->Path(),
                static_cast<int>(std::trunc(pos.x)), static_cast<int>(std::trunc(pos.y))};
    }
    std::map<std::string, Placement> SaveablePlacements() {
        std::map<std::string, Placement> out;
        for (KvoObject* obj : Controller()->SaveableObjects()) out[obj->ObjectId()] = PlacementOf(obj);
        return out;
    }

    void DropIntoBasket(const std::string& id) {
        Carry(id, ScriptedPointer::CentreOf(*Find("/Canvas/Room/Basket/Inside")));
        Frames(FramesFor(0.5f));
    }
};

bool SpriteExists(const fs::path& sprites, const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if (fs::exists(sprites / (name + ext))) return true;
    return false;
}

void CollectSprites(const SceneNode& node, std::vector<std::string>& out) {
    for (const auto* image : node.GetComponents<platform::ImageView>())
        if (!image->sprite.empty()) out.push_back(image->sprite);
    for (const auto& child : node.Children()) CollectSprites(*child, out);
}

}  // namespace

TEST_F(RoomSceneTest, RoomLoadsOnItsOwnAndItsFileIsClean) {
    // The game starts in the menu; the room comes right after it and can be started by name.
    EXPECT_EQ(m_buildList.front(), "menu");
    EXPECT_EQ(World().BuildIndexOf("room"), 1);

    // What the scene validator checks: no loader issue, every sprite there.
    platform::LogCapture log;
    const platform::SceneLoadResult loaded =
        platform::SceneLoader().LoadFile(m_content + "/scenes/room.json", false);
    for (const auto& issue : loaded.issues) ADD_FAILURE() << issue.ToString();
    std::vector<std::string> sprites;
    for (const auto& root : loaded.roots) CollectSprites(*root, sprites);
    EXPECT_FALSE(sprites.empty());
    for (const std::string& sprite : sprites)
        EXPECT_TRUE(SpriteExists(fs::path(m_content) / "sprites", sprite)) << sprite;

    // Set up and played for a second, the room has nothing to complain about.
    Frames(60);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));

    // The room's playlist (the second, after the menu's) plays the house's own looping music.
    auto* audio = Mirovan::Core::MrvEngine::Instance()->GetSystem<Mirovan::Audio::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    auto* music = audio->GetManager<Mirovan::Audio::BgmManager>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->BgmIndex(), 1);
    ASSERT_NE(music->Source(), nullptr);
    EXPECT_TRUE(music->Source()->IsPlaying());
    EXPECT_EQ(music->Source()->GetAudioName(), "music_room");

    // Every toy the child can move is saved with the scene.
    int toys = 0;
    for (const auto& [id, obj] : Controller()->Objects()) {
        if (!obj->ComponentSystem().GetComponent<Mirovan::Kivo::KvoDraggable>()) continue;
        ++toys;
        EXPECT_TRUE(obj->m_isSaveable) << id;
    }
    EXPECT_GT(toys, 0);
}

TEST_F(RoomSceneTest, ToyCarriedOverTheBasketGlidesInAndSticks) {
    KvoObject* basket = Object("Basket");
    SceneNode* inside = Find("/Canvas/Room/Basket/Inside");
    const Vec2 target = ScriptedPointer::CentreOf(*inside);

    m_finger->Press(1, ScriptedPointer::CentreOf(*NodeOf("Teddy")));
    m_finger->Move(1, target, 10, 1);
    Frames(1);
    EXPECT_EQ(m_backend->Sound().StartCount("pickup"), 1);
    EXPECT_TRUE(Object("Teddy")->IsInAction);
    m_finger->Release(1, target);

    // The collision is found in the next frame: the teddy hangs under the opening at once, and glides.
    Frames(2);
    KvoObject* teddy = Object("Teddy");
    EXPECT_EQ(teddy->Parent(), basket);
    EXPECT_EQ(teddy->Node()->Parent(), inside);
    EXPECT_TRUE(teddy->IsInAction);
    // The wicker is heard when the teddy lands at the end of its glide, not as it is let go.
    EXPECT_EQ(m_backend->Sound().StartCount("land_basket"), 0);
    std::string area;
    EXPECT_TRUE(teddy->ObjectData().TryGetString(Mirovan::Kivo::SaveKeys::ColliderArea, area));
    EXPECT_EQ(area, "basket");

    // At rest in the opening's row, alone: centred, its lower edge on the opening's centre line (the teddy
    // is 182 high), and it stays there: no fall.
    Frames(FramesFor(0.5f));
    EXPECT_FALSE(teddy->IsInAction);
    EXPECT_EQ(m_backend->Sound().StartCount("land_basket"), 1);
    const Vec2 pos = NodeRectExtensions::Pos(teddy->Node());
    EXPECT_NEAR(pos.x, 0.f, 1e-3f);
    EXPECT_NEAR(pos.y, 91.f, 1e-3f);
    Frames(30);
    EXPECT_EQ(NodeRectExtensions::Pos(teddy->Node()), pos);
    EXPECT_EQ(teddy->Node()->Parent(), inside);
}

TEST_F(RoomSceneTest, ToysInTheBasketStandSideBySideInTheOrderTheyWereDroppedAlong) {
    DropIntoBasket("Teddy");
    // Let go right of the teddy: the car comes after it in the row.
    Carry("Car", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Basket/Inside")) + Vec2{60.f, 0.f});
    Frames(FramesFor(0.5f));
    SceneNode* inside = Find("/Canvas/Room/Basket/Inside");
    ASSERT_EQ(NodeOf("Car")->Parent(), inside);
    // Widths 165 and 200 overlapping by 64 make a row 301 wide centred on the opening; lower edges on its
    // centre line (heights 182 and 143).
    const Vec2 teddy = NodeRectExtensions::Pos(NodeOf("Teddy"));
    const Vec2 car = NodeRectExtensions::Pos(NodeOf("Car"));
    EXPECT_NEAR(teddy.x, -68.f, 1e-3f);
    EXPECT_NEAR(teddy.y, 91.f, 1e-3f);
    EXPECT_NEAR(car.x, 50.5f, 1e-3f);
    EXPECT_NEAR(car.y, 71.5f, 1e-3f);

    // The teddy carried out again: the car alone moves to the middle.
    Carry("Teddy", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Toys")));
    Frames(FramesFor(0.5f));
    EXPECT_NE(NodeOf("Teddy")->Parent(), inside);
    EXPECT_NEAR(NodeRectExtensions::X(NodeOf("Car")), 0.f, 1e-3f);
}

TEST_F(RoomSceneTest, ToyTossedIntoTheBinIsSwallowedAndGrowsBackWhereItStarted) {
    SceneNode* toys = Find("/Canvas/Room/Toys");
    const Vec2 start = NodeRectExtensions::Pos(NodeOf("Ball"));
    ASSERT_EQ(NodeOf("Ball")->Parent(), toys);

    Carry("Ball", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Bin")));
    Frames(2);
    KvoObject* ball = Object("Ball");
    EXPECT_EQ(ball->Node()->Parent(), Find("/Canvas/Room/Bin"));
    EXPECT_TRUE(ball->IsInAction);

    // Swallowed in 0.3 s: shrunk to nothing, destroyed.
    Frames(FramesFor(0.35f));
    EXPECT_TRUE(ball->IsDestroyed);
    EXPECT_EQ(NodeRectExtensions::Scale(ball->Node()), (Vec2{0.f, 0.f}));

    // Back at its starting place at once, invisible for the respawn time...
    Frames(2);
    EXPECT_EQ(ball->Node()->Parent(), toys);
    EXPECT_EQ(NodeRectExtensions::Pos(ball->Node()), start);
    Frames(FramesFor(1.1f));
    EXPECT_EQ(NodeRectExtensions::Scale(ball->Node()), (Vec2{0.f, 0.f}));
    EXPECT_TRUE(ball->IsDestroyed);
    // ...then grown back in a third of it, and an ordinary toy again.
    Frames(FramesFor(0.6f));
    EXPECT_FALSE(ball->IsDestroyed);
    EXPECT_EQ(NodeRectExtensions::Scale(ball->Node()), (Vec2{1.f, 1.f}));
    EXPECT_EQ(NodeRectExtensions::Pos(ball->Node()), start);
    EXPECT_EQ(ball->Node()->Parent(), toys);

    // It can be picked up again.
    Carry("Ball", Screen({520.f, -200.f}));
    Frames(FramesFor(1.f));
    EXPECT_NEAR(NodeRectExtensions::X(ball->Node()), 520.f, 2.f);
}

TEST_F(RoomSceneTest, BinLidFlipsOpenWithAWhooshAsItSwallowsAToyAndTheToySaysPopWhenItComesBack) {
    SceneNode* lid = Find("/Canvas/Room/Bin/Lid");
    Carry("Ball", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Bin")));
    Frames(2);
    EXPECT_TRUE(Sfx()->IsSoundPlaying("whoosh"));
    Frames(FramesFor(0.15f));
    EXPECT_NEAR(NodeRectExtensions::Rotation(lid), 38.f, 0.5f);
    // Open while the toy goes in, then shut again.
    Frames(FramesFor(0.7f));
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(lid), 0.f);

    // The pop comes as the toy starts to grow back, not before.
    SceneNode* ball = NodeOf("Ball");
    int popAt = -1, growsAt = -1;
    for (int frame = 0; frame < FramesFor(1.5f) && (popAt < 0 || growsAt < 0); ++frame) {
        Frames(1);
        if (popAt < 0 && Sfx()->IsSoundPlaying("pop")) popAt = frame;
        if (growsAt < 0 && NodeRectExtensions::Scale(ball).x > 0.f) growsAt = frame;
    }
    ASSERT_GE(popAt, 0);
    ASSERT_GE(growsAt, 0);
    EXPECT_LE(std::abs(popAt - growsAt), 3) << "pop at frame " << popAt << ", growth at " << growsAt;
}

TEST_F(RoomSceneTest, DrumAnswersAPressWithASquashAndABeatOfItsSticks) {
    SceneNode* drum = NodeOf("Drum");
    SceneNode* left = Find("/Canvas/Room/Toys/Drum/StickLeft");
    SceneNode* right = Find("/Canvas/Room/Toys/Drum/StickRight");
    ASSERT_FLOAT_EQ(NodeRectExtensions::Rotation(left), 70.f);
    // The beat comes as the finger goes down, not when it lifts.
    m_finger->Press(1, ScriptedPointer::CentreOf(*drum));
    Frames(3);
    EXPECT_TRUE(Sfx()->IsSoundPlaying("drum_boom"));
    // Wider and lower, with both sticks down on the skin.
    EXPECT_GT(NodeRectExtensions::Scale(drum).x, 1.05f);
    EXPECT_LT(NodeRectExtensions::Scale(drum).y, 0.95f);
    EXPECT_LE(NodeRectExtensions::Rotation(left), 67.f);
    EXPECT_GE(NodeRectExtensions::Rotation(right), 360.f - 67.f);
    m_finger->Release(1);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(NodeRectExtensions::Scale(drum), (Vec2{1.f, 1.f}));
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(left), 70.f);
    EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(right), 290.f);
}

TEST_F(RoomSceneTest, TappedToyWobblesAndMakesItsOwnSound) {
    struct Case {
        const char* toy;
        const char* sound;
    };
    const Case cases[] = {{"Teddy", "squeak"},   {"Car", "honk"},        {"Top", "whirr"},
                          {"BlockRed", "knock"}, {"Ball", "boing"},      {"Duck", "quack"},
                          {"Star", "twinkle"},   {"TeddyIcon", "squeak"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toy);
        SceneNode* toy = NodeOf(c.toy);
        const Vec2 at = NodeRectExtensions::Pos(toy);
        m_finger->Tap(1, ScriptedPointer::CentreOf(*toy));
        Frames(3);
        EXPECT_TRUE(Sfx()->IsSoundPlaying(c.sound));
        EXPECT_GT(NodeRectExtensions::Rotation(toy), 3.f);
        EXPECT_LT(NodeRectExtensions::Rotation(toy), 20.f);
        Frames(FramesFor(0.6f));
        EXPECT_FLOAT_EQ(NodeRectExtensions::Rotation(toy), 0.f);
        EXPECT_EQ(NodeRectExtensions::Pos(toy), at);
    }
}

TEST_F(RoomSceneTest, ToyLetGoHighUpFallsOntoTheGroundBelowAndBounces) {
    struct Case {
        const char* toy;
        Vec2 letGo;
        const char* ground;
    };
    const Case cases[] = {
        {"Car", {-150.f, 300.f}, "/Canvas/Room/Floor"},
        {"BlockRed", {0.f, 420.f}, "/Canvas/Room/Floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toy);
        KvoObject* toy = Object(c.toy);
        Carry(c.toy, Screen(c.letGo));
        const float released = NodeRectExtensions::Y(toy->Node());
        EXPECT_NEAR(released, c.letGo.y, 2.f);

        // Falls, touches the ground, bounces up once and comes to rest on it.
        float lowest = released, rose = 0.f, previous = released;
        for (int i = 0; i < FramesFor(2.f); ++i) {
            Frames(1);
            const float y = NodeRectExtensions::Y(toy->Node());
            lowest = std::min(lowest, y);
            if (y > previous) rose = std::max(rose, y - lowest);
            previous = y;
        }
        EXPECT_GT(rose, 10.f) << "a hard landing bounces";
        EXPECT_FALSE(toy->IsInAction);
        const Vec2 rest = NodeRectExtensions::Pos(toy->Node());
        EXPECT_NEAR(rest.x, c.letGo.x, 2.f);
        EXPECT_LT(rest.y, released);
        EXPECT_TRUE(Mirovan::RectExt::Intersects(NodeRectExtensions::RectAgainstRoot(toy->Node()),
                                                 NodeRectExtensions::RectAgainstRoot(Find(c.ground))));
        Frames(30);
        EXPECT_EQ(NodeRectExtensions::Pos(toy->Node()), rest);
    }
}

TEST_F(RoomSceneTest, ToysOnTheShelfStandSideBySideAndOneLetGoAboveItFallsIntoTheRow) {
    SceneNode* row = Find("/Canvas/Room/Shelf/Row");
    KvoObject* shelf = Object("Shelf");
    // The authored three stand in their places already: the first layout moves nobody.
    const std::map<std::string, Vec2> authored = {
        {"Duck", {-108.f, 73.5f}}, {"BlockBlue", {20.f, 60.f}}, {"Star", {128.f, 60.f}}};
    Frames(30);
    for (const auto& [id, pos] : authored) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Object(id)->Parent(), shelf);
        EXPECT_EQ(NodeOf(id)->Parent(), row);
        EXPECT_EQ(NodeRectExtensions::Pos(NodeOf(id)), pos);
    }

    // Let go high above the shelf, between the duck and the block: the ball falls, meets the row and takes
    // its place in x order. Widths 160, 130, 120, 120 overlapping by 12 make a row 494 wide centred on the
    // shelf; lower edges level on the board.
    Carry("Ball", Screen({420.f, 420.f}));
    Frames(FramesFor(0.8f));
    ASSERT_EQ(Object("Ball")->Parent(), shelf);
    ASSERT_EQ(NodeOf("Ball")->Parent(), row);
    const std::map<std::string, Vec2> four = {{"Duck", {-167.f, 73.5f}},
                                              {"Ball", {-34.f, 65.f}},
                                              {"BlockBlue", {79.f, 60.f}},
                                              {"Star", {187.f, 60.f}}};
    for (const auto& [id, pos] : four) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(NodeRectExtensions::X(NodeOf(id)), pos.x, 1e-3f);
        EXPECT_NEAR(NodeRectExtensions::Y(NodeOf(id)), pos.y, 1e-3f);
    }
    EXPECT_FALSE(Object("Ball")->IsInAction);

    // The duck carried down to the floor: the three left close up in the middle.
    Carry("Duck", Screen({-20.f, -250.f}));
    Frames(FramesFor(1.5f));
    EXPECT_EQ(Object("Duck")->Parent(), nullptr);
    EXPECT_NEAR(NodeRectExtensions::X(NodeOf("Ball")), -108.f, 1e-3f);
    EXPECT_NEAR(NodeRectExtensions::X(NodeOf("Star")), 113.f, 1e-3f);

    // Left and entered again: the row and the duck on the floor are as they were.
    const std::map<std::string, Placement> left = SaveablePlacements();
    Controller()->ToScene(kPictureScene);
    Frames(2);
    ASSERT_TRUE(World().LoadScene("room"));
    Frames(3);
    EXPECT_EQ(SaveablePlacements(), left);
    EXPECT_EQ(NodeOf("Ball")->Parent(), Find("/Canvas/Room/Shelf/Row"));
    EXPECT_EQ(NodeOf("Duck")->Parent(), Find("/Canvas/Room/Toys"));
    Frames(30);
    EXPECT_NEAR(NodeRectExtensions::X(NodeOf("Ball")), -108.f, 1e-3f);
}

TEST_F(RoomSceneTest, ToyLetGoInTheDarkBandOfATallWindowComesBackOntoTheRoom) {
    // 600x1000 shows the room's 1920-wide picture with dark bands above and below it: the picture ends
    // 720 below the centre, the window 1600 below it.
    World().SetScreenSize(600, 1000);
    Frames(1);
    KvoObject* teddy = Object("Teddy");
    const float halfHeight = NodeRectExtensions::Height(teddy->Node()) / 2.f;
    Carry("Teddy", Screen({0.f, -1300.f}));
    ASSERT_LT(NodeRectExtensions::Y(teddy->Node()), -1200.f) << "let go in the band";
    Frames(FramesFor(2.f));
    EXPECT_FALSE(teddy->IsInAction);
    EXPECT_NEAR(NodeRectExtensions::Y(teddy->Node()) - halfHeight, -710.f, 1e-2f);

    // Back to landscape, whose screen ends 540 below the centre: Teddy, now below it, jumps up onto it,
    // which is where the toy strip lies (its top edge 352 below the centre), so it moves on up to stand
    // just above the strip, and is saved there.
    World().SetScreenSize(1280, 720);
    Frames(FramesFor(1.f));
    EXPECT_GE(NodeRectExtensions::Y(teddy->Node()) - halfHeight, -352.f);
    EXPECT_LE(NodeRectExtensions::Y(teddy->Node()) - halfHeight, -340.f);
    EXPECT_GE(PlacementOf(teddy).y - halfHeight, -353.f);
    EXPECT_FALSE(Controller()->AutoSavePending());
}

TEST_F(RoomSceneTest, StripScrollsSidewaysBetweenItsToysAndStopsAtItsLimits) {
    SceneNode* content = Find("/Canvas/Room/Strip/Viewport/Content");
    auto* strip = content->GetComponent<Mirovan::Kivo::KvoScrollable>();
    ASSERT_NE(strip, nullptr);
    const float y = NodeRectExtensions::Y(content);
    // A finger between two toys of the strip moves the strip, not a toy; far to the left it stops at the
    // lower limit, and coasting never takes it beyond.
    const Vec2 gap =
        (ScriptedPointer::CentreOf(*NodeOf("DuckIcon")) + ScriptedPointer::CentreOf(*NodeOf("CarIcon"))) *
        0.5f;
    m_finger->Drag(1, gap, gap + Vec2{-900.f, 0.f}, 10, 1);
    Frames(FramesFor(1.f));
    EXPECT_EQ(NodeRectExtensions::X(content), strip->m_limit.x);
    EXPECT_EQ(NodeRectExtensions::Y(content), y);
    EXPECT_EQ(Object("DuckIcon")->Parent(), Object("Strip"));
    EXPECT_EQ(NodeOf("DuckIcon")->Parent(), content);
    // The last toy of the strip is in view now.
    SceneNode* viewport = Find("/Canvas/Room/Strip/Viewport");
    const auto last = content->Children().back().get();
    EXPECT_LE(NodeRectExtensions::RectAgainstOther(last, viewport).x + NodeRectExtensions::Width(last) / 2.f,
              NodeRectExtensions::Width(viewport) / 2.f);
}

TEST_F(RoomSceneTest, LeftAndEnteredAgainEveryToyIsWhereItWasLeft) {
    // Play a little: one toy into the basket, one into the bin (and back), one dropped onto the floor,
    // one pulled out of the strip onto the floor, a tap on the drum.
    DropIntoBasket("Teddy");
    Carry("Ball", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Bin")));
    Frames(FramesFor(2.5f));
    Carry("Car", Screen({-150.f, 300.f}));
    // Pulled up out of the strip first (a sideways pull scrolls it), then carried to its spot.
    const Vec2 duck = ScriptedPointer::CentreOf(*NodeOf("DuckIcon"));
    m_finger->Press(1, duck);
    m_finger->Move(1, duck + Vec2{0.f, 60.f}, 3, 1);
    m_finger->Move(1, Screen({-60.f, -300.f}), 5, 1);
    m_finger->Release(1);
    Frames(FramesFor(2.f));
    m_finger->Tap(1, ScriptedPointer::CentreOf(*NodeOf("Drum")), 3);
    Frames(2);
    EXPECT_TRUE(Sfx()->IsSoundPlaying("drum_boom"));
    auto* drum = Object("Drum")->ComponentSystem().GetComponent<Mirovan::Kivo::KvoTappable>();
    ASSERT_NE(drum, nullptr);
    EXPECT_EQ(drum->Index(), 1);
    EXPECT_EQ(Object("DuckIcon")->Parent(), nullptr);
    for (const auto& [id, obj] : Controller()->Objects()) EXPECT_FALSE(obj->IsInAction) << id;

    const std::map<std::string, Placement> left = SaveablePlacements();
    ASSERT_EQ(left.at("Teddy").parentObject, "Basket");

    // Leave for another scene of the build: the play state reaches the data folder.
    const std::string other = kPictureScene;
    Controller()->ToScene(other);
    Frames(2);
    ASSERT_EQ(World().ActiveSceneName(), other);
    EXPECT_TRUE(m_backend->Data().Exists(Mirovan::Kivo::KvoPersister::kFileName));

    // Back again (the other scene has no play controller of its own to leave by).
    ASSERT_TRUE(World().LoadScene("room"));
    Frames(3);
    ASSERT_EQ(World().ActiveSceneName(), "room");
    ASSERT_NE(Controller(), nullptr);
    const std::map<std::string, Placement> found = SaveablePlacements();
    EXPECT_EQ(found, left);
    EXPECT_EQ(Object("Teddy")->Parent(), Object("Basket"));
    EXPECT_EQ(NodeOf("Teddy")->Parent(), Find("/Canvas/Room/Basket/Inside"));
    EXPECT_EQ(NodeOf("DuckIcon")->Parent(), Find("/Canvas/Room/Toys"));
    EXPECT_EQ(Object("Drum")->ComponentSystem().GetComponent<Mirovan::Kivo::KvoTappable>()->Index(), 1);

    // And the toys still play: the teddy comes out of the basket and falls to the floor.
    Carry("Teddy", Screen({-300.f, 200.f}));
    Frames(FramesFor(2.f));
    EXPECT_EQ(Object("Teddy")->Parent(), nullptr);
    EXPECT_EQ(NodeOf("Teddy")->Parent(), Find("/Canvas/Room/Toys"));
    EXPECT_LT(NodeRectExtensions::Y(NodeOf("Teddy")), 0.f);
}

TEST_F(RoomSceneTest, ClosingTheGameSavesThePlayOfTheOpenRoom) {
    DropIntoBasket("Teddy");
    // Play is also saved as it goes, on a background writer; closing waits for the disk and holds the last
    // frame. What the game does when its window closes:
    EXPECT_EQ(Luntor::Kivo::SaveOpenPlayScenes(World()), 1);
    const auto after = m_backend->Data().ReadText(Mirovan::Kivo::KvoPersister::kFileName);
    ASSERT_TRUE(after.has_value());
    const auto doc = platform::Json::parse(*after);
    bool teddyInBasket = false;
    for (const auto& scene : doc["m_sceneData"])
        for (const auto& rec : scene["m_saveables"])
            if (rec["id"] == "Teddy")
                for (const auto& kv : rec["kv"])
                    teddyInBasket = teddyInBasket || (kv["k"] == "parent" && kv["v"] == "Basket");
    EXPECT_TRUE(teddyInBasket);
}

TEST_F(RoomSceneTest, DemoScriptPlaysInTheRoom) {
    // The demo aims at fixed screen points: when the room's layout moves, these catch a demo that misses.
    const Vec2 carStart = NodeRectExtensions::Pos(NodeOf("Car"));
    const Vec2 ballStart = NodeRectExtensions::Pos(NodeOf("Ball"));
    std::string error;
    ASSERT_TRUE(m_backend->Host().PlayScriptFile(m_content + "/scripts/demo.json", error)) << error;
    // The demo opens with Accept on the consent panel and Play in the menu, which land on bare wall here;
    // the drum is tapped 5.2 s in, three seconds after the room's strokes begin: its sound plays right after.
    Frames(FramesFor(5.25f));
    EXPECT_TRUE(Sfx()->IsSoundPlaying("drum_boom"));
    EXPECT_EQ(Object("Drum")->ComponentSystem().GetComponent<Mirovan::Kivo::KvoTappable>()->Index(), 1);
    Frames(FramesFor(1.5f));
    EXPECT_FALSE(m_backend->Host().ScriptPlaying());

    EXPECT_EQ(Object("Teddy")->Parent(), Object("Basket"));
    // The ball went into the bin and grew back where it started.
    EXPECT_EQ(NodeOf("Ball")->Parent(), Find("/Canvas/Room/Toys"));
    EXPECT_FALSE(Object("Ball")->IsDestroyed);
    EXPECT_EQ(NodeRectExtensions::Pos(NodeOf("Ball")), ballStart);
    // The car, let go high up to the left, came down on the floor there.
    const Vec2 car = NodeRectExtensions::Pos(NodeOf("Car"));
    EXPECT_LT(car.x, carStart.x - 100.f);
    EXPECT_TRUE(
        Mirovan::RectExt::Intersects(NodeRectExtensions::RectAgainstRoot(NodeOf("Car")),
                                     NodeRectExtensions::RectAgainstRoot(Find("/Canvas/Room/Floor"))));
    for (const auto& [id, obj] : Controller()->Objects()) EXPECT_FALSE(obj->IsInAction) << id;
}
