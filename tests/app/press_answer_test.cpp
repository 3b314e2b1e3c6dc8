// Everything a finger acts on in the shipped rooms shows the press at once and springs back after it.
#include "platform/scene/press_answer.h"

#include "app/shipped_game.h"

using platform::headless::ScriptedPointer;

namespace {

class PressAnswerInRoomsTest : public testing_support::ShippedGameTest {};

// The squash a press leaves on the node a finger went down on, or on the nearest one above it.
bool ShowsThePress(platform::SceneNode* node) {
    for (; node; node = node->Parent())
        if (auto* image = node->GetComponent<platform::ImageView>())
            if (image->drawScale == platform::PressAnswer::kSquash) return true;
    return false;
}

}  // namespace

TEST_F(PressAnswerInRoomsTest, EveryThingAFingerActsOnInTheRoomsShowsThePressAtOnceAndSpringsBack) {
    struct Case {
        const char* scene;
        std::vector<std::string> things;
    };
    const Case cases[] = {
        {"room",
         {"/Canvas/Room/Toys/Teddy", "/Canvas/Room/Toys/Drum", "/Canvas/Room/Fridge",
          "/Canvas/Room/Toys/Ball", "/Canvas/Room/Home"}},
        {"art",
         {"/Canvas/Art/Toys/RedCrayon", "/Canvas/Art/Toys/Brush", "/Canvas/Art/Boards/Palette/RedPot",
          "/Canvas/Art/Boards/Stamps/StarStamp", "/Canvas/Art/Home"}},
        {"dressup",
         {"/Canvas/Dress/Sheet/StarSticker", "/Canvas/Dress/Wardrobe/HatsRow/HatsStrip/Item1",
          "/Canvas/Dress/Wardrobe/PotRed", "/Canvas/Dress/Show", "/Canvas/Dress/Undo",
          "/Canvas/Dress/Surprise"}},
    };
    Launch();
    for (const Case& c : cases) {
        ASSERT_TRUE(World().LoadSceneNow(c.scene));
        Frames(3);
        for (const std::string& path : c.things) {
            platform::SceneNode* thing = Find(path);
            if (!thing) continue;
            m_finger->Press(1, ScriptedPointer::CentreOf(*thing));
            EXPECT_TRUE(ShowsThePress(thing)) << path;
            Frames(1);
            EXPECT_TRUE(ShowsThePress(thing)) << path;
            const platform::NodeHandle handle = thing->Handle();
            m_finger->Release(1);
            Frames(30);
            // The house button has left the room by now, and the thing with it.
            if (handle.Get()) {
                EXPECT_FALSE(ShowsThePress(handle.Get())) << path;
            }
            // Anything a tap opened or moved settles before the next press.
            Frames(60);
            if (World().ActiveSceneName() != c.scene) {
                ASSERT_TRUE(World().LoadSceneNow(c.scene));
                Frames(3);
            }
        }
    }
}
