/*
 * Ties the type names that scene files use to the audio component classes; renaming one here
 * breaks the match with scene files using the old name.
 */
#include "mirovan/audio/register.h"

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/bgm_manager.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/audio/sound.h"

namespace Mirovan::Audio {
void RegisterAudioComponents(platform::ComponentRegistry& registry) {
    registry.Register<CSound>("CSound");
    registry.Register<SfxManager>("SfxManager");
    registry.Register<BgmManager>("BgmManager");
    registry.Register<AudioSystem>("AudioSystem");
}
}  // namespace Mirovan::Audio
