// Registers the persistence components (GamePersisters) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Serialization {
void RegisterSerializationComponents(platform::ComponentRegistry& registry);
}
