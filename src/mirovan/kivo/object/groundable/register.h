// Registers the gravity and ground components (KvoGravityable, KvoGroundable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterGroundComponents(platform::ComponentRegistry& registry);
}
