/*
 * Ties the path-movement component to the name under which the registry knows it.
 */
#include "mirovan/kivo/object/movable/register.h"

#include "mirovan/kivo/object/movable/kvo_movable.h"

namespace Mirovan::Kivo {
void RegisterMovableComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoMovable>("KvoMovable");
}
}  // namespace Mirovan::Kivo
