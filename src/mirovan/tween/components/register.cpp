/*
 * Gives the caller's registry one string key for each tween behaviour type.
 */
#include "mirovan/tween/components/register.h"

#include "mirovan/tween/components/tween_behaviours.h"
#include "mirovan/tween/components/tween_chainer_component.h"
#include "mirovan/tween/components/tween_sprite_anim.h"

namespace Mirovan::Tween {

void RegisterTweenComponents(platform::ComponentRegistry& registry) {
    // The keys are literals separate from the class names: renaming a class leaves scene files
    // working, while editing a key breaks the files that use it.
    registry.Register<TweenMove>("TweenMove");
    registry.Register<TweenRotation>("TweenRotation");
    registry.Register<TweenScale>("TweenScale");
    registry.Register<TweenFade>("TweenFade");
    registry.Register<TweenColor>("TweenColor");
    registry.Register<TweenNumber>("TweenNumber");
    registry.Register<TweenSpriteAnim>("TweenSpriteAnim");
    registry.Register<TweenChainer>("TweenChainer");
}

}  // namespace Mirovan::Tween
