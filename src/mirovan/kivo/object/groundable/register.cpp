/*
 * Ties the falling component and the ground component to the names under which the registry knows
 * them.
 */
#include "mirovan/kivo/object/groundable/register.h"

#include "mirovan/kivo/object/groundable/kvo_gravityable.h"
#include "mirovan/kivo/object/groundable/kvo_groundable.h"

namespace Mirovan::Kivo {
void RegisterGroundComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoGravityable>("KvoGravityable");
    registry.Register<KvoGroundable>("KvoGroundable");
}
}  // namespace Mirovan::Kivo
