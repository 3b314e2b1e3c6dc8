/*
 * Covers the colour, placement and size helpers for images and text labels, using nodes built in
 * place. Colour helpers write to the component itself, while position, parent and size helpers act
 * on the node that holds it. The size test also needs a scene, whose backend is told the native
 * sprite sizes. The last test reads a placement out of one image and applies it to another under
 * the same parent, which shows what rounding does to the values on the way.
 */
#include <gtest/gtest.h>

#include "mirovan/helpers/image_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/text_ext.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "support/test_scene.h"

using Mirovan::ImageData;
using Mirovan::ImageExtensions;
using Mirovan::TextExt;
using platform::ImageView;
using platform::Rgba;
using platform::SceneNode;
using platform::Vec2;
using NRE = Mirovan::NodeRectExtensions;

TEST(ImageExtensions, FloatArraysOverwriteLeadingChannels) {
    struct Case {
        std::vector<float> channels;
        Rgba expected;
    };
    // The length of the list decides how many channels change, in the order red, green, blue,
    // alpha. A single 1 sets red and leaves 0.2, 0.3 and 0.4 as they were; an empty list changes
    // nothing.
    const Case cases[] = {
        {{}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {{1.f}, {1.f, 0.2f, 0.3f, 0.4f}},
        {{1.f, 0.f}, {1.f, 0.f, 0.3f, 0.4f}},
        {{0.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 0.f, 1.f}},
        // Entries past alpha are ignored.
        {{0.5f, 0.5f, 0.5f, 0.5f, 9.f}, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SceneNode node("Image");
        auto* view = node.AddComponent<ImageView>();
        auto* label = node.AddComponent<platform::TextLabel>();
        // Both components start from the same colour so that one expected value can check the
        // image and the text helper alike.
        view->color = label->color = {0.1f, 0.2f, 0.3f, 0.4f};
        ImageExtensions::SetColor(view, c.channels);
        TextExt::SetColor(label, c.channels);
        EXPECT_EQ(view->color, c.expected) << c.channels.size();
        EXPECT_EQ(label->color, c.expected) << c.channels.size();
    }
}

TEST(ImageExtensions, AlphaColourPositionAndParent) {
    SceneNode root("Root");
    SceneNode* other = root.CreateChild("Other");
    // The new parent sits 100 to the right, so keeping the image in place on screen turns its x of
    // 30 into 30 - 100 = -70.
    other->Rect().SetAnchoredPosition({100.f, 0.f});
    SceneNode* node = root.CreateChild("Image");
    auto* view = node->AddComponent<ImageView>();
    ImageExtensions::SetColor(view, Rgba{0.f, 1.f, 0.f, 1.f});
    ImageExtensions::SetAlpha(view, 0.25f);
    EXPECT_EQ(view->color, (Rgba{0.f, 1.f, 0.f, 0.25f}));
    EXPECT_EQ(ImageExtensions::Alpha(view), 0.25f);

    ImageExtensions::SetPos(view, Vec2{30.f, 40.f});
    EXPECT_EQ(NRE::Pos(node), (Vec2{30.f, 40.f}));
    // Re-parenting keeps the image where it is on screen by default.
    ImageExtensions::SetParent(view, other);
    EXPECT_EQ(node->Parent(), other);
    EXPECT_EQ(NRE::Pos(node), (Vec2{-70.f, 40.f}));
    // With false the local position is kept instead, so the numbers stay at (-70, 40) and the
    // image shifts on screen.
    ImageExtensions::SetParent(view, &root, false);
    EXPECT_EQ(NRE::Pos(node), (Vec2{-70.f, 40.f}));

    EXPECT_EQ(ImageExtensions::SpriteName(view), "");
    view->sprite = "ball";
    EXPECT_EQ(ImageExtensions::SpriteName(view), "ball");

    auto* label = node->AddComponent<platform::TextLabel>();
    TextExt::SetAlpha(label, 0.5f);
    EXPECT_EQ(TextExt::Alpha(label), 0.5f);
    EXPECT_EQ(label->color.r, 0.f);
}

TEST(ImageExtensions, SetMaxSizeStartsFromTheNativeSize) {
    struct Case {
        const char* sprite;
        float max;
        Vec2 expected;
    };
    const Case cases[] = {
        {"wide", 50.f, {50.f, 25.f}},     // native 200 x 100
        {"small", 50.f, {40.f, 20.f}},    // native 40 x 20: kept
        {"unknown", 50.f, {50.f, 50.f}},  // no native size: the current 300 x 300 is scaled
    };
    // The nodes below do not belong to this scene; it is here for its backend, which must know the
    // native sizes before SetMaxSize is called.
    testing_support::TestScene scene;
    scene.Backend().SetSpriteSize("wide", {200.f, 100.f});
    scene.Backend().SetSpriteSize("small", {40.f, 20.f});
    for (const auto& c : cases) {
        SceneNode node("Image");
        // The start size differs from both native sizes, so the result shows which one was scaled.
        // For "wide" the factor is 50 / 200 = 0.25, giving 50 x 25 rather than 50 x 50.
        node.Rect().SetSizeDelta({300.f, 300.f});
        auto* view = node.AddComponent<ImageView>();
        view->sprite = c.sprite;
        ImageExtensions::SetMaxSize(view, c.max);
        EXPECT_EQ(NRE::Size(&node), c.expected) << c.sprite;
    }
}

TEST(ImageExtensions, ImageDataRoundTripsPlacement) {
    SceneNode parent("Parent");
    parent.Rect().SetZRotation(30.f);
    SceneNode* node = parent.CreateChild("Image");
    auto* view = node->AddComponent<ImageView>();
    view->sprite = "cat";
    node->Rect().SetAnchoredPosition({12.f, -7.f});
    node->Rect().SetSizeDelta({33.333f, 10.125f});
    node->Rect().SetZRotation(14.5f);

    // Reading rounds the size to two decimals and the world angle to whole degrees, with halves
    // going to the even digit: 10.125 becomes 10.12, and 30 + 14.5 = 44.5 becomes 44.
    const ImageData data = ImageExtensions::ImageData(view);
    EXPECT_EQ(data.m_spriteName, "cat");
    EXPECT_EQ(data.m_pos, (Vec2{12.f, -7.f}));
    EXPECT_FLOAT_EQ(data.m_size.x, 33.33f);
    EXPECT_FLOAT_EQ(data.m_size.y, 10.12f);
    // World rotation 44.5 reads 44.
    EXPECT_EQ(data.m_rotation, 44.f);

    SceneNode* copy = parent.CreateChild("Copy");
    auto* copyView = copy->AddComponent<ImageView>();
    ImageExtensions::SetImageData(copyView, ImageData("dog", data));
    EXPECT_EQ(copyView->sprite, "dog");
    EXPECT_EQ(NRE::Pos(copy), data.m_pos);
    EXPECT_NEAR(NRE::Size(copy).x, data.m_size.x, 1e-4f);
    EXPECT_NEAR(NRE::Size(copy).y, data.m_size.y, 1e-4f);
    EXPECT_EQ(NRE::Rotation(copy), 44.f);
    // The stored angle is a world angle, so the parent's 30 is taken off again: 44 - 30 = 14. The
    // half degree of the original is lost to the rounding.
    EXPECT_FLOAT_EQ(copy->Rect().ZRotation(), 14.f);
}
