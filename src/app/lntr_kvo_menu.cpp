/*
 * Carries out the menu buttons' actions through systems fetched from the engine in
 * StartSceneController. Either system may be null, and an action that needs it then does nothing.
 * The sound state is not stored here: the app system is asked again at each redraw of the marker.
 */
#include "app/lntr_kvo_menu.h"

#include "app/lntr_kvo_locale.h"
#include "app/lntr_kvo_system.h"
#include "mirovan/core/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace Luntor::Kivo {

void LntrKvoMenu::StartSceneController(Mirovan::Core::ISceneStarter* sceneStarter) {
    Mirovan::Core::MrvEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    m_kvoSystem = engine ? engine->GetSystem<LntrKvoSystem>() : nullptr;
    m_picker = engine ? engine->GetSystem<LntrKvoLocale>() : nullptr;
    if (!m_kvoSystem)
        platform::Log::Error("menu " + Node()->Name() + ": no app system, the sound button does nothing");
    // Until this runs, the marker stands as authored, whatever the sound state is.
    RenderSoundBtn();
}

void LntrKvoMenu::ToGame() {
    platform::World* world = Node()->GetWorld();
    if (!world || !world->LoadScene(m_defaultPlayScene))
        platform::Log::Error("menu " + Node()->Name() + ": cannot open the scene \"" + m_defaultPlayScene +
                             "\"");
}

void LntrKvoMenu::OnMoreGames1() {
    if (!m_kvoSystem) return;
    if (m_kvoSystem->MoreGameLink().empty()) {
        platform::Log::Warning("menu: no link to more games is set");
        return;
    }
    Mirovan::Core::MrvEngine::OpenURLiOS(m_kvoSystem->MoreGameLink());
}

void LntrKvoMenu::ToggleSound() {
    if (!m_kvoSystem) return;
    m_kvoSystem->SetIsSoundOn(!m_kvoSystem->IsSoundOn());
    // Asks for the state again instead of assuming the switch worked: with no effects manager
    // IsSoundOn stays false and the marker stays visible.
    RenderSoundBtn();
}

void LntrKvoMenu::RenderSoundBtn() {
    if (platform::SceneNode* marker = m_soundOffBtn.Get())
        marker->SetActive(!(m_kvoSystem && m_kvoSystem->IsSoundOn()));
}

void LntrKvoMenu::ShowLanguages() {
    if (m_picker) m_picker->Show(true);
}

}  // namespace Luntor::Kivo
