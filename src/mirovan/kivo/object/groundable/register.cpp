#include "mirovan/kivo/object/groundable/register.h"

#include "mirovan/kivo/object/destroyable/kvo_destroyer.h"
#include "mirovan/kivo/object/destroyable/kvo_respawnable.h"
#include "mirovan/kivo/object/groundable/kvo_gravityable.h"
#include "mirovan/kivo/object/groundable/kvo_groundable.h"
#include "mirovan/kivo/object/layerable/kvo_layerable.h"

namespace Mirovan::Kivo {
void RegisterMotionComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoGravityable>("KvoGravityable");
    registry.Register<KvoGroundable>("KvoGroundable");
    registry.Register<KvoLayerable>("KvoLayerable");
    registry.Register<KvoDestroyer>("KvoDestroyer");
    registry.Register<KvoRespawnable>("KvoRespawnable");
}
}  // namespace Mirovan::Kivo
