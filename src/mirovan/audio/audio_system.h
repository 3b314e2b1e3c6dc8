// The audio system: a global system that finds the audio managers on its node and below it (the sound-
// effect and music managers of its template) and drives them every frame and at every scene change. The
// managers live in the system's own subtree, so they last as long as the system.
#pragma once

#include <vector>

#include "mirovan/audio/audio_manager.h"
#include "mirovan/core/system.h"
#include "platform/scene/component.h"

namespace Mirovan::Audio {

class AudioSystem : public platform::Component, public Core::ISystem {
public:
    // Collects every manager in hierarchy order (inactive ones included) and initialises each.
    void InitSystem() override;
    void StartSystem(Core::MrvEngine*) override {}
    void UpdateSystem(float dt) override;
    void OnChangeScene(int index) override;

    // The first manager that is a T, or none.
    template <class T>
    T* GetManager() const {
        for (IAudioManager* m : m_audioManagers)
            if (auto* t = dynamic_cast<T*>(m)) return t;
        return nullptr;
    }
    const std::vector<IAudioManager*>& AudioManagers() const { return m_audioManagers; }

private:
    std::vector<IAudioManager*> m_audioManagers;
};

}  // namespace Mirovan::Audio
