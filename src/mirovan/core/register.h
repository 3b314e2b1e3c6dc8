// Registers the framework core's components (MrvEngine, SceneStarter) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Core {
void RegisterCoreComponents(platform::ComponentRegistry& registry);
}
