/*
 * Enters KvoAudioVisual in the registry the caller passes in, under its own class name.
 */
#include "mirovan/kivo/object/audiovisual/register.h"

#include "mirovan/kivo/object/audiovisual/kvo_audio_visual.h"

namespace Mirovan::Kivo {
void RegisterAudioVisualComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoAudioVisual>("KvoAudioVisual");
}
}  // namespace Mirovan::Kivo
