// What a child lines up or piles up comes back in the same order: the wall stand's pile, the basket's row
// and the shelf's row, after leaving the room and after the game is started again on the same data folder.
#include <algorithm>
#include <string>
#include <vector>

#include "app/shipped_game.h"
#include "mirovan/helpers/node_rect_extensions.h"

using Mirovan::NodeRectExtensions;
using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class OrderKeptTest : public testing_support::HouseVisitTest {
protected:
    void Carry(const std::string& id, const std::string& onto) {
        m_finger->Drag(1, ScriptedPointer::CentreOf(*NodeOf(id)), ScriptedPointer::CentreOf(*Find(onto)), 10,
                       1);
        Frames(60);
    }
    // The names of a container's children from the first place on: up the pile, left to right in a row.
    std::vector<std::string> Order(const std::string& container, bool vertical) {
        std::vector<SceneNode*> children;
        for (const auto& child : Find(container)->Children()) children.push_back(child.get());
        std::sort(children.begin(), children.end(), [vertical](SceneNode* a, SceneNode* b) {
            return vertical ? NodeRectExtensions::Y(a) < NodeRectExtensions::Y(b)
                            : NodeRectExtensions::X(a) < NodeRectExtensions::X(b);
        });
        std::vector<std::string> names;
        for (SceneNode* child : children) names.push_back(child->Name());
        return names;
    }
    void ExpectOrders(const char* when) {
        EXPECT_EQ(Order("/Canvas/Room/TowerStand/Pile", true),
                  (std::vector<std::string>{"BlockGreen", "BlockRed", "BlockBlue"}))
            << when;
        EXPECT_EQ(Order("/Canvas/Room/Basket/Inside", false), m_basket) << when;
        EXPECT_EQ(Order("/Canvas/Room/Shelf/Row", false), m_shelf) << when;
    }

    std::vector<std::string> m_basket, m_shelf;
};

}  // namespace

TEST_F(OrderKeptTest, ThePileAndBothRowsComeBackInTheirOrderAfterLeavingAndAfterARelaunch) {
    Launch();
    EnterRoom();
    // C first, then A on it, then B on top: not the order the blocks stand in the room.
    for (const char* block : {"BlockGreen", "BlockRed", "BlockBlue"})
        Carry(block, "/Canvas/Room/TowerStand/Pile");
    for (const char* toy : {"Car", "Teddy"}) Carry(toy, "/Canvas/Room/Basket/Inside");
    for (const char* toy : {"Ball", "Top"}) Carry(toy, "/Canvas/Room/Shelf/Row");
    Frames(60);
    m_basket = Order("/Canvas/Room/Basket/Inside", false);
    m_shelf = Order("/Canvas/Room/Shelf/Row", false);
    ASSERT_GE(m_basket.size(), 2u);
    ASSERT_GE(m_shelf.size(), 2u);
    ExpectOrders("as left");

    TapOn("/Canvas/Room/Home");
    Frames(5);
    ASSERT_EQ(World().ActiveSceneName(), "menu");
    EnterRoom();
    Frames(60);
    ExpectOrders("after leaving the room");

    // Saved as it was left, then a new start of the game on the same data folder.
    TapOn("/Canvas/Room/Home");
    Frames(5);
    Launch();
    EnterRoom();
    Frames(60);
    ExpectOrders("after a relaunch");
}
