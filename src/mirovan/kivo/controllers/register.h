// Registers the play-object framework's components (play object, game and screen controllers, play
// system) for scene files.
#pragma once

#include "platform/component_registry.h"

namespace Mirovan::Kivo {
void RegisterKivoObjectComponents(platform::ComponentRegistry& registry);
}
