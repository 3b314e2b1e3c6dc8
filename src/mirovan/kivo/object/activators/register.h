// Registers the activation component (KvoActivator) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterActivatorComponents(platform::ComponentRegistry& registry);
}
