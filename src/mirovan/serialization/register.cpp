/*
 * Ties the GamePersisters type to its string key in whatever registry the caller passes in.
 */
#include "mirovan/serialization/register.h"

#include "mirovan/serialization/game_persisters.h"

namespace Mirovan::Serialization {
void RegisterSerializationComponents(platform::ComponentRegistry& registry) {
    registry.Register<GamePersisters>("GamePersisters");
}
}  // namespace Mirovan::Serialization
