// Registers the screen and widget components for scene files and copies.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::UI {
void RegisterUIComponents(platform::ComponentRegistry& registry);
}  // namespace Mirovan::UI
