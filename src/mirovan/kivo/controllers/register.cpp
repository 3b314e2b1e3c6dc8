/*
 * Makes the play scene's two controller classes known to the component registry, each under its
 * own class name.
 */
#include "mirovan/kivo/controllers/register.h"

#include "mirovan/kivo/controllers/game_controller.h"

namespace Mirovan::Kivo {
void RegisterKivoControllerComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoGameController>("KvoGameController");
    registry.Register<KvoScreenController>("KvoScreenController");
}
}  // namespace Mirovan::Kivo
