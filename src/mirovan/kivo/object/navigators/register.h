// Registers the navigation components for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterNavigatorComponents(platform::ComponentRegistry& registry);
}
