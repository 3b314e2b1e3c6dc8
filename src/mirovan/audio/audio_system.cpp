/*
 * Gathers the managers from the component's node once, then passes frames and scene changes to
 * that same list, so a manager added later waits for another InitSystem.
 */
#include "mirovan/audio/audio_system.h"

#include "platform/scene/scene_node.h"

namespace Mirovan::Audio {

void AudioSystem::InitSystem() {
    m_audioManagers =
        Node() ? Node()->GetComponentsInChildren<IAudioManager>() : std::vector<IAudioManager*>{};
    for (IAudioManager* m : m_audioManagers) m->InitAudioManager();
}

void AudioSystem::UpdateSystem(float dt) {
    for (IAudioManager* m : m_audioManagers) m->UpdateAudio(dt);
}

void AudioSystem::OnChangeScene(int index) {
    for (IAudioManager* m : m_audioManagers) m->OnChangeScene(index);
}

}  // namespace Mirovan::Audio
