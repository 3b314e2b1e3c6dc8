// How play components reach the sound-effect manager: through the engine's audio system. A run
// without an audio system (tests, tools) simply plays nothing. The manager belongs to the engine.
#pragma once

#include <vector>

#include "mirovan/audio/audio_data.h"

namespace Mirovan::Core {
class ISceneStarter;
}
namespace Mirovan::Audio {
class SfxManager;
}

namespace Mirovan::Kivo::ObjectSounds {

// The sound-effect manager of the scene starter's engine (or of the live engine), or none.
Audio::SfxManager* Find(Core::ISceneStarter* sceneStarter);
// A record with an empty name plays nothing.
void Play(Audio::SfxManager* manager, const Audio::SfxData& sfx);
void Play(Audio::SfxManager* manager, const std::vector<Audio::SfxData>& sfxs);

}  // namespace Mirovan::Kivo::ObjectSounds
