// Registers the stick and attach components (KvoStickable, KvoAttachable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterStickComponents(platform::ComponentRegistry& registry);
}
