/*
 * Ties the name "KvoTextable" in scene files to its component type in the given registry.
 */
#include "mirovan/kivo/object/textable/register.h"

#include "mirovan/kivo/object/textable/kvo_textable.h"

namespace Mirovan::Kivo {
void RegisterTextableComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoTextable>("KvoTextable");
}
}  // namespace Mirovan::Kivo
