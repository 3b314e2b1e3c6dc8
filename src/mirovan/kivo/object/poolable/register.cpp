/*
 * Ties the name "KvoPoolable" to its class; scene files depend on that text staying unchanged.
 */
#include "mirovan/kivo/object/poolable/register.h"

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/poolable/kvo_poolable.h"

namespace Mirovan::Kivo {
void RegisterPoolComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoPoolable>("KvoPoolable");
}
}  // namespace Mirovan::Kivo
