// Makes the puzzle component known to the scene loader.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterPuzzleComponents(platform::ComponentRegistry& registry);
}  // namespace Mirovan::Kivo
