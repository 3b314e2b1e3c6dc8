// Registers the drawing components (KvoCanvas, KvoDrawer, KvoRenderer) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterDrawComponents(platform::ComponentRegistry& registry);
}
