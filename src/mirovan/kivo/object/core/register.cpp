/*
 * Binds the play object class to the name by which scene files ask for it.
 */
#include "mirovan/kivo/object/core/register.h"

#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Kivo {
void RegisterKivoObjectComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoObject>("KvoObject");
}
}  // namespace Mirovan::Kivo
