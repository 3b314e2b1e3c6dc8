// Registers the localization components (the system, the scene's locale manager, localized labels).
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Locale {
void RegisterLocaleComponents(platform::ComponentRegistry& registry);
}
