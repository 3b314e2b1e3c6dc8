// Closing the game's window is no scene change, so no play scene would save what the child did since
// entering it. On the way out the game saves every open play scene, as leaving it would.
#pragma once

#include "platform/world.h"

namespace Luntor::Kivo {

// Saves the play state of every game controller in the world; answers how many scenes were saved.
int SaveOpenPlayScenes(platform::World& world);

}  // namespace Luntor::Kivo
