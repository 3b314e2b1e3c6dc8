// Registers the game's own components: the app system, the menu, the language picker and their buttons.
#pragma once

#include "platform/content/component_registry.h"

namespace Luntor::Kivo {
void RegisterAppComponents(platform::ComponentRegistry& registry);
}
