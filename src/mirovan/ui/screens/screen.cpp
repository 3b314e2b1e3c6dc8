/*
 * Gathers a screen's transition tweens as handles during Setup and maps visibility straight onto
 * the node's own active flag.
 */
#include "mirovan/ui/screens/screen.h"

#include "platform/scene/scene_node.h"

namespace Mirovan::UI {

void CScreen::Setup(Core::ISceneStarter*, IViewManager* viewManager) {
    m_viewManager = viewManager;
    // A repeated Setup rebuilds the list instead of adding the same tweens twice.
    m_tweens.clear();
    for (Tween::ITween* tween : Node()->GetComponentsInChildren<Tween::ITween>())
        m_tweens.push_back(tween->Handle());
    if (viewManager) viewManager->AddView(this, m_data.m_isDefault);
}

std::vector<Tween::ITween*> CScreen::Tweens() const {
    std::vector<Tween::ITween*> out;
    // A handle that yields null is left out, so the result can be shorter than the list.
    for (const Tween::TweenHandle& handle : m_tweens)
        if (Tween::ITween* tween = handle.Get()) out.push_back(tween);
    return out;
}

bool CScreen::Visible() const {
    return Node()->ActiveSelf();
}

void CScreen::SetVisible(bool visible) {
    Node()->SetActive(visible);
}

}  // namespace Mirovan::UI
