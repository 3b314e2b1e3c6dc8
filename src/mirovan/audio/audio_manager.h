// The contract of an audio manager: a component below the AudioSystem's node that the system finds at
// initialisation and drives every frame. The manager owns its clips and players.
#pragma once

namespace Mirovan::Audio {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void InitAudioManager() = 0;
    // After a scene load, with the scene's build index.
    virtual void OnChangeScene(int idx) = 0;
    virtual void UpdateAudio(float dt) = 0;
};

}  // namespace Mirovan::Audio
