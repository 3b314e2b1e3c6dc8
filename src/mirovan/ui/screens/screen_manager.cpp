/*
 * Builds the view manager from the configured transition settings, hands it the view components
 * that resolve, and forwards switches, listeners and frame updates to it. InitSceneController has
 * to run first: until then the forwarding calls do nothing, and a listener added that early is
 * dropped, not queued.
 */
#include "mirovan/ui/screens/screen_manager.h"

#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::UI {

CScreenManager::CScreenManager() = default;
CScreenManager::~CScreenManager() = default;

void CScreenManager::InitSceneController(Core::ISceneStarter* sceneStarter) {
    m_viewManager =
        std::make_unique<CViewManager>(m_transitionType, m_isStackable, m_onShowTweenId, m_onHideTweenId);
    std::vector<IViewComponent*> components;
    // A reference that does not resolve is logged with its path and skipped, so the remaining
    // components are still set up, in their configured order.
    for (const auto& ref : m_viewComponents) {
        if (ViewComponent* c = ref.Get()) {
            components.push_back(c);
            continue;
        }
        platform::Log::Error("screen manager " + Node()->Path() + ": view component " + ref.path +
                             " is not a screen or navigator");
    }
    m_viewManager->SetupViewComponents(sceneStarter, components);
}

void CScreenManager::UpdateSceneController(float dt) {
    if (m_viewManager) m_viewManager->UpdateViewManager(dt);
}

void CScreenManager::ShowScreen(const std::string& screenId, bool flag) {
    if (m_viewManager) m_viewManager->SwitchView(screenId, flag);
}

void CScreenManager::ShowScreen(const ViewNavigatorData& navData) {
    ShowScreen(navData.m_viewId, navData.m_flag);
}

void CScreenManager::AddScreenListener(IViewListener* listener) {
    if (m_viewManager) m_viewManager->AddViewListener(listener);
}

}  // namespace Mirovan::UI
