/*
 * Registers the row and the pile container under their class names, the names scene files use for
 * them.
 */
#include "mirovan/kivo/object/allignable/register.h"

#include "mirovan/kivo/object/allignable/kvo_allignable.h"
#include "mirovan/kivo/object/allignable/kvo_stackable.h"

namespace Mirovan::Kivo {
void RegisterAllignComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoAllignable>("KvoAllignable");
    registry.Register<KvoStackable>("KvoStackable");
}
}  // namespace Mirovan::Kivo
