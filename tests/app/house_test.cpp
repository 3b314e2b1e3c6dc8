// The house corner of the shipped room, played through real pointer input: the game starts in the menu,
// Play leads into the room, and a scripted finger taps the fridge, feeds the kitten, puts the party hat on
// a toy, builds the block tower and holds toys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/shipped_game.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/poolable/kvo_poolable.h"
#include "rategame/rate_persister.h"

namespace {

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoGameController;
using Mirovan::Kivo::KvoObject;
using Mirovan::Kivo::KvoPoolable;
using Mirovan::Kivo::SaveKeys;
using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

constexpr float kFrame = 1.f / 60.f;
const char* const kFood[] = {"Apple", "Cookie", "Carrot"};

int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / kFrame));
}

class HouseTest : public testing_support::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Launch();
        TapOn("/Canvas/Menu/Play");
        ASSERT_EQ(World().ActiveSceneName(), "room");
        Frames(5);
        ASSERT_NE(Controller(), nullptr);
    }

    KvoGameController* Controller() {
        SceneNode* node = World().Find("/Canvas/Controller");
        return node ? node->GetComponent<KvoGameController>() : nullptr;
    }
    // Found by id: objects move between parents.
    KvoObject* Object(const std::string& id) { return Controller()->GetObjectById(id); }
    SceneNode* NodeOf(const std::string& id) { return Object(id)->Node(); }
    std::string SavedString(const std::string& id, const std::string& key) {
        std::string value;
        Object(id)->ObjectData().TryGetString(key, value);
        return value;
    }
    int Record(const std::string& id) {
        int value = -1;
        Persister()->GetRecord().TryGetInt(id, value);
        return value;
    }
    int Processed(const std::string& id) {
        int value = -1;
        Persister()->GetProcessedRecord().TryGetInt(id, value);
        return value;
    }
    RateGameSystem::RatePersister* Rate() {
        return Engine()
            ->GetSystem<Mirovan::Serialization::GamePersisters>()
            ->GetPersister<RateGameSystem::RatePersister>();
    }

    // The fridge's save key for the food that is out.
    std::string PoolKey() {
        return std::string(SaveKeys::PoolableRelease) +
               NodeOf("Fridge")->GetComponent<KvoPoolable>()->ComponentId();
    }

    void Carry(const std::string& id, Vec2 to) {
        m_finger->Drag(1, ScriptedPointer::CentreOf(*NodeOf(id)), to, 10, 1);
    }
    // Taps the fridge and answers which food came out, or "" when none did.
    std::string OpenFridge() {
        std::vector<bool> before;
        for (const char* food : kFood) before.push_back(NodeOf(food)->ActiveSelf());
        TapOn("/Canvas/Room/Fridge");
        Frames(FramesFor(0.35f));
        for (size_t i = 0; i < before.size(); ++i)
            if (!before[i] && NodeOf(kFood[i])->ActiveSelf()) return kFood[i];
        return "";
    }
    // One meal: food out of the fridge, carried onto the kitten, eaten and back in the fridge.
    void Feed() {
        const std::string food = OpenFridge();
        ASSERT_FALSE(food.empty()) << "the fridge gave nothing";
        Carry(food, ScriptedPointer::CentreOf(*Find("/Canvas/Room/Kitty")));
        Frames(FramesFor(0.8f));
    }
    void Hold(const std::string& id, float seconds) {
        m_finger->Press(1, ScriptedPointer::CentreOf(*NodeOf(id)));
        Frames(FramesFor(seconds));
    }
};

