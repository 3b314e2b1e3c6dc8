// The shipped dress-up room, content/scenes/dressup.json, entered from the menu and played with scripted
// fingers: the wardrobe's strips, the paints, the hair arrows and the present dress the child; stickers
// dragged onto the mirror show there and undo takes them off, last first; taps leave sparkles; the show steps
// its lights once; the labels read in every language; the house button leads back to the menu with the outfit
// saved.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/selection/kvo_selection.h"
#include "platform/scene/display.h"
#include "shipped_game.h"

namespace {

using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;
using testing_support::ShippedGameTest;

constexpr const char* kDress = "/Canvas/Dress";
constexpr const char* kStickers = "/Canvas/Dress/Mirror/Glass/Stickers";

// Drives the room as a player would, by taps and drags, and reads the result back from two places:
// the scene nodes, found by path, and the child's save record. Names such as "Sticker3" or
// "HatsRow" therefore tie these tests to the scene file.
class DressupSceneTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Launch();
        // Goes straight to the room by scene name; the two frames let it start before a test
        // touches it. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(World().LoadSceneNow("dressup"));
        Frames(2);
        ASSERT_NE(World().Find(kDress), nullptr);
    }

    // A missing node gives an empty string, so the comparison fails with a readable message; a
    // node that is there must carry an ImageView.
    std::string Sprite(const std::string& path) {
        SceneNode* node = Find(path);
        return node ? node->GetComponent<platform::ImageView>()->sprite : "";
    }
    std::string Wears(const std::string& part) { return Sprite(std::string(kDress) + "/Kid/" + part); }
    std::string Text(const std::string& path) {
        return Find(path)->GetComponent<platform::TextLabel>()->text;
    }
    // The values the child's save record holds under keys that begin with `prefix`.
    std::vector<std::string> Saved(const std::string& prefix) {
        std::vector<std::string> values;
        auto* kid = Find(std::string(kDress) + "/Kid")->GetComponent<Mirovan::Kivo::KvoObject>();
        // Searching backwards from position 0, rfind can match only at the start of the key, so
        // this is a prefix test. The values keep the record's order, which some tests compare
        // exactly.
        for (const auto& pair : kid->ObjectData().kv)
            if (pair.k.rfind(prefix, 0) == 0) values.push_back(pair.v);
        return values;
    }
    void TapItem(const std::string& row, int index) {
        // The first item has no number in its name: index 0 is "Item", index 2 is "Item2", so
        // ("Hats", 2) taps Wardrobe/HatsRow/HatsStrip/Item2.
        const std::string item = index == 0 ? "Item" : "Item" + std::to_string(index);
        TapOn(std::string(kDress) + "/Wardrobe/" + row + "Row/" + row + "Strip/" + item);
    }
    // The sprites of the mirror's shown stickers, slot by slot from the left.
    std::vector<std::string> OnTheMirror() {
        std::vector<std::string> shown;
        // The first sticker dropped takes Sticker3 and later ones the lower names, so this order
        // makes the result read in the order of dropping. Hidden places are skipped and leave no
        // gap in the list.
        for (const char* slot : {"Sticker3", "Sticker2", "Sticker1", "Sticker"}) {
            SceneNode* node = Find(std::string(kStickers) + "/" + slot);
            if (node && node->ActiveSelf())
                shown.push_back(node->GetComponent<platform::ImageView>()->sprite);
        }
        return shown;
    }
    // Carries a sticker of the sheet to a screen point and waits until it has grown back on the sheet.
    void DragSticker(const std::string& name, Vec2 to) {
        SceneNode* sticker = Find(std::string(kDress) + "/Sheet/" + name);
        // The sticker's centre is read anew for each drag, so carrying the same sticker twice
        // relies on the wait that ends the first drag.
        m_finger->Drag(1, ScriptedPointer::CentreOf(*sticker), to, 8, 1);
        Frames(90);
    }
    Vec2 Glass() { return ScriptedPointer::CentreOf(*Find(std::string(kDress) + "/Mirror/Glass")); }
    int Sparkles() {
        int count = 0;
        // Both conditions matter: the container may hold other children, and a hidden copy is not
        // a visible sparkle.
        for (const auto& child : Find(std::string(kDress) + "/Mirror/Glass/Sparkles")->Children())
            if (child->Name() == "renderer" && child->ActiveSelf()) ++count;
        return count;
    }
};

