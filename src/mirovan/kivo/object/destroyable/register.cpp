/*
 * Binds each component type to a string name in the given registry; scenes using a name depend on
 * its spelling.
 */
#include "mirovan/kivo/object/destroyable/register.h"

#include "mirovan/kivo/object/destroyable/kvo_destroyer.h"
#include "mirovan/kivo/object/destroyable/kvo_respawnable.h"

namespace Mirovan::Kivo {
void RegisterDestroyComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoDestroyer>("KvoDestroyer");
    registry.Register<KvoRespawnable>("KvoRespawnable");
}
}  // namespace Mirovan::Kivo
