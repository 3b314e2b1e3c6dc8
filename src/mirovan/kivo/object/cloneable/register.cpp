/*
 * Makes KvoCloneable known by name to the component registry handed in.
 */
#include "mirovan/kivo/object/cloneable/register.h"

#include "mirovan/kivo/object/cloneable/kvo_cloneable.h"

namespace Mirovan::Kivo {
void RegisterCloneComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoCloneable>("KvoCloneable");
}
}  // namespace Mirovan::Kivo