TEST_F(DressupSceneTest, TappingAWardrobeItemDressesTheChildAndSavesTheKind) {
    struct Case {
        const char* row;
        int index;
        const char* part;
        const char* sprite;
        const char* key;
    };
    // The cases run in one room without a reset. The shoes go to the boots and then back to index
    // 0, because the trainers are worn at the start and picking them first would prove nothing.
    // The saved key counts from one: index 1 of the hats is "hat2".
    const Case cases[] = {
        {"Hats", 1, "Hat", "hat_party_blue", "hat2"},
        {"Hats", 2, "Hat", "hat_sunhat_blue", "hat3"},
        {"Tops", 1, "Top", "top_dress_blue", "top2"},
        {"Tops", 2, "Top", "top_jumper_blue", "top3"},
        {"Shoes", 1, "Shoes", "shoes_boots_blue", "shoes2"},
        {"Shoes", 0, "Shoes", "shoes_trainers_blue", "shoes1"},
    };
    EXPECT_EQ(Wears("Hat"), "hat_cap_blue");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.index));
        TapItem(c.row, c.index);
        EXPECT_EQ(Wears(c.part), c.sprite);
        // The pick must be in the child's record at once, while the room is still open. Only its
        // presence is checked, as the other garments have keys there too.
        const std::vector<std::string> keys = Saved("array_key");
        EXPECT_NE(std::find(keys.begin(), keys.end(), c.key), keys.end());
    }
    // Every pick is answered: the child hops with a sound.
    EXPECT_TRUE(Sfx()->IsSoundPlaying("knock"));
}

TEST_F(DressupSceneTest, AGarmentDraggedOntoTheChildDressesItAndElsewhereGoesBack) {
    const std::string item = std::string(kDress) + "/Wardrobe/TopsRow/TopsStrip/Item1";
    const Vec2 from = ScriptedPointer::CentreOf(*Find(item));
    const Vec2 kid = ScriptedPointer::CentreOf(*Find(std::string(kDress) + "/Kid"));
    auto* strip = Find(std::string(kDress) + "/Wardrobe/TopsRow/TopsStrip")
                      ->GetComponent<Mirovan::Kivo::KvoSelection>();
    const float stripX = strip->Node()->Rect().AnchoredPosition().x;
    // Carried off the strip and let go away from the child: nothing changes, the dress is back in its place.
    m_finger->Press(1, from);
    m_finger->Move(1, from + Vec2{0.f, -80.f}, 4, 1);
    ASSERT_NE(strip->Carried(), nullptr);
    const Vec2 carried = strip->Carried()->Rect().WorldPosition();
    EXPECT_NEAR(carried.x, from.x, 1.f);
    EXPECT_NEAR(carried.y, from.y - 80.f, 1.f);
    m_finger->Release(1);
    Frames(2);
    EXPECT_EQ(strip->Carried(), nullptr);
    EXPECT_EQ(Wears("Top"), "top_tshirt_blue");
    EXPECT_FLOAT_EQ(Find(item)->GetComponent<platform::ImageView>()->color.a, 1.f);
    EXPECT_EQ(strip->Node()->Rect().AnchoredPosition().x, stripX);
    // Carried onto the child, it dresses the child as a tap on it would.
    m_finger->Press(1, from);
    m_finger->Move(1, from + Vec2{0.f, -60.f}, 3, 1);
    m_finger->Move(1, kid, 10, 1);
    m_finger->Release(1);
    Frames(2);
    EXPECT_EQ(Wears("Top"), "top_dress_blue");
    const std::vector<std::string> keys = Saved("array_key");
    EXPECT_NE(std::find(keys.begin(), keys.end(), "top2"), keys.end());
}

