/*
 * Ties the names that scene files use for the core components to their classes.
 */
#include "mirovan/core/register.h"

#include "mirovan/core/engine.h"
#include "mirovan/core/scene_starter.h"

namespace Mirovan::Core {
void RegisterCoreComponents(platform::ComponentRegistry& registry) {
    registry.Register<MrvEngine>("MrvEngine");
    registry.Register<SceneStarter>("SceneStarter");
}
}  // namespace Mirovan::Core
