// Registers the play framework's core components (KvoPersister) for scene files.
#pragma once

#include "platform/component_registry.h"

namespace Mirovan::Kivo {
void RegisterKivoCoreComponents(platform::ComponentRegistry& registry);
}
