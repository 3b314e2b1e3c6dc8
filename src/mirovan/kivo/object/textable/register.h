// Registers the text component (KvoTextable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterTextableComponents(platform::ComponentRegistry& registry);
}
