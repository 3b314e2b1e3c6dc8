// A toy landing at exactly the bounce speed. The speed grows in steps of 60 from 120, so a landing at
// exactly 900 (the thirteenth update of a fall) is an ordinary drop, not a corner case of the arithmetic.
#include <gtest/gtest.h>

#include <algorithm>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/groundable/kvo_gravityable.h"

namespace {

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoGravityable;

TEST(BounceThreshold, ALandingAtExactlyNineHundredBouncesAndComesBackToTheLandingHeight) {
    // The floor's top at -320; the toy's lower edge 110 above it: 102 fallen after 12 updates, 117 after 13.
    motion_testing::MotionScene s("groundable/floor_and_toy.json",
                                  {{"floorY", "-340"}, {"floorHeight", "40"}, {"x", "0"}, {"y", "-160"}});
    auto* g = s.Comp<KvoGravityable>("/Canvas/Main/Toy");
    platform::SceneNode* toy = s.Find("/Canvas/Main/Toy");
    s.Drop(s.Object("/Canvas/Main/Toy"));
    int frames = 0;
    while (!g->BeganLanded() && frames < 100) {
        s.Step();
        ++frames;
    }
    ASSERT_EQ(frames, 13);
    const float landedY = NodeRectExtensions::Y(toy);
    EXPECT_TRUE(g->IsBouncing());
    EXPECT_FLOAT_EQ(g->Speed(), -300.f);

    // Up at 300 falling by 60 per update: (240 + 180 + 120 + 60) / 60 = 10 units, then back down to rest.
    float highest = landedY;
    for (int i = 0; i < 200 && g->IsBouncing(); ++i) {
        s.Step();
        highest = std::max(highest, NodeRectExtensions::Y(toy));
    }
    EXPECT_NEAR(highest, landedY + 10.f, 1e-2f);
    s.Step();
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_FLOAT_EQ(NodeRectExtensions::Y(toy), landedY);
}

}  // namespace
