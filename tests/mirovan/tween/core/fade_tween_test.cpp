// Fades as the views and toys use them: the short form (an alpha and a time) starts at once on every kind
// of target, and a text whose node has gone is not written when a fade with a flip on start is played.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mirovan/helpers/text_ext.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace {

using namespace Mirovan::Tween;
using platform::SceneNode;

float AlphaOf(SceneNode* node, TargetType type) {
    switch (type) {
        case TargetType::Image:
            return node->GetComponent<platform::ImageView>()->color.a;
        case TargetType::FadeGroup:
            return node->GetComponent<platform::FadeGroup>()->alpha;
        default:
            return Mirovan::TextExt::Alpha(node->GetComponent<platform::TextLabel>());
    }
}

TEST(FadeTween, AnAlphaAndATimeAloneFadeFromTheFirstFrames) {
    for (TargetType type : {TargetType::Image, TargetType::FadeGroup, TargetType::Text}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto root = std::make_unique<SceneNode>("Room");
        SceneNode* node = root->CreateChild("Label");
        node->AddComponent<platform::ImageView>();
        node->AddComponent<platform::FadeGroup>();
        node->AddComponent<platform::TextLabel>();
        // Half a second to transparent, from opaque (flipped on start), in frames of a quarter second.
        CTweenFade fade(node, 0.f, 0.5f, type, true);
        fade.Play();
        std::vector<float> alphas;
        bool running = true;
        for (int i = 0; i < 10 && running; ++i) {
            running = fade.UpdateTween(0.25f);
            alphas.push_back(AlphaOf(node, type));
        }
        // The first frame only starts the interpolation; no delay holds it back.
        EXPECT_EQ(alphas, (std::vector<float>{1.f, 0.5f, 0.f, 0.f}));
    }
}

TEST(FadeTween, AFlippedFadeOfATextWhoseNodeHasGoneWritesNothing) {
    auto root = std::make_unique<SceneNode>("Room");
    SceneNode* label = root->CreateChild("Label");
    label->AddComponent<platform::TextLabel>();
    CTweenFade fade(label, 0.f, 0.5f, TargetType::Text, true);
    // Outside a live scene a destroyed node goes at once: the label's memory is freed here, and the flip
    // on start must not write its opaque start to it.
    label->Destroy();
    fade.Play();
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_FALSE(fade.UpdateTween(0.25f));
}

}  // namespace
