#include "mirovan/kivo/object/allignable/kvo_allignable.h"

#include <gtest/gtest.h>

#include <string>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/motion_fixture.h"

using namespace Mirovan::Kivo;
using Mirovan::NodeRectExtensions;
using motion_testing::MotionScene;
using platform::SceneNode;

namespace {

constexpr float kQuarter = 0.25f;

class AllignableTest : public ::testing::Test {
protected:
    MotionScene s{"allignable/shop_row.json"};
    SceneNode* Node(const std::string& name) { return s.Find("/Canvas/Main/Shop/Row/" + name); }
    KvoAllignable* Row() { return s.Comp<KvoAllignable>("/Canvas/Main/Shop/Row"); }

    void ExpectAt(const std::string& name, float x, float y) {
        SceneNode* node = Node(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_FLOAT_EQ(NodeRectExtensions::X(node), x) << name;
        EXPECT_FLOAT_EQ(NodeRectExtensions::Y(node), y) << name;
    }
};

}  // namespace

TEST_F(AllignableTest, ThreeChildrenGlideLinearlyIntoARowOrderedByTheirX) {
    // The first frame makes the layout and moves nobody.
    ASSERT_TRUE(Row()->Arranger().has_value());
    EXPECT_EQ(Row()->ChildCount(), 3);
    ExpectAt("Cup", -200.f, 0.f);
    ExpectAt("Jar", 30.f, 0.f);
    ExpectAt("Tin", 400.f, 0.f);

    // Total width 270: the row starts at -135; the cup (50 wide) goes first. Lower edges at y = 0.
    s.Step(1, kQuarter);
    ExpectAt("Cup", -200.f + (-110.f + 200.f) * 0.25f, 10.f);
    ExpectAt("Jar", 30.f + (-25.f - 30.f) * 0.25f, 10.f);
    ExpectAt("Tin", 400.f + (85.f - 400.f) * 0.25f, 10.f);
    s.Step(1, kQuarter);
    ExpectAt("Cup", -155.f, 20.f);
    ExpectAt("Jar", 2.5f, 20.f);
    ExpectAt("Tin", 242.5f, 20.f);
    s.Step(2, kQuarter);
    ExpectAt("Cup", -110.f, 40.f);
    ExpectAt("Jar", -25.f, 40.f);
    ExpectAt("Tin", 85.f, 40.f);

    // Past the glide the children are held at their places: one pushed away comes straight back.
    NodeRectExtensions::SetPos(Node("Jar"), {300.f, -50.f});
    s.Step(1, kQuarter);
    ExpectAt("Jar", -25.f, 40.f);
}

TEST_F(AllignableTest, AFourthChildMakesEveryoneGlideFromWhereTheyAreToTheNewRow) {
    s.Step(4, kQuarter);
    ExpectAt("Jar", -25.f, 40.f);

    // Put in keeping its place on screen: (20, 100) in Main is (20, 200) in the row.
    SceneNode* loose = s.Find("/Canvas/Main/Loose");
    loose->SetParent(s.Find("/Canvas/Main/Shop/Row"), true);
    ExpectAt("Loose", 20.f, 200.f);

    // The frame that sees the new count lays out again and moves nobody.
    s.Step(1, kQuarter);
    EXPECT_EQ(Row()->ChildCount(), 4);
    ExpectAt("Cup", -110.f, 40.f);
    ExpectAt("Loose", 20.f, 200.f);

    // Sorted by x: cup -110, jar -25, loose 20, tin 85; widths 50, 100, 50, 100 and three gaps make 330,
    // so the places are -140, -55, 30 and 115; the loose one is 40 high and rests at y = 20.
    s.Step(2, kQuarter);
    ExpectAt("Cup", -125.f, 40.f);
    ExpectAt("Jar", -40.f, 40.f);
    ExpectAt("Loose", 25.f, 110.f);
    ExpectAt("Tin", 100.f, 40.f);
    s.Step(2, kQuarter);
    ExpectAt("Cup", -140.f, 40.f);
    ExpectAt("Jar", -55.f, 40.f);
    ExpectAt("Loose", 30.f, 20.f);
    ExpectAt("Tin", 115.f, 40.f);
}

TEST_F(AllignableTest, OnlyAChangeInTheChildCountLaysOutAgain) {
    s.Step(4, kQuarter);
    // A new sibling order and a new size keep the old places.
    Node("Tin")->SetAsFirstSibling();
    NodeRectExtensions::SetSize(Node("Cup"), {200.f, 200.f});
    s.Step(1, kQuarter);
    ExpectAt("Cup", -110.f, 40.f);
    ExpectAt("Tin", 85.f, 40.f);

    // Taking one out lays the other two out again, in the order of their current x.
    Node("Jar")->SetParent(s.Find("/Canvas/Main"), true);
    s.Step(1, kQuarter);
    EXPECT_EQ(Row()->ChildCount(), 2);
    s.Step(4, kQuarter);
    // Widths 200 and 100 and one gap: 310, so the cup stands at -55 and the tin at 105; the cup, now 200
    // high, rests at y = 100.
    ExpectAt("Cup", -55.f, 100.f);
    ExpectAt("Tin", 105.f, 40.f);
}

TEST_F(AllignableTest, AContainerWithoutChildrenHasNoLayoutUntilOneIsPutIn) {
    auto* empty = s.Comp<KvoAllignable>("/Canvas/Main/Shop/Empty");
    s.Step(2, kQuarter);
    EXPECT_FALSE(empty->Arranger().has_value());
    EXPECT_EQ(empty->ChildCount(), 0);

    // One child is centred on the container, resting on its centre line.
    SceneNode* loose = s.Find("/Canvas/Main/Loose");
    loose->SetParent(s.Find("/Canvas/Main/Shop/Empty"), false);
    s.Step(5, kQuarter);
    ASSERT_TRUE(empty->Arranger().has_value());
    EXPECT_EQ(NodeRectExtensions::Pos(loose), (platform::Vec2{0.f, 20.f}));

    // The last child taken out drops the layout; the next one put in starts a new glide from where it is.
    loose->SetParent(s.Find("/Canvas/Main"), false);
    s.Step(1, kQuarter);
    EXPECT_FALSE(empty->Arranger().has_value());
    EXPECT_EQ(empty->ChildCount(), 0);
    NodeRectExtensions::SetPos(loose, {100.f, 0.f});
    loose->SetParent(s.Find("/Canvas/Main/Shop/Empty"), false);
    s.Step(3, kQuarter);
    EXPECT_EQ(NodeRectExtensions::Pos(loose), (platform::Vec2{50.f, 10.f}));
}

TEST_F(AllignableTest, AChildDestroyedWhileAnotherComesInLeavesTheOthersInPlace) {
    s.Step(4, kQuarter);
    // The tin goes at the end of the next frame and the loose one comes in before the frame after: the
    // count stays 3, so the old layout lives on with a child that has gone.
    Node("Tin")->Destroy();
    s.Step(1, kQuarter);
    EXPECT_EQ(Node("Tin"), nullptr);
    s.Find("/Canvas/Main/Loose")->SetParent(s.Find("/Canvas/Main/Shop/Row"), true);
    s.Step(2, kQuarter);
    EXPECT_EQ(Row()->ChildCount(), 3);
    ExpectAt("Cup", -110.f, 40.f);
    ExpectAt("Jar", -25.f, 40.f);
    ExpectAt("Loose", 20.f, 200.f);
}
