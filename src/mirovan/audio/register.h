// Registers the audio components (CSound, SfxManager, BgmManager, AudioSystem) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Audio {
void RegisterAudioComponents(platform::ComponentRegistry& registry);
}
