#include "mirovan/kivo/controllers/register.h"

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Kivo {
void RegisterKivoObjectComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoObject>("KvoObject");
    registry.Register<KvoGameController>("KvoGameController");
    registry.Register<KvoScreenController>("KvoScreenController");
    registry.Register<KvoSystem>("KvoSystem");
}
}  // namespace Mirovan::Kivo
