/*
 * Registers KvoArrayable under its class name, the name scene files use for it.
 */
#include "mirovan/kivo/object/arrayable/register.h"

#include "mirovan/kivo/object/arrayable/kvo_arrayable.h"

namespace Mirovan::Kivo {
void RegisterArrayableComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoArrayable>("KvoArrayable");
}
}  // namespace Mirovan::Kivo
