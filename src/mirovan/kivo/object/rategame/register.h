// Makes the rate prompt's scene components known to the scene loader.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterRateGameSceneComponents(platform::ComponentRegistry& registry);
}  // namespace Mirovan::Kivo
