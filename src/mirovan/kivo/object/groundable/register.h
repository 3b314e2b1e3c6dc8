// Registers the motion components (gravity and ground, layering, destroy and respawn) for scene files.
#pragma once

#include "platform/component_registry.h"

namespace Mirovan::Kivo {
void RegisterMotionComponents(platform::ComponentRegistry& registry);
}
