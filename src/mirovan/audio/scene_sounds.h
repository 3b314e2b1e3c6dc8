// Which clips a scene names, so that they are decoded as the scene loads and none of its sounds waits on a
// decode when it plays (internal to the audio module). A clip is named by any text of a component's fields
// that is its name: a sound list's records, a component's own clip field, the components of a node template
// (a pool's items) too. The audio managers' own configuration names the clips of every scene and is left out:
// the music manager readies the playlist of the scene it plays.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services/sound.h"

namespace platform {
class World;
}

namespace Mirovan::Audio::detail {

// The clips among `clips` that the world's scenes and kept nodes name, each once, in name order.
std::vector<platform::SoundClipPtr> ClipsNamedIn(const platform::World& world,
                                                 const std::map<std::string, platform::SoundClipPtr>& clips);

// Has the platform's sound system ready the clips (decode what does not stream); nothing without one.
void ReadyClips(const std::vector<platform::SoundClipPtr>& clips);
// The same for the clips of these names among `clips`; other names are passed over.
void ReadyClips(const std::vector<std::string>& names,
                const std::map<std::string, platform::SoundClipPtr>& clips);

}  // namespace Mirovan::Audio::detail
