// Registers the destroy and respawn components (KvoDestroyer, KvoRespawnable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterDestroyComponents(platform::ComponentRegistry& registry);
}
