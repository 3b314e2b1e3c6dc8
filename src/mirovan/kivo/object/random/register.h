// Registers the chance component (KvoRandomNumber) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterRandomComponents(platform::ComponentRegistry& registry);
}
