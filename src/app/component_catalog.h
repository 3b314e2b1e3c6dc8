// Every component type of the game, registered under the names scene files use. The game, the scene
// validator and the scene-level tests all register through this one list.
#pragma once

#include "platform/content/component_registry.h"

namespace Luntor::Kivo {

void RegisterAllComponents(platform::ComponentRegistry& registry = platform::ComponentRegistry::Global());

}  // namespace Luntor::Kivo
