// Registers the tween behaviours under the names scene files use for them ("TweenMove", ...,
// "TweenChainer").
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Tween {

void RegisterTweenComponents(platform::ComponentRegistry& registry);

}  // namespace Mirovan::Tween
