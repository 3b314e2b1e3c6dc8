// Registers the collider (KvoCollider) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterCollisionComponents(platform::ComponentRegistry& registry);
}
