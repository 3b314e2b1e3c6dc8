/*
 * Binds component classes to name strings; the strings are separate literals, so renaming a class
 * does not change them.
 */
#include "rategame/register.h"

#include "rategame/rate_game_button.h"
#include "rategame/rate_game_manager.h"
#include "rategame/rate_persister.h"

namespace RateGameSystem {
void RegisterRateGameComponents(platform::ComponentRegistry& registry) {
    registry.Register<RatePersister>("RatePersister");
    registry.Register<RateGameManager>("RateGameManager");
    registry.Register<RateGameButton>("RateGameButton");
}
}  // namespace RateGameSystem
