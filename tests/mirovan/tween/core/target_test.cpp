/*
 * Checks which value data each target type accepts, and what the targets read from and write to a
 * node. The first tests ask TweenTargetFactory directly, and the CTween test shows how a refusal
 * surfaces: an error in the log and a tween that does nothing. The later tests build the targets
 * by hand, where SetTargetData writes the data to the node and GetTargetData fills it from the
 * node.
 */
#include <gtest/gtest.h>

#include <memory>

#include "mirovan/tween/core/ctween.h"
#include "mirovan/tween/core/targets.h"
#include "mirovan/tween/core/tween_target_factory.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace {

using namespace Mirovan::Tween;
using platform::SceneNode;

// A root with one child that carries every component a target may want.
struct Nodes {
    // The root owns both children and the pointers below are made from it, so it has to stay the
    // first member: members are initialised in the order they are declared.
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>("Room");
    SceneNode* full = root->CreateChild("Ball");
    SceneNode* bare = root->CreateChild("Bare");
    Nodes() {
        full->AddComponent<platform::ImageView>();
        full->AddComponent<platform::FadeGroup>();
        full->AddComponent<platform::TextLabel>();
    }
};

template <class T>
bool Creates(TargetType type, SceneNode* node) {
    return TweenTargetFactory<T>().Create(type, node) != nullptr;
}

TEST(TweenTargetFactory, SupportsExactlyTheListedCombinations) {
    Nodes n;
    struct Row {
        TargetType type;
        bool move, rotation, scale, fade, color, number;
    };
    // The node has all the components, so a false here is due to the combination alone: a
    // FadeGroup, for one, takes a fade and nothing else in the table.
    const Row rows[] = {
        {TargetType::Image, true, true, true, true, true, false},
        {TargetType::FadeGroup, false, false, false, true, false, false},
        {TargetType::NodeRect, true, true, true, false, false, false},
        {TargetType::Text, false, false, false, true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        EXPECT_EQ(Creates<TweenMoveData>(r.type, n.full), r.move);
        EXPECT_EQ(Creates<TweenRotationData>(r.type, n.full), r.rotation);
        EXPECT_EQ(Creates<TweenScaleData>(r.type, n.full), r.scale);
        EXPECT_EQ(Creates<TweenFadeData>(r.type, n.full), r.fade);
        EXPECT_EQ(Creates<TweenColorData>(r.type, n.full), r.color);
        EXPECT_EQ(Creates<TweenNumberData>(r.type, n.full), r.number);
        EXPECT_FALSE(Creates<TweenAnimData>(r.type, n.full));
        EXPECT_EQ(TweenTargetFactory<TweenMoveData>::Supports(r.type), r.move);
    }
    EXPECT_FALSE(Creates<TweenMoveData>(static_cast<TargetType>(7), n.full));
    EXPECT_FALSE(Creates<TweenMoveData>(TargetType::NodeRect, nullptr));
}

TEST(TweenTargetFactory, MissingComponentYieldsNoTargetExceptForTheFadeGroup) {
    Nodes n;
    // The bare node has no ImageView or TextLabel, so these are refused though their types allow
    // them; a NodeRect needs nothing beyond the node's own rectangle.
    EXPECT_FALSE(Creates<TweenMoveData>(TargetType::Image, n.bare));
    EXPECT_FALSE(Creates<TweenColorData>(TargetType::Text, n.bare));
    EXPECT_TRUE(Creates<TweenMoveData>(TargetType::NodeRect, n.bare));
    // An unsupported kind does not repair the node.
    EXPECT_FALSE(Creates<TweenMoveData>(TargetType::FadeGroup, n.bare));
    // TargetFadeGroup adds a FadeGroup to its node when it is built, so finding none shows that
    // the combination was refused before a target was made.
    EXPECT_EQ(n.bare->GetComponent<platform::FadeGroup>(), nullptr);
}

TEST(CTween, RejectedCombinationsAreLoggedWithNodeIdAndCombination) {
    Nodes n;
    // The errors come from the constructors, so the capture has to exist before the tweens do.
    platform::LogCapture log;
    CTween<TweenMoveData> moveOnText(TargetType::Text, n.full, "tw_move");
    CTween<TweenFadeData> fadeWithoutImage(TargetType::Image, n.bare, "tw_fade");
    CTween<TweenNumberData> noNode(TargetType::Text, nullptr, "tw_count");
    EXPECT_TRUE(log.Has(
        platform::LogLevel::Error,
        "Tween \"tw_move\" on node /Room/Ball: a move tween cannot drive target type Text; it will not "
        "play"));
    EXPECT_TRUE(log.Has(
        platform::LogLevel::Error,
        "Tween \"tw_fade\" on node /Room/Bare: target type Image needs an ImageView on the node for a "
        "fade tween; it will not play"));
    EXPECT_TRUE(log.Has(
        platform::LogLevel::Error,
        "Tween \"tw_count\": no node to animate with a number tween on target type Text; it will not play"));
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 3u);

    // A rejected tween never plays and never writes.
    std::vector<TweenLerpData> steps;
    // A real step to (5, 5), so that a write would show in the position, which has to stay at (0,
    // 0).
    steps.emplace_back(platform::Vec2{0.f, 0.f}, platform::Vec2{5.f, 5.f}, 1.f, 0.f);
    moveOnText.Play(std::move(steps), LoopData());
    EXPECT_FALSE(moveOnText.IsPlaying());
    EXPECT_FALSE(moveOnText.UpdateTween(0.1f));
    EXPECT_EQ(n.full->Rect().AnchoredPosition(), (platform::Vec2{0.f, 0.f}));
}