TEST_F(DressupSceneTest, GarmentPicturesAreAtLeastAsLargeAsAToyInTheHousesStrip) {
    ASSERT_TRUE(World().LoadSceneNow("room"));
    Frames(2);
    const auto area = [](const SceneNode* node) {
        const auto c = node->Rect().WorldCorners();
        return (c[3] - c[0]).Length() * (c[1] - c[0]).Length();
    };
    const float toy = area(Find("/Canvas/Room/Strip/Viewport/Content/TeddyIcon"));
    ASSERT_TRUE(World().LoadSceneNow("dressup"));
    Frames(2);
    for (const char* row : {"Hats", "Tops", "Shoes"})
        for (const char* item : {"Item", "Item1", "Item2"}) {
            const std::string path =
                std::string(kDress) + "/Wardrobe/" + row + "Row/" + row + "Strip/" + item;
            EXPECT_GE(area(Find(path)), toy) << path;
        }
}

TEST_F(DressupSceneTest, APaintTinColoursEveryGarmentButNotTheHair) {
    // Changing the top first shows that paint keeps the chosen kind: the dress must turn red, not
    // fall back to the top worn at the start.
    TapItem("Tops", 1);
    TapOn(std::string(kDress) + "/Wardrobe/PotRed");
    EXPECT_EQ(Wears("Hat"), "hat_cap_red");
    EXPECT_EQ(Wears("Top"), "top_dress_red");
    EXPECT_EQ(Wears("Shoes"), "shoes_trainers_red");
    EXPECT_EQ(Wears("Hair"), "hair_short");
    // Comparing the whole list also checks its length: one colour for each of the three garments,
    // and none for the hair.
    EXPECT_EQ(Saved("array_value"), (std::vector<std::string>{"colour1", "colour1", "colour1"}));
    TapOn(std::string(kDress) + "/Wardrobe/PotYellow");
    EXPECT_EQ(Wears("Top"), "top_dress_yellow");
    EXPECT_TRUE(Sfx()->IsSoundPlaying("blip"));
}

TEST_F(DressupSceneTest, TheHairArrowsStepThroughTheStylesAndStopAtTheEnds) {
    const std::string next = std::string(kDress) + "/HairNext", prev = std::string(kDress) + "/HairPrev";
    // The room opens on the first style, so stepping back must leave it there rather than wrap
    // round to the last.
    TapOn(prev);
    EXPECT_EQ(Wears("Hair"), "hair_short");
    TapOn(next);
    EXPECT_EQ(Wears("Hair"), "hair_bunches");
    TapOn(next);
    // This tap is one too many: curls is already the last style. The single step back below must
    // then give bunches; had the extra tap been counted past the end, it would still show curls.
    TapOn(next);
    EXPECT_EQ(Wears("Hair"), "hair_curls");
    TapOn(prev);
    EXPECT_EQ(Wears("Hair"), "hair_bunches");
    // The value is "0" while the second style is worn, so this pair is not the style's position
    // counted from zero.
    EXPECT_EQ(Saved("select_key"), (std::vector<std::string>{"0"}));
}

TEST_F(DressupSceneTest, ASwipeAlongAStripScrollsItWithinItsLimitsAndDressesNobody) {
    SceneNode* strip = Find(std::string(kDress) + "/Wardrobe/HatsRow/HatsStrip");
    const Vec2 from =
        ScriptedPointer::CentreOf(*Find(std::string(kDress) + "/Wardrobe/HatsRow/HatsStrip/Item1"));
    // The swipe starts on an item other than the one worn, so a press wrongly taken for a tap
    // would change the hat.
    m_finger->Drag(1, from, {from.x - 300.f, from.y}, 10, 1);
    Frames(60);
    EXPECT_EQ(Wears("Hat"), "hat_cap_blue");
    // The strip must have moved, but by no more than 40 units, although the finger travelled 300.
    EXPECT_LT(strip->Rect().AnchoredPosition().x, -1.f);
    EXPECT_GE(strip->Rect().AnchoredPosition().x, -40.f);
}

