// Registers the play scene's controllers (KvoGameController, KvoScreenController) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterKivoControllerComponents(platform::ComponentRegistry& registry);
}