TEST(TargetFadeGroup, AttachesAGroupAndKeepsThePointerFlagsOffUntilOpaque) {
    Nodes n;
    auto* image = n.bare->AddComponent<platform::ImageView>();
    const size_t before = n.bare->Components().size();
    TargetFadeGroup target(n.bare);
    auto* group = n.bare->GetComponent<platform::FadeGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(n.bare->Components().size(), before + 1);
    EXPECT_EQ(n.bare->Components().front().get(), image);

    TweenFadeData data;
    // Just short of opaque: the alpha is written as it is, but the group must not take the pointer
    // yet. At exactly 1 both flags go on.
    data.TargetData = {0.99f};
    target.SetTargetData(data);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksPointer);
    EXPECT_EQ(group->alpha, 0.99f);
    data.TargetData = {1.f};
    target.SetTargetData(data);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksPointer);
    EXPECT_EQ(target.GetTargetData(data).TargetData, (TweenValues{1.f}));
}

TEST(TargetText, ShowsNumbersAsWholeNumbers) {
    struct Row {
        float value;
        const char* text;
    };
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3, and -0.3 gives 0 without a minus sign.
    // 1234567 is below 2^24, so a float holds it exactly and all its digits must show.
    const Row rows[] = {{3.4f, "3"},   {12.f, "12"}, {2.5f, "3"},
                        {-2.5f, "-3"}, {-0.3f, "0"}, {1234567.f, "1234567"}};
    Nodes n;
    TargetText target(n.full);
    TweenNumberData data;
    for (const Row& r : rows) {
        data.TargetData = {r.value};
        target.SetTargetData(data);
        EXPECT_EQ(n.full->GetComponent<platform::TextLabel>()->text, r.text) << r.value;
    }
    // The number is never read back from the label.
    data.TargetData = {7.f};
    // The label still shows 1234567 from the last row, so a 7 that comes back is the one passed
    // in.
    EXPECT_EQ(target.GetTargetData(data).TargetData, (TweenValues{7.f}));
}

TEST(Targets, ReadAndWriteTheNodeValues) {
    Nodes n;
    // Written as -90 and read back below as 270, a full turn higher: -90 + 360.
    n.full->Rect().SetZRotation(-90.f);
    n.full->Rect().SetAnchoredPosition({3.f, 4.f});
    n.full->Rect().SetLocalScale({2.f, 3.f, 1.f});
    auto* image = n.full->GetComponent<platform::ImageView>();
    auto* label = n.full->GetComponent<platform::TextLabel>();
    image->color = {0.1f, 0.2f, 0.3f, 0.4f};
    label->color = {0.5f, 0.6f, 0.7f, 0.8f};

    TargetNodeRect rect(n.full);
    TweenRotationData rotation;
    EXPECT_EQ(rect.GetTargetData(rotation).TargetData, (TweenValues{270.f}));
    TweenMoveData move;
    EXPECT_EQ(rect.GetTargetData(move).TargetData, (TweenValues{3.f, 4.f}));
    TweenScaleData scale;
    EXPECT_EQ(rect.GetTargetData(scale).TargetData, (TweenValues{2.f, 3.f}));
    scale.TargetData = {5.f, 6.f};
    rect.SetTargetData(scale);
    // Depth is written 0.
    EXPECT_EQ(n.full->Rect().LocalScale(), (platform::Vec3{5.f, 6.f, 0.f}));

    TargetImage img(n.full);
    TweenColorData color;
    EXPECT_EQ(img.GetTargetData(color).TargetData, (TweenValues{0.1f, 0.2f, 0.3f, 0.4f}));
    color.TargetData = {1.f, 0.f, 1.f, 0.f};
    img.SetTargetData(color);
    EXPECT_EQ(image->color, (platform::Rgba{1.f, 0.f, 1.f, 0.f}));
    TweenFadeData fade;
    fade.TargetData = {0.5f};
    img.SetTargetData(fade);
    EXPECT_EQ(image->color, (platform::Rgba{1.f, 0.f, 1.f, 0.5f}));

    TargetText text(n.full);
    // The data still holds the 0.5 used on the image, so 0.8 must have come from the label.
    EXPECT_EQ(text.GetTargetData(fade).TargetData, (TweenValues{0.8f}));
    fade.TargetData = {0.25f};
    text.SetTargetData(fade);
    EXPECT_EQ(label->color, (platform::Rgba{0.5f, 0.6f, 0.7f, 0.25f}));
}

TEST(Targets, AGoneNodeIsNeitherReadNorWritten) {
    Nodes n;
    TargetImage img(n.full);
    TargetText text(n.full);
    EXPECT_TRUE(img.IsTargetAlive());
    // No scene is live here, so the node and its components are freed at once, while both targets
    // still exist.
    n.full->Destroy();
    EXPECT_FALSE(img.IsTargetAlive());
    EXPECT_FALSE(text.IsTargetAlive());
    TweenMoveData move;
    move.TargetData = {1.f, 2.f};
    img.SetTargetData(move);
    // With no node to read, the data comes back as it was passed in.
    EXPECT_EQ(img.GetTargetData(move).TargetData, (TweenValues{1.f, 2.f}));
    TweenNumberData number;
    number.TargetData = {1.f};
    // There is nothing to compare after this: the call passes by not touching the freed label.
    text.SetTargetData(number);
}

}  // namespace
