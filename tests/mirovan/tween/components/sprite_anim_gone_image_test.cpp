// A sprite animation whose image goes while it plays (a toy thrown away mid-animation): it stops, and it
// never writes to the image again (the sanitizer build sees a write to the freed image).
#include <gtest/gtest.h>

#include "mirovan/tween/components/register.h"
#include "mirovan/tween/components/tween_chainer_component.h"
#include "mirovan/tween/components/tween_sprite_anim.h"
#include "platform/scene/display.h"
#include "support/test_scene.h"

namespace {

using namespace Mirovan::Tween;

TEST(SpriteAnimGoneImage, AnAnimationWhoseImageIsDestroyedStopsAndLeavesItAlone) {
    RegisterTweenComponents(platform::ComponentRegistry::Global());
    testing_support::TestScene scene;
    for (const auto& issue : scene.LoadFixture("mirovan/tween/components/sprite_anim_other_image.json"))
        ADD_FAILURE() << issue.ToString();
    auto* anim = scene.Find("/Canvas/Anim")->GetComponent<TweenSpriteAnim>();
    auto* image = scene.Find("/Canvas/Picture")->GetComponent<platform::ImageView>();
    scene.Step(3, 0.25f);
    ASSERT_TRUE(anim->IsPlaying());
    EXPECT_NE(image->sprite, "none");

    scene.Find("/Canvas/Picture")->Destroy();
    scene.Step(4, 0.25f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->Image(), nullptr);
    EXPECT_FALSE(scene.Find("/Canvas/Anim")->GetComponent<TweenChainer>()->Tweener()->IsPlaying());
}

}  // namespace
