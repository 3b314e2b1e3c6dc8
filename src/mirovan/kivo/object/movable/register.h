// Registers the path-movement component (KvoMovable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterMovableComponents(platform::ComponentRegistry& registry);
}
