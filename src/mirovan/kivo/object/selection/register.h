// Registers the selection strip (KvoSelection) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterSelectionComponents(platform::ComponentRegistry& registry);
}
