/*
 * Registers the counter and the opener separately, each under the class name that scene files use
 * for it.
 */
#include "mirovan/kivo/object/rategame/register.h"

#include "mirovan/kivo/object/rategame/kvo_rate_game_counter.h"

namespace Mirovan::Kivo {
void RegisterRateGameSceneComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoRateGameCounter>("KvoRateGameCounter");
    registry.Register<KvoShowRateGame>("KvoShowRateGame");
}
}  // namespace Mirovan::Kivo
