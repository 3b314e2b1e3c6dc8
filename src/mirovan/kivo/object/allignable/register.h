// Registers the container layout components (KvoAllignable, KvoStackable) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterAllignComponents(platform::ComponentRegistry& registry);
}
