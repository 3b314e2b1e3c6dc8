// Registers the counting components (KvoCounter, KvoCounterTween) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterCounterComponents(platform::ComponentRegistry& registry);
}
