// The menu scene's controller: Play opens the first play scene, the sound button switches sound on and
// off (its marker shows while sound is off), more games opens the store's page, and the language button
// opens the picker. The menu holds no play state. Lives with the menu scene.
#pragma once

#include <string>

#include "mirovan/core/system.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Luntor::Kivo {

class LntrKvoSystem;
class LntrKvoLocale;

class LntrKvoMenu : public platform::Component, public Mirovan::Core::ISceneController {
public:
    platform::NodeRef m_soundOffBtn;
    std::string m_defaultPlayScene;

    template <class V>
    void Fields(V& f) {
        f("m_soundOffBtn", m_soundOffBtn);
        f("m_defaultPlayScene", m_defaultPlayScene);
    }

    void InitSceneController(Mirovan::Core::ISceneStarter*) override {}
    void StartSceneController(Mirovan::Core::ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float) override {}

    // Loads the play scene at once, asking no gate and saving nothing.
    void ToGame();
    void OnMoreGames1();
    void ToggleSound();
    // The sound-off marker shows exactly while the volume is not above 0.
    void RenderSoundBtn();
    // Opens the language picker.
    void ShowLanguages();

    LntrKvoSystem* KvoSystem() const { return m_kvoSystem; }

private:
    LntrKvoSystem* m_kvoSystem = nullptr;
    LntrKvoLocale* m_picker = nullptr;
};

}  // namespace Luntor::Kivo
