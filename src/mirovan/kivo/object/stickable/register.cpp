/*
 * Ties the two components that move an object under another, one by collision and one by event, to
 * their names in scene files.
 */
#include "mirovan/kivo/object/stickable/register.h"

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/stickable/kvo_attachable.h"
#include "mirovan/kivo/object/stickable/kvo_stickable.h"

namespace Mirovan::Kivo {
void RegisterStickComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoStickable>("KvoStickable");
    registry.Register<KvoAttachable>("KvoAttachable");
}
}  // namespace Mirovan::Kivo
