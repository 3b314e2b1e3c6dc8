// Clip loading shared by the audio managers (internal to the audio module).
#pragma once

#include <map>
#include <string>

#include "platform/services/sound.h"

namespace Mirovan::Audio::detail {

// Every clip of content/sounds/<path>/ under its own name; logs when there is none to load.
std::map<std::string, platform::SoundClipPtr> LoadSoundClips(const std::string& path,
                                                             const std::string& manager);

}  // namespace Mirovan::Audio::detail
