// Registers the audio-visual component (KvoAudioVisual) for scene files.
#pragma once

#include "platform/content/component_registry.h"

namespace Mirovan::Kivo {
void RegisterAudioVisualComponents(platform::ComponentRegistry& registry);
}
