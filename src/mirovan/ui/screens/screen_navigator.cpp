/*
 * Connects a tap on the button's node to a view switch and mirrors that view's state onto the
 * listener nodes. Setup supplies the view manager and sound manager that OnTap uses; state changes
 * come back through OnChangeVisibility.
 */
#include "mirovan/ui/screens/screen_navigator.h"

#include "mirovan/audio/audio_system.h"
#include "mirovan/core/engine.h"
#include "mirovan/core/system.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::UI {

ScreenNavigator::ScreenNavigator() = default;
ScreenNavigator::~ScreenNavigator() = default;

void ScreenNavigator::Setup(Core::ISceneStarter* sceneStarter, IViewManager* viewManager) {
    Core::MrvEngine* engine = sceneStarter ? sceneStarter->Engine() : nullptr;
    auto* audio = engine ? engine->GetSystem<Audio::AudioSystem>() : nullptr;
    m_sfxManager.Set(audio ? audio->GetManager<Audio::SfxManager>() : nullptr);
    m_viewManager = viewManager;
    // A repeated Setup keeps the first handler, so one tap does not call OnTap twice.
    if (!m_tapHandler) {
        m_tapHandler = std::make_unique<CGestureHandler>(Node());
        m_tapHandler->SetTappable();
        m_tapHandler->OnTapListeners.Add(this, [this](platform::Vec2) { OnTap(); });
    }
    if (!m_listeners.empty() && viewManager) viewManager->AddViewListener(this);
}

void ScreenNavigator::OnTap() {
    // A refused switch returns here, before the sound is played.
    if (!m_viewManager || !m_viewManager->SwitchView(m_data.m_viewId, m_data.m_flag)) return;
    if (Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_data.m_sfx);
}

void ScreenNavigator::OnChangeVisibility(const std::string& viewId, ViewState state) {
    if (viewId != m_data.m_viewId) return;
    // Nodes turn on as soon as the screen starts to appear; any other state turns them off.
    const bool showing = state == ViewState::WillAppear || state == ViewState::DidAppear;
    for (const platform::NodeRef& ref : m_listeners)
        if (platform::SceneNode* node = ref.Get()) node->SetActive(showing);
}

}  // namespace Mirovan::UI
