// Registers the sprite-table component (KvoArrayable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterArrayableComponents(platform::ComponentRegistry& registry);
}