TEST_F(DressupSceneTest, StickersDroppedOnTheMirrorShowThereUntilUndoneLastFirst) {
    const Vec2 glass = Glass();
    EXPECT_TRUE(OnTheMirror().empty());
    DragSticker("StarSticker", glass);
    EXPECT_EQ(OnTheMirror(), (std::vector<std::string>{"star"}));
    // The sticker itself went into the mirror and grew back on the sheet.
    SceneNode* star = Find(std::string(kDress) + "/Sheet/StarSticker");
    EXPECT_TRUE(star->ActiveInHierarchy());
    // The star's own place on the sheet is x = -120 at full scale; both are checked because it has
    // to return there and also finish growing.
    EXPECT_NEAR(star->Rect().AnchoredPosition().x, -120.f, 0.5f);
    EXPECT_NEAR(star->Rect().LocalScale().x, 1.f, 0.01f);

    // Dropped beside the mirror, a sticker glides back and nothing is cloned.
    DragSticker("HeartSticker", {glass.x + 400.f, glass.y});
    EXPECT_EQ(OnTheMirror().size(), 1u);
    EXPECT_NEAR(Find(std::string(kDress) + "/Sheet/HeartSticker")->Rect().AnchoredPosition().x, 0.f, 0.5f);

    DragSticker("HeartSticker", glass);
    DragSticker("FlowerSticker", glass);
    DragSticker("StarSticker", glass);
    // The mirror has four places: a fifth sticker is swallowed without a copy.
    DragSticker("HeartSticker", glass);
    // Star appears twice, so a sheet sticker can be used again, and the fifth drop has neither
    // replaced a copy nor moved one.
    EXPECT_EQ(OnTheMirror(), (std::vector<std::string>{"star", "heart", "flower", "star"}));

    const std::string undo = std::string(kDress) + "/Undo";
    TapOn(undo);
    // Star, heart, flower means the last star went. Had undo taken the first one, the list would
    // read heart, flower, star.
    EXPECT_EQ(OnTheMirror(), (std::vector<std::string>{"star", "heart", "flower"}));
    EXPECT_TRUE(Sfx()->IsSoundPlaying("whoosh"));
    // Three stickers are left and undo is tapped four times, so the last tap also covers undo on
    // an empty mirror.
    for (int i = 0; i < 4; ++i) TapOn(undo);
    EXPECT_TRUE(OnTheMirror().empty());
    // A place freed by undo takes the next sticker.
    DragSticker("FlowerSticker", glass);
    EXPECT_EQ(OnTheMirror(), (std::vector<std::string>{"flower"}));
}

TEST_F(DressupSceneTest, AStickerStaysWhereItWasPutOnTheMirrorAtTheSizeItHadWhileDragged) {
    SceneNode* sheetStar = Find(std::string(kDress) + "/Sheet/StarSticker");
    const auto corners = sheetStar->Rect().WorldCorners();
    const float draggedWidth = corners[3].x - corners[0].x;
    const float draggedHeight = corners[1].y - corners[0].y;
    const Vec2 spots[] = {Glass() + Vec2{-50.f, 70.f}, Glass() + Vec2{45.f, -80.f}};
    for (const Vec2& spot : spots) DragSticker("StarSticker", spot);
    std::vector<SceneNode*> shown;
    for (const auto& child : Find(kStickers)->Children())
        if (child->ActiveSelf()) shown.push_back(child.get());
    ASSERT_EQ(shown.size(), 2u);
    for (const Vec2& spot : spots) {
        SCOPED_TRACE(spot.x);
        bool found = false;
        for (SceneNode* sticker : shown) {
            const Vec2 at = sticker->Rect().WorldPosition();
            if (std::fabs(at.x - spot.x) > 1.f || std::fabs(at.y - spot.y) > 1.f) continue;
            found = true;
            const auto c = sticker->Rect().WorldCorners();
            EXPECT_NEAR(c[3].x - c[0].x, draggedWidth, 0.5f);
            EXPECT_NEAR(c[1].y - c[0].y, draggedHeight, 0.5f);
        }
        EXPECT_TRUE(found) << "no sticker at " << spot.x << ", " << spot.y;
    }
}

