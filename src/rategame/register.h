// Makes the rate prompt's component types known to the scene loader.
#pragma once

#include "platform/content/component_registry.h"

namespace RateGameSystem {
void RegisterRateGameComponents(platform::ComponentRegistry& registry);
}  // namespace RateGameSystem
