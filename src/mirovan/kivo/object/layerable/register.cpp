/*
 * Ties the layering component to the name under which the registry knows it.
 */
#include "mirovan/kivo/object/layerable/register.h"

#include "mirovan/kivo/object/layerable/kvo_layerable.h"

namespace Mirovan::Kivo {
void RegisterLayerComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoLayerable>("KvoLayerable");
}
}  // namespace Mirovan::Kivo
