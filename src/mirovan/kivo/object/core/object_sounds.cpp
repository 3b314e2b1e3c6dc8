/*
 * Looks up the sound-effect manager and plays sound records through it; Find may answer null,
 * which Play accepts, so callers can pass its result straight on.
 */
#include "mirovan/kivo/object/core/object_sounds.h"

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/find_system.h"

namespace Mirovan::Kivo::ObjectSounds {

Audio::SfxManager* Find(Core::ISceneStarter* sceneStarter) {
    auto* audio = Core::FindSystem<Audio::AudioSystem>(sceneStarter);
    return audio ? audio->GetManager<Audio::SfxManager>() : nullptr;
}

void Play(Audio::SfxManager* manager, const Audio::SfxData& sfx) {
    if (!manager || sfx.m_sfxName.empty()) return;
    manager->PlaySound(sfx);
}

void Play(Audio::SfxManager* manager, const std::vector<Audio::SfxData>& sfxs) {
    // An empty name skips that record alone; those after it are still tried.
    for (const Audio::SfxData& sfx : sfxs) Play(manager, sfx);
}

}  // namespace Mirovan::Kivo::ObjectSounds