TEST_F(DressupSceneTest, EachTapOnTheMirrorLeavesASparkleWhereItLands) {
    // A point off the centre, so that a sparkle placed at the middle of the glass, whatever the
    // tap, would fail the position check by 40 and 60 units.
    const Vec2 at = Glass() + Vec2{40.f, -60.f};
    TapOn(std::string(kDress) + "/Mirror/Glass");
    m_finger->Tap(1, at);
    Frames(2);
    EXPECT_EQ(Sparkles(), 2);
    // The last child is taken as the newest sparkle, the one from the second tap.
    SceneNode* last = Find(std::string(kDress) + "/Mirror/Glass/Sparkles")->Children().back().get();
    const Vec2 where = last->Rect().WorldPosition();
    EXPECT_NEAR(where.x, at.x, 0.5f);
    EXPECT_NEAR(where.y, at.y, 0.5f);
    EXPECT_TRUE(Sfx()->IsSoundPlaying("ding"));
}

TEST_F(DressupSceneTest, ThePresentPutsOnAWholeOutfitOfOneColour) {
    TapOn(std::string(kDress) + "/Surprise");
    const std::vector<std::string> keys = Saved("array_key");
    ASSERT_EQ(keys.size(), 3u);
    // The test does not fix which kinds the present picks, so only the start of each key is
    // compared; the order hat, top, shoes is that of the record.
    EXPECT_EQ(keys[0].rfind("hat", 0), 0u);
    EXPECT_EQ(keys[1].rfind("top", 0), 0u);
    EXPECT_EQ(keys[2].rfind("shoes", 0), 0u);
    const std::vector<std::string> values = Saved("array_value");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], values[1]);
    EXPECT_EQ(values[1], values[2]);
    // The colour is not fixed either: it is read from the saved value, and the sprites are then
    // held to it. With "colour2" all three must end in blue.
    const std::string colour = values[0] == "colour1" ? "red" : values[0] == "colour2" ? "blue" : "yellow";
    // The colour is what follows the last underscore, so "hat_party_red" gives "red" whatever the
    // kind in the middle.
    for (const char* part : {"Hat", "Top", "Shoes"})
        EXPECT_EQ(Wears(part).substr(Wears(part).rfind('_') + 1), colour) << part;
    EXPECT_TRUE(Sfx()->IsSoundPlaying("chime"));
}

