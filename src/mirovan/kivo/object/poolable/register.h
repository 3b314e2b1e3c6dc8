// Registers the pool component (KvoPoolable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterPoolComponents(platform::ComponentRegistry& registry);
}
