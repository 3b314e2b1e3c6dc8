// Registers the step-by-step component (KvoSequential) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterSequentialComponents(platform::ComponentRegistry& registry);
}
