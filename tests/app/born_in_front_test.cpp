// Nothing new in the house is born hidden: food from the fridge comes out in front of a toy standing
// before the fridge, and a toy pulled from the strip lands in front of the toy it is dropped on.
#include <string>

#include "app/shipped_game.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "platform/scene/draw_walk.h"

using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class BornInFrontTest : public testing_support::HouseVisitTest {
protected:
    void SetUp() override {
        HouseVisitTest::SetUp();
        Launch();
        EnterRoom();
    }
    // Where the node comes in the drawing order: a later one is drawn over an earlier one.
    int DrawIndex(const SceneNode* node) {
        int index = 0, found = -1;
        platform::WalkDrawOrder(World(), [&](SceneNode& n, const platform::DrawState&) {
            if (&n == node) found = index;
            ++index;
        });
        return found;
    }
    void Carry(const std::string& id, Vec2 to) {
        m_finger->Drag(1, ScriptedPointer::CentreOf(*NodeOf(id)), to, 10, 1);
        Frames(90);
    }
};

}  // namespace

TEST_F(BornInFrontTest, FoodFromTheFridgeComesOutInFrontOfABlockStandingBeforeTheFridge) {
    SceneNode* apple = NodeOf("Apple");
    SceneNode* block = NodeOf("BlockRed");
    // The block stands where the apple will come out.
    Carry("BlockRed", ScriptedPointer::CentreOf(*apple));
    TapOn("/Canvas/Room/Fridge");
    ASSERT_TRUE(apple->ActiveSelf());
    EXPECT_GT(DrawIndex(apple), DrawIndex(block)) << "at once";
    Frames(120);
    EXPECT_GT(DrawIndex(apple), DrawIndex(block)) << "once it has settled";
}

TEST_F(BornInFrontTest, AToyPulledFromTheStripLandsInFrontOfTheToyItIsDroppedOn) {
    SceneNode* car = NodeOf("Car");
    SceneNode* teddy = NodeOf("TeddyIcon");
    // Straight up out of the strip first, then on to the car.
    const Vec2 from = ScriptedPointer::CentreOf(*teddy);
    m_finger->Press(1, from);
    m_finger->Move(1, from + Vec2{0.f, 60.f}, 3, 1);
    m_finger->Move(1, ScriptedPointer::CentreOf(*car) + Vec2{0.f, 20.f}, 8, 1);
    m_finger->Release(1);
    Frames(120);
    EXPECT_GT(DrawIndex(teddy), DrawIndex(car));
}
