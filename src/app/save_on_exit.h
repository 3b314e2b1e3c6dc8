// Closing the game's window, losing focus, being hidden or sent to the background, or being asked to end
// is no scene change, so no play scene would save what the child did since its last save. At each of
// these the game saves every open play scene, as leaving it would.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/world.h"
#include "platform/services/app_events.h"

namespace Luntor::Kivo {

// Saves the play state of every game controller in the world, waiting for the disk; answers how many
// scenes were saved. `why` ends the log line of success ("on exit").
int SaveOpenPlayScenes(platform::World& world, const char* why = "on exit");

// What the game does when the system tells it of its life (focus lost, hidden, background, ending, a quit
// signal): it keeps the play at once, waiting for the disk, since it may never come back.
int SaveOnAppEvent(platform::World& world, platform::AppEvent event);

// A 64-bit hash (FNV-1a) of the play-state text that saving the open play scene now would write; 0 when
// no play scene is open. The same hash of the file on disk tells which frame's state it holds.
uint64_t PlayStateHash(platform::World& world);
uint64_t TextHash(std::string_view text);

}  // namespace Luntor::Kivo