TEST_F(HouseTest, FridgeHandsOutItsFoodInTurnAndTakesBackWhatTheKittenAte) {
    for (const char* food : kFood)
        EXPECT_FALSE(NodeOf(food)->ActiveSelf()) << food << " starts in the fridge";
    const Vec2 appleHome = NodeRectExtensions::Pos(NodeOf("Apple"));

    // Each tap gives the next food, popping out with the door's whoosh; a fourth tap finds the fridge empty.
    EXPECT_EQ(OpenFridge(), "Apple");
    EXPECT_TRUE(Sfx()->IsSoundPlaying("whoosh"));
    EXPECT_EQ(OpenFridge(), "Cookie");
    EXPECT_EQ(OpenFridge(), "Carrot");
    EXPECT_EQ(OpenFridge(), "");
    std::vector<std::string> out = Object("Fridge")->ObjectData().GetStrings(PoolKey());
    EXPECT_EQ(out, (std::vector<std::string>{"Apple", "Cookie", "Carrot"}));

    // The apple, eaten, is back inside where it started; the fridge's save no longer lists it.
    Carry("Apple", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Kitty")));
    Frames(FramesFor(0.8f));
    SceneNode* apple = NodeOf("Apple");
    EXPECT_FALSE(apple->ActiveSelf());
    EXPECT_EQ(apple->Parent(), Find("/Canvas/Room/Toys"));
    EXPECT_EQ(NodeRectExtensions::Pos(apple), appleHome);
    EXPECT_EQ(NodeRectExtensions::Scale(apple), (Vec2{1.f, 1.f}));
    out = Object("Fridge")->ObjectData().GetStrings(PoolKey());
    EXPECT_EQ(out, (std::vector<std::string>{"Cookie", "Carrot"}));
    // So the next tap hands out the apple again.
    EXPECT_EQ(OpenFridge(), "Apple");
    // Food thrown into the bin goes back into the fridge too.
    Carry("Carrot", ScriptedPointer::CentreOf(*Find("/Canvas/Room/Bin")));
    Frames(FramesFor(0.8f));
    EXPECT_FALSE(NodeOf("Carrot")->ActiveSelf());
    EXPECT_EQ(NodeOf("Carrot")->Parent(), Find("/Canvas/Room/Toys"));
    out = Object("Fridge")->ObjectData().GetStrings(PoolKey());
    EXPECT_EQ(out, (std::vector<std::string>{"Cookie", "Apple"}));
}

TEST_F(HouseTest, KittenMunchesEachMealAnswersInTurnAndDancesAtEveryThirdOne) {
    auto* image = Find("/Canvas/Room/Kitty")->GetComponent<platform::ImageView>();
    SceneNode* kitty = Find("/Canvas/Room/Kitty");
    const Vec2 seat = NodeRectExtensions::Pos(kitty);

    const std::string food = OpenFridge();
    Carry(food, ScriptedPointer::CentreOf(*kitty));
    // The munch shows in the first frames of the meal, then the kitten sits as before.
    bool munched = false;
    float nod = 0.f;
    for (int frame = 0; frame < FramesFor(0.8f); ++frame) {
        Frames(1);
        munched = munched || image->sprite == "kitty_munch";
        const float r = NodeRectExtensions::Rotation(kitty);
        nod = std::max(nod, r > 180.f ? 360.f - r : r);
    }
    EXPECT_TRUE(munched);
    EXPECT_EQ(image->sprite, "kitty");
    // The first meal nods, the second stretches: the cycle of answers.
    EXPECT_GT(nod, 4.f);
    OpenFridge();
    Carry("Apple", ScriptedPointer::CentreOf(*kitty));
    float tallest = 1.f;
    for (int frame = 0; frame < FramesFor(0.8f); ++frame) {
        Frames(1);
        tallest = std::max(tallest, NodeRectExtensions::Scale(kitty).y);
    }
    EXPECT_GT(tallest, 1.05f);
    EXPECT_EQ(NodeRectExtensions::Pos(kitty), seat) << "two meals are not yet a dance";

    // The third meal: a hop with a twinkle; the count starts again, so meals four and five do not dance.
    OpenFridge();
    Carry("Apple", ScriptedPointer::CentreOf(*kitty));
    float highest = seat.y;
    bool twinkled = false;
    for (int frame = 0; frame < FramesFor(0.9f); ++frame) {
        Frames(1);
        highest = std::max(highest, NodeRectExtensions::Pos(kitty).y);
        twinkled = twinkled || Sfx()->IsSoundPlaying("twinkle");
    }
    EXPECT_GT(highest, seat.y + 40.f);
    EXPECT_TRUE(twinkled);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(NodeRectExtensions::Pos(kitty), seat);
    for (int meal = 0; meal < 2; ++meal) {
        OpenFridge();
        Carry("Apple", ScriptedPointer::CentreOf(*kitty));
        for (int frame = 0; frame < FramesFor(0.9f); ++frame) {
            Frames(1);
            ASSERT_EQ(NodeRectExtensions::Pos(kitty).y, seat.y) << "meal " << meal + 4;
        }
    }
}

TEST_F(HouseTest, TheFifthMealEverThrowsAPartyOnceAndTheGoalStaysDone) {
    SceneNode* confetti = Find("/Canvas/Room/Party/Confetti");
    for (int meal = 1; meal <= 4; ++meal) {
        Feed();
        EXPECT_EQ(Record("kitty_fed"), meal);
        EXPECT_FALSE(confetti->ActiveSelf()) << "meal " << meal;
    }
    Feed();
    EXPECT_EQ(Record("kitty_fed"), 5);
    EXPECT_EQ(Processed("kitty_fed"), 5);
    ASSERT_TRUE(confetti->ActiveSelf());
    // The confetti falls in two frames, turn about, and goes once its six rounds are over.
    auto* image = confetti->GetComponent<platform::ImageView>();
    std::vector<std::string> seen;
    for (int frame = 0; frame < FramesFor(1.f); ++frame) {
        Frames(1);
        if (seen.empty() || seen.back() != image->sprite) seen.push_back(image->sprite);
    }
    EXPECT_GE(seen.size(), 3u);
    Frames(FramesFor(2.f));
    EXPECT_FALSE(confetti->ActiveSelf());

    // A sixth meal counts but parties no more.
    Feed();
    EXPECT_EQ(Record("kitty_fed"), 6);
    EXPECT_EQ(Processed("kitty_fed"), 5);
    EXPECT_FALSE(confetti->ActiveSelf());
}

TEST_F(HouseTest, ToysTidiedIntoTheBasketCountTowardsAPartyOfTheirOwn) {
    SceneNode* confetti = Find("/Canvas/Room/Party/Confetti");
    const char* toys[] = {"Teddy", "Car", "BlockRed", "BlockGreen", "Ball"};
    int tidied = 0;
    for (const char* toy : toys) {
        Carry(toy, ScriptedPointer::CentreOf(*Find("/Canvas/Room/Basket/Inside")));
        Frames(FramesFor(0.6f));
        ASSERT_EQ(Object(toy)->Parent(), Object("Basket")) << toy;
        EXPECT_EQ(Record("toys_tidied"), ++tidied);
        EXPECT_EQ(confetti->ActiveSelf(), tidied == 5) << toy;
    }
    EXPECT_EQ(Processed("toys_tidied"), 5);
}

TEST_F(HouseTest, PartyHatDroppedOnATeddyOrDuckGoesOntoItsHeadAndTravelsWithIt) {
    struct Case {
        const char* toy;
        const char* head;
        const char* event;
    };
    const Case cases[] = {{"Teddy", "/Canvas/Room/Toys/Teddy/Head", "hat_on_teddy"},
                          {"Duck", "/Canvas/Room/Shelf/Row/Duck/Head", "hat_on_duck"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toy);
        SceneNode* head = Find(c.head);
        Carry("PartyHat", ScriptedPointer::CentreOf(*head));
        Frames(FramesFor(0.4f));
        SceneNode* hat = NodeOf("PartyHat");
        EXPECT_EQ(hat->Parent(), head);
        EXPECT_EQ(Object("PartyHat")->Parent(), Object(c.toy));
        // Wherever it was let go on the head, it settles on top of it.
        EXPECT_EQ(NodeRectExtensions::Pos(hat), (Vec2{0.f, 40.f}));
        EXPECT_EQ(SavedString("PartyHat", SaveKeys::StickToOther), c.event);
        EXPECT_EQ(SavedString("PartyHat", SaveKeys::ColliderArea), "");
    }
    // On the duck now: carrying the duck off the shelf takes the hat along.
    const Vec2 before = ScriptedPointer::CentreOf(*NodeOf("PartyHat"));
    Carry("Duck", ScriptedPointer::CentreOf(*NodeOf("Duck")) + Vec2{-300.f, -20.f});
    Frames(2);
    EXPECT_EQ(Object("PartyHat")->Parent(), Object("Duck"));
    EXPECT_LT(ScriptedPointer::CentreOf(*NodeOf("PartyHat")).x, before.x - 100.f);
}

TEST_F(HouseTest, BlocksDroppedOnTheWallStandPileUpIntoATowerAndOtherToysFallPast) {
    SceneNode* pile = Find("/Canvas/Room/TowerStand/Pile");
    const char* blocks[] = {"BlockRed", "BlockBlue", "BlockGreen"};
    for (const char* block : blocks) {
        Carry(block, ScriptedPointer::CentreOf(*pile));
        Frames(FramesFor(0.6f));
        EXPECT_EQ(NodeOf(block)->Parent(), pile) << block;
        EXPECT_EQ(SavedString(block, SaveKeys::ColliderArea), "tower") << block;
    }
    // One on top of the other from the stand up, in the order they came.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NodeRectExtensions::Pos(NodeOf(blocks[i])), (Vec2{0.f, -124.f + 120.f * i})) << blocks[i];
    // The ball is no block: let go there, it falls to the floor.
    Carry("Ball", ScriptedPointer::CentreOf(*pile) + Vec2{0.f, 150.f});
    Frames(FramesFor(2.f));
    EXPECT_NE(NodeOf("Ball")->Parent(), pile);
    EXPECT_LT(NodeRectExtensions::Pos(NodeOf("Ball")).y, -150.f);
}

TEST_F(HouseTest, AHeldToyHugsWithALongDanceAndItsSoundOncePerHold) {
    const char* toys[] = {"Teddy", "Star"};
    for (const char* toy : toys) {
        SCOPED_TRACE(toy);
        SceneNode* node = NodeOf(toy);
        auto* image = node->GetComponent<platform::ImageView>();
        // A short press is only a tap.
        Hold(toy, 0.3f);
        m_finger->Release(1);
        Frames(FramesFor(0.3f));
        EXPECT_EQ(NodeRectExtensions::Scale(node), (Vec2{1.f, 1.f}));
        // Held past the hold time, it grows, glows and sounds; it has settled again well before a
        // three-second hold ends, and does not start over while the finger stays.
        Hold(toy, 0.65f);
        EXPECT_TRUE(Sfx()->IsSoundPlaying(toy == std::string("Teddy") ? "squeak" : "twinkle"));
        Frames(FramesFor(0.15f));
        EXPECT_GT(NodeRectExtensions::Scale(node).x, 1.05f);
        EXPECT_LT(image->color.b, 0.95f);
        Frames(FramesFor(1.2f));
        EXPECT_EQ(NodeRectExtensions::Scale(node), (Vec2{1.f, 1.f}));
        for (int frame = 0; frame < FramesFor(1.2f); ++frame) {
            Frames(1);
            ASSERT_EQ(NodeRectExtensions::Scale(node), (Vec2{1.f, 1.f})) << "frame " << frame;
        }
        m_finger->Release(1);
        Frames(FramesFor(0.6f));
        // The next hold hugs again.
        Hold(toy, 0.8f);
        EXPECT_GT(NodeRectExtensions::Scale(node).x, 1.02f);
        m_finger->Release(1);
        Frames(FramesFor(1.5f));
        EXPECT_FLOAT_EQ(image->color.b, 1.f);
    }
}

TEST_F(HouseTest, PartiesAndAFullKittenCountTowardsTheRatePromptWhichOpensAtItsThreshold) {
    SceneNode* view = World().Find("/Engine/RateGame/View");
    ASSERT_NE(view, nullptr);
    // One short of the prompt's threshold of twelve.
    Rate()->SetRateGameCount(11);
    Feed();
    Feed();
    EXPECT_EQ(Rate()->RateGameCount(), 11);
    EXPECT_FALSE(view->ActiveSelf());
    // The third meal fills the kitten: one moment more, and the prompt opens, its count back at zero.
    Feed();
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(Rate()->RateGameCount(), 0);
}

}  // namespace
