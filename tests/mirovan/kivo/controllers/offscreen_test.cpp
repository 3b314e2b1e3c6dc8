// A toy the child can move is never left where it cannot be seen: dropped into the dark bands of a narrow
// window it comes back into the room after its fall, and when the window changes shape the toys outside
// the new view jump back in. Toys held by another object or scrolled in a strip stay where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/groundable/kvo_gravityable.h"
#include "mirovan/kivo/play_fixture.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoGameController;
using Mirovan::Kivo::KvoGravityable;
using Mirovan::Kivo::KvoObject;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

// The room (play area) is 1600 by 900 on a 1280 by 720 reference, on a canvas that expands:
// 600x1000 (tall) shows x within 640 and y within 450 of the room's centre, with dark bands above and
// below; 1280x720 shows 640 by 360; 1600x720 (wide) 800 by 360.
struct Screen {
    int w, h;
};
constexpr Screen kTall{600, 1000}, kLandscape{1280, 720}, kWide{1600, 720};
constexpr float kDeepFloor = 1000.f, kThinFloor = 40.f;

class OffscreenTest : public ::testing::Test {
protected:
    void Open(Screen screen, float floorHeight = kDeepFloor) {
        testing_support::RegisterPlayComponents();
        // The old backend goes first: it takes its services with it.
        m_finger.reset();
        m_scene.reset();
        platform::headless::HeadlessBackend::Options options;
        options.screenWidth = screen.w;
        options.screenHeight = screen.h;
        m_scene = std::make_unique<testing_support::TestScene>(options);
        m_scene->SetScenes(
            {{"room", testing_support::FixtureText("mirovan/kivo/controllers/room_with_play_area.json",
                                                   {{"floorY", std::to_string(-320.f - floorHeight / 2.f)},
                                                    {"floorHeight", std::to_string(floorHeight)}})}});
        m_finger = std::make_unique<ScriptedPointer>(m_scene->Backend(), 1.f / 60.f);
        m_finger->Frames(2);
        ASSERT_NE(Controller(), nullptr);
    }

    KvoGameController* Controller() {
        return m_scene->Find("/Canvas/Controller")->GetComponent<KvoGameController>();
    }
    KvoObject* Object(const std::string& id) { return Controller()->GetObjectById(id); }
    platform::SceneNode* Node(const std::string& id) { return Object(id)->Node(); }
    // Where the toy is, in the room's design units.
    Vec2 At(const std::string& id) {
        const Mirovan::PosRect r = NodeRectExtensions::RectAgainstRoot(Node(id));
        return {r.x, r.y};
    }
    bool Falling(const std::string& id) {
        auto* gravity = Node(id)->GetComponent<KvoGravityable>();
        return gravity && gravity->ShouldFall();
    }

    // A finger picks the toy up and lets go of it with its centre at the given place.
    void DropAt(const std::string& id, Vec2 to) {
        const float scale = m_scene->Find("/Canvas")->Rect().LocalScale().x;
        const Vec2 from = ScriptedPointer::CentreOf(*Node(id));
        const Vec2 now = At(id);
        m_finger->Drag(1, from, {from.x + (to.x - now.x) * scale, from.y + (to.y - now.y) * scale}, 5, 1);
    }
    void Settle(const std::string& id) {
        for (int i = 0; i < 600 && (Falling(id) || Object(id)->IsInAction); ++i) m_finger->Frames(1);
        ASSERT_FALSE(Falling(id) || Object(id)->IsInAction) << id << " never came to rest";
    }
    void Resize(Screen screen) {
        m_scene->World().SetScreenSize(screen.w, screen.h);
        m_finger->Frames(1);
    }

    std::unique_ptr<testing_support::TestScene> m_scene;
    std::unique_ptr<ScriptedPointer> m_finger;
};

TEST_F(OffscreenTest, ToyDroppedIntoABandOfATallScreenComesBackIntoTheRoom) {
    struct Case {
        const char* name;
        float floorHeight;
        const char* toy;
        Vec2 drop;
        // Where it ends; for a toy that falls onto the floor from above only its x is certain.
        Vec2 rest;
        bool onlyX;
    };
    // The lower band begins at -450: a fallen toy comes back until its lower edge is 10 above it (y -390),
    // at once when nothing of it could be seen, pushed up when a part could; one that cannot fall stops
    // with its lower edge on it (y -400).
    for (const Case c :
         {Case{"below, on the floor", kDeepFloor, "Teddy", {0, -700}, {0, -390}, false},
          Case{"below every ground", kThinFloor, "Teddy", {0, -1000}, {0, -390}, false},
          Case{"partly below", kDeepFloor, "Teddy", {0, -460}, {0, -390}, false},
          Case{"above the room", kDeepFloor, "Teddy", {200, 700}, {200, 0}, true},
          Case{"below, cannot fall", kDeepFloor, "Block", {-500, -700}, {-500, -400}, false}}) {
        SCOPED_TRACE(c.name);
        Open(kTall, c.floorHeight);
        DropAt(c.toy, c.drop);
        // On its way back it never leaves the room at the top either.
        float highest = At(c.toy).y;
        for (int i = 0; i < 600 && (Falling(c.toy) || Object(c.toy)->IsInAction); ++i) {
            m_finger->Frames(1);
            highest = std::max(highest, At(c.toy).y);
        }
        if (!c.onlyX) {
            EXPECT_LE(highest + 50.f, 450.f);
        }
        m_finger->Frames(30);
        const Vec2 at = At(c.toy);
        EXPECT_NEAR(at.x, c.rest.x, 1e-3f);
        if (c.onlyX) {
            // On the floor, whose top is at -320.
            EXPECT_LT(at.y, -200.f);
            EXPECT_GE(at.y - 50.f, -450.f);
        } else {
            EXPECT_NEAR(at.y, c.rest.y, 1e-3f);
        }
        EXPECT_FALSE(Falling(c.toy));
        // The toys nobody touched are where the room put them.
        EXPECT_EQ(At("Ball"), (Vec2{-300, -270}));
    }
}

