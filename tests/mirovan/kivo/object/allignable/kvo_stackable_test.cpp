#include "mirovan/kivo/object/allignable/kvo_stackable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/motion_fixture.h"
#include "platform/services/log.h"

using namespace Mirovan::Kivo;
using Mirovan::NodeRectExtensions;
using motion_testing::MotionScene;
using platform::Vec2;

namespace {

struct PileCase {
    std::string name;
    std::string axis;
    std::string direction;
    std::string start;
    // Big, Huge, Small: sizes 30x40, 70x60, 10x20 in sibling order, spacing 5.
    std::vector<Vec2> places;
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const PileCase& c, std::ostream* os) {
    *os << c.name;
}

class StackableTest : public ::testing::TestWithParam<PileCase> {};

std::vector<Vec2> PilePositions(MotionScene& s) {
    std::vector<Vec2> out;
    for (const std::string name : {"Big", "Huge", "Small"})
        out.push_back(NodeRectExtensions::Pos(s.Find("/Canvas/Main/Cupboard/Pile/" + name)));
    return out;
}

}  // namespace

TEST_P(StackableTest, PilesTheChildrenInSiblingOrderOneSizeApartPlusSpacing) {
    const PileCase& c = GetParam();
    MotionScene s("allignable/plate_pile.json",
                  {{"axis", c.axis}, {"direction", c.direction}, {"start", c.start}});
    // Laid out in the first frame, moved in the next: a glide of 0 seconds places them at once.
    EXPECT_EQ(PilePositions(s), (std::vector<Vec2>{{300.f, 300.f}, {-300.f, 0.f}, {0.f, -300.f}}));
    s.Step();
    EXPECT_EQ(PilePositions(s), c.places);
}

INSTANTIATE_TEST_SUITE_P(
    Piles, StackableTest,
    ::testing::Values(
        PileCase{"UpAlongY", "Vertical", "1", "[0, 0]", {{0.f, 0.f}, {0.f, 45.f}, {0.f, 110.f}}},
        // The spacing is added unscaled, so against a falling pile it narrows the steps.
        PileCase{"DownAlongY", "Vertical", "-1", "[0, 0]", {{0.f, 0.f}, {0.f, -35.f}, {0.f, -90.f}}},
        PileCase{"RightAlongXFromAStart",
                 "Horizontal",
                 "1",
                 "[10, 20]",
                 {{10.f, 20.f}, {45.f, 20.f}, {120.f, 20.f}}}),
    [](const ::testing::TestParamInfo<PileCase>& info) { return info.param.name; });

TEST(StackableSetupTest, AnAxisThatIsNeitherXNorYIsReportedAndPilesAlongX) {
    MotionScene s("allignable/plate_pile.json",
                  {{"axis", "Vertical"}, {"direction", "1"}, {"start", "[0, 0]"}});
    auto* pile = s.Comp<KvoStackable>("/Canvas/Main/Cupboard/Pile");
    pile->m_axis = static_cast<Mirovan::UI::SwipeAxis>(5);
    platform::LogCapture log;
    pile->InitComponent(nullptr, s.Controller());
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "stackable /Canvas/Main/Cupboard/Pile: m_axis 5 is neither 0 (horizontal) nor 1 "
                        "(vertical), it piles along x"));
    EXPECT_EQ(pile->m_axis, Mirovan::UI::SwipeAxis::Horizontal);
}
