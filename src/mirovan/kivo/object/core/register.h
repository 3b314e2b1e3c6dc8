// Registers the play object (KvoObject) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterKivoObjectComponents(platform::ComponentRegistry& registry);
}
