#include "mirovan/kivo/object/collideable/register.h"

#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/stickable/kvo_attachable.h"
#include "mirovan/kivo/object/stickable/kvo_stickable.h"

namespace Mirovan::Kivo {
void RegisterCollisionComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoCollider>("KvoCollider");
    registry.Register<KvoStickable>("KvoStickable");
    registry.Register<KvoAttachable>("KvoAttachable");
}
}  // namespace Mirovan::Kivo
