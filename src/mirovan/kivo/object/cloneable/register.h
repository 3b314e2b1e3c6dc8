// Registers the clone component (KvoCloneable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterCloneComponents(platform::ComponentRegistry& registry);
}
