// References held in fields are weak: once the node they point at is destroyed they read as none,
// while remembering that they were set (a tween's other target that is gone is not its own node).
#include <gtest/gtest.h>

#include <memory>

#include "platform/content/fields.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace {

using platform::CompRef;
using platform::ImageView;
using platform::NodeRef;
using platform::SceneNode;

TEST(FieldReference, NodeAndComponentReferencesReadNoneOnceTheNodeIsDestroyed) {
    auto root = std::make_unique<SceneNode>("Root");
    SceneNode* keep = root->CreateChild("Keep");
    SceneNode* doomed = root->CreateChild("Doomed");
    ImageView* image = doomed->AddComponent<ImageView>();

    NodeRef toKeep, toDoomed, never;
    toKeep.Set(keep);
    toDoomed.Set(doomed);
    CompRef<ImageView> toImage;
    toImage.Set(image);
    ASSERT_EQ(toDoomed.Get(), doomed);
    ASSERT_EQ(toImage.Get(), image);

    // Not in a world: destroyed at once.
    doomed->Destroy();
    EXPECT_EQ(toDoomed.Get(), nullptr);
    EXPECT_FALSE(toDoomed);
    EXPECT_TRUE(toDoomed.IsSet());
    EXPECT_EQ(toImage.Get(), nullptr);
    EXPECT_FALSE(toImage);
    EXPECT_EQ(toKeep.Get(), keep);
    EXPECT_FALSE(never.IsSet());

    // Copies of a reference share its fate.
    const NodeRef copy = toKeep;
    root.reset();
    EXPECT_EQ(toKeep.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
}

}  // namespace
