// Registers the layering component (KvoLayerable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterLayerComponents(platform::ComponentRegistry& registry);
}
