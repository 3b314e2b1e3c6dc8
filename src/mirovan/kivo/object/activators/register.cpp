/*
 * Registers KvoActivator under its class name, the name scene files use for it.
 */
#include "mirovan/kivo/object/activators/register.h"

#include "mirovan/kivo/object/activators/kvo_activator.h"

namespace Mirovan::Kivo {
void RegisterActivatorComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoActivator>("KvoActivator");
}
}  // namespace Mirovan::Kivo