TEST_F(OffscreenTest, ToyDroppedInsideTheRoomLandsWhereItWasDropped) {
    Open(kTall);
    DropAt("Teddy", {-150, -100});
    Settle("Teddy");
    EXPECT_NEAR(At("Teddy").x, -150.f, 1e-3f);
    // On the floor, inside the room.
    EXPECT_LT(At("Teddy").y, -200.f);
    EXPECT_GT(At("Teddy").y, -390.f);
}

TEST_F(OffscreenTest, ChangingTheScreenBringsTheToysOutsideBackAndNothingElse) {
    struct Case {
        const char* name;
        Screen from, to;
        Vec2 drop;
        // Teddy's place after the change; NaN: as before it.
        Vec2 after;
        // The window changes while Teddy is still being pushed up.
        bool midPushUp;
    };
    const float same = std::numeric_limits<float>::quiet_NaN();
    // Teddy rests low in the tall room's floor, which a landscape screen does not show: it jumps up until
    // its lower edge is on the screen's (-360). Teddy at the left edge of a wide screen is beyond the tall
    // screen's left edge (-640): it jumps right.
    for (const Case c :
         {Case{"tall to landscape", kTall, kLandscape, {0, -700}, {0, -310}, false},
          Case{"wide to tall", kWide, kTall, {-750, 0}, {-590, same}, false},
          Case{"tall to landscape, still rising", kTall, kLandscape, {0, -460}, {0, -300}, true}}) {
        SCOPED_TRACE(c.name);
        Open(c.from);
        DropAt("Teddy", c.drop);
        auto* gravity = Node("Teddy")->GetComponent<KvoGravityable>();
        if (c.midPushUp) {
            for (int i = 0; i < 60 && !gravity->IsBouncing(); ++i) m_finger->Frames(1);
            ASSERT_TRUE(gravity->IsBouncing());
        } else {
            Settle("Teddy");
            m_finger->Frames(60);
            ASSERT_FALSE(Controller()->AutoSavePending());
        }
        const Vec2 before = At("Teddy");

        Resize(c.to);
        if (!c.midPushUp) {
            EXPECT_TRUE(Controller()->AutoSavePending()) << "the jump is to be saved";
        }
        Settle("Teddy");
        // A jump, not a fall: Teddy stays where it jumped to.
        m_finger->Frames(60);
        EXPECT_FALSE(Falling("Teddy"));
        EXPECT_NEAR(At("Teddy").x, std::isnan(c.after.x) ? before.x : c.after.x, 1e-3f);
        EXPECT_NEAR(At("Teddy").y, std::isnan(c.after.y) ? before.y : c.after.y, 1e-3f);
        EXPECT_EQ(At("Ball"), (Vec2{-300, -270}));
        EXPECT_EQ(At("Block"), (Vec2{-500, -270}));
        // What a save writes is the place inside.
        int savedX = 0, savedY = 0;
        Mirovan::Kivo::SaveObjectData& record = Object("Teddy")->OnSave();
        ASSERT_TRUE(record.TryGetInt(Mirovan::Kivo::SaveKeys::PosX, savedX) &&
                    record.TryGetInt(Mirovan::Kivo::SaveKeys::PosY, savedY));
        EXPECT_EQ(savedX, static_cast<int>(At("Teddy").x));
        EXPECT_EQ(savedY, static_cast<int>(At("Teddy").y));
    }
}

TEST_F(OffscreenTest, ToysInABasketOrInAStripStayWhereTheyAreWhenTheScreenChanges) {
    Open(kWide);
    // Into the basket at the wide screen's right edge: Ball glides into it and the basket holds it.
    DropAt("Ball", {700, -190});
    Settle("Ball");
    ASSERT_EQ(Object("Ball")->Parent(), Object("Basket"));
    const Vec2 ball = At("Ball");
    ASSERT_GT(ball.x + 50.f, 640.f) << "the basket should reach beyond a tall screen";
    // The strip's icon reaches beyond a tall screen too; even without the strip as its parent object it
    // is left where the strip scrolled it.
    Object("Icon")->SetParent(nullptr);
    const Vec2 icon = At("Icon");

    Resize(kTall);
    m_finger->Frames(30);
    EXPECT_EQ(At("Ball"), ball);
    EXPECT_EQ(Object("Ball")->Parent(), Object("Basket"));
    EXPECT_EQ(At("Icon"), icon);
    EXPECT_EQ(At("Basket"), (Vec2{700, -220}));
}

}  // namespace
