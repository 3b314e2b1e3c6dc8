// Registers the collision, stick and attach components (KvoCollider, KvoStickable, KvoAttachable) for
// scene files.
#pragma once

#include "platform/component_registry.h"

namespace Mirovan::Kivo {
void RegisterCollisionComponents(platform::ComponentRegistry& registry);
}
