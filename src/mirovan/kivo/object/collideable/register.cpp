/*
 * Lets the component registry create KvoCollider by name; its triggers and areas come from the
 * component's fields.
 */
#include "mirovan/kivo/object/collideable/register.h"

#include "mirovan/kivo/object/collideable/kvo_collider.h"
#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Kivo {
void RegisterCollisionComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoCollider>("KvoCollider");
}
}  // namespace Mirovan::Kivo
