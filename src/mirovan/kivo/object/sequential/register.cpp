/*
 * Ties the type KvoSequential to the text name that scene files use for it.
 */
#include "mirovan/kivo/object/sequential/register.h"

#include "mirovan/kivo/object/sequential/kvo_sequential.h"

namespace Mirovan::Kivo {
void RegisterSequentialComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoSequential>("KvoSequential");
}
}  // namespace Mirovan::Kivo