TEST_F(DressupSceneTest, TheShowStepsItsLightsEndsWithStarsClearsItsConfettiAndPlaysAgain) {
    const std::string show = std::string(kDress) + "/Show";
    const std::string confetti = std::string(kDress) + "/Confetti";
    auto shown = [&](const char* step) { return Find(std::string(kDress) + "/" + step)->ActiveSelf(); };
    auto confettiAlpha = [&] { return Find(confetti)->GetComponent<platform::ImageView>()->color.a; };
    EXPECT_TRUE(shown("Glow"));
    EXPECT_FALSE(shown("Spotlight"));
    Frames(40);
    std::vector<Vec2> fallenTo;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TapOn(show);
        // While the spotlight comes in, counting to three, a tap is dropped.
        TapOn(show);
        EXPECT_TRUE(shown("Spotlight"));
        EXPECT_FALSE(shown("Confetti"));
        Frames(100);
        EXPECT_FALSE(shown("Glow"));
        EXPECT_EQ(Text(std::string(kDress) + "/Spotlight/Count"), "3");
        TapOn(show);
        EXPECT_TRUE(shown("Confetti"));
        // The stars come when the confetti has fallen, with a sound.
        int frames = 0;
        while (Text(std::string(kDress) + "/Kid/Stars").empty() && frames < 120) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(Text(std::string(kDress) + "/Kid/Stars"), "★ ★ ★");
        EXPECT_GT(frames, 50);
        EXPECT_TRUE(Sfx()->IsSoundPlaying("twinkle"));
        fallenTo.push_back(Find(confetti)->Rect().AnchoredPosition());
        EXPECT_GT(confettiAlpha(), 0.9f);
        // Then the confetti clears, and the next tap starts the show again at the glow.
        Frames(150);
        EXPECT_LT(confettiAlpha(), 0.01f);
        TapOn(show);
        Frames(60);
        EXPECT_TRUE(shown("Glow"));
        EXPECT_FALSE(shown("Confetti"));
        // The stars of the first show stay over the child; wait for them to be written anew.
        Find(std::string(kDress) + "/Kid/Stars")->GetComponent<platform::TextLabel>()->text.clear();
    }
    // The second show's confetti falls as far as the first's, from the same place.
    EXPECT_EQ(fallenTo[0], fallenTo[1]);
}

TEST_F(DressupSceneTest, EveryLabelReadsInEveryLanguage) {
    const std::map<std::string, std::string> english = {
        {"Wardrobe/HatsLabel", "Hats"}, {"Wardrobe/TopsLabel", "Tops"},  {"Wardrobe/ShoesLabel", "Shoes"},
        {"StickersLabel", "Stickers"},  {"Surprise/Label", "Surprise!"}, {"Show/Label", "Show"},
        {"Undo/Label", "Undo"}};
    // English is read before any switch, so this also checks the language the game starts in here.
    for (const auto& [path, text] : english) EXPECT_EQ(Text(std::string(kDress) + "/" + path), text);
    for (const char* code : {"es", "it", "nl", "de", "ch", "jp", "fr", "ru", "pt", "sv", "ar"}) {
        // The language changes while the room is open, so labels already on screen have to follow
        // without the scene being loaded again.
        Picker()->SetLanguage(code);
        for (const auto& [path, text] : english) {
            const std::string shown = Text(std::string(kDress) + "/" + path);
            EXPECT_NE(shown, "??") << code << " " << path;
            EXPECT_FALSE(shown.empty()) << code << " " << path;
        }
    }
    // One that differs from English everywhere.
    Picker()->SetLanguage("de");
    // The loop above would pass even if every label stayed English; this exact word shows that the
    // switch really changes the text.
    EXPECT_EQ(Text(std::string(kDress) + "/Wardrobe/HatsLabel"), "Hüte");
}

TEST_F(DressupSceneTest, TheHouseButtonLeadsToTheMenuWithTheOutfitSaved) {
    // Two choices that differ from the starting outfit, the third hat and the red paint, so
    // finding them later cannot be a default.
    TapItem("Hats", 2);
    TapOn(std::string(kDress) + "/Wardrobe/PotRed");
    TapOn(std::string(kDress) + "/Home");
    Frames(2);
    EXPECT_NE(World().Find("/Canvas/Menu"), nullptr);
    EXPECT_EQ(World().Find(kDress), nullptr);
    // The room's nodes are gone by now, so the record comes from the persister and not from the
    // live child. Only values are searched: "hat3" for the hat and "colour1" for red.
    Mirovan::Kivo::SaveObjectData* kid = Persister()->GetObjectData("Kid");
    ASSERT_NE(kid, nullptr);
    std::vector<std::string> values;
    for (const auto& pair : kid->kv) values.push_back(pair.v);
    EXPECT_NE(std::find(values.begin(), values.end(), "hat3"), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), "colour1"), values.end());
}

}  // namespace
