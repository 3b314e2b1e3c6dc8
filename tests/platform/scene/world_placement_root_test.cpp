// A node lifted to the top of the tree (to live on its own, across scene loads say) while keeping its
// world placement: nothing above it scales it any more, so its own scale becomes what it showed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace {

using namespace platform;

TEST(WorldPlacementAtTheRoot, ANodeLiftedToTheTopKeepsItsPlaceTurnAndSize) {
    World world;
    auto canvas = std::make_unique<SceneNode>("Canvas");
    canvas->Rect().SetLocalScale({2.f, 2.f, 1.f});
    canvas->Rect().SetAnchoredPosition({100.f, 50.f});
    SceneNode* toy = canvas->CreateChild("Toy");
    toy->Rect().SetLocalScale({1.5f, 0.5f, 1.f});
    toy->Rect().SetZRotation(30.f);
    toy->Rect().SetAnchoredPosition({10.f, 20.f});
    world.AddRoot(std::move(canvas));
    const WorldPlacement before = toy->Rect().GetWorldPlacement();
    ASSERT_FLOAT_EQ(before.scale.x, 3.f);

    toy->SetParent(nullptr, true);
    ASSERT_EQ(toy->Parent(), nullptr);
    const WorldPlacement after = toy->Rect().GetWorldPlacement();
    EXPECT_FLOAT_EQ(after.scale.x, 3.f);
    EXPECT_FLOAT_EQ(after.scale.y, 1.f);
    EXPECT_FLOAT_EQ(after.scale.z, 1.f);
    EXPECT_FLOAT_EQ(after.rotation, 30.f);
    EXPECT_NEAR(after.position.x, before.position.x, 1e-3f);
    EXPECT_NEAR(after.position.y, before.position.y, 1e-3f);
}

}  // namespace
