/*
 * Makes the play-state persister and the play framework's system known to the component registry
 * by class name.
 */
#include "mirovan/kivo/core/register.h"

#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_system.h"

namespace Mirovan::Kivo {
void RegisterKivoCoreComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoPersister>("KvoPersister");
    registry.Register<KvoSystem>("KvoSystem");
}
}  // namespace Mirovan::Kivo
