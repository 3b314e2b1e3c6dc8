// The scene controller of a screen-based scene: it makes the view manager at the scene's start, sets up
// the screens and navigators listed in its configuration, and advances the transitions every frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mirovan/core/system.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/ui/view/view_component.h"
#include "mirovan/ui/view/view_manager.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::UI {

class CScreenManager : public platform::Component, public Core::ISceneController {
public:
    Tween::TweenerType m_transitionType = Tween::TweenerType::Simultaneous;
    std::vector<platform::CompRef<ViewComponent>> m_viewComponents;
    bool m_isStackable = false;
    std::string m_onShowTweenId = "onshowscreen";
    std::string m_onHideTweenId = "onhidescreen";

    template <class V>
    void Fields(V& f) {
        f("m_transitionType", m_transitionType);
        f("m_viewComponents", m_viewComponents);
        f("m_isStackable", m_isStackable);
        f("m_onShowTweenId", m_onShowTweenId);
        f("m_onHideTweenId", m_onHideTweenId);
    }

    CScreenManager();
    ~CScreenManager() override;

    void InitSceneController(Core::ISceneStarter* sceneStarter) override;
    void StartSceneController(Core::ISceneStarter*) override {}
    void UpdateSceneController(float dt) override;

    // The result of the switch is dropped; before the scene's start there is nothing to switch.
    void ShowScreen(const std::string& screenId, bool flag);
    void ShowScreen(const ViewNavigatorData& navData);
    void AddScreenListener(IViewListener* listener);

    // None before the scene's start.
    CViewManager* ViewManager() const { return m_viewManager.get(); }

private:
    std::unique_ptr<CViewManager> m_viewManager;
};

}  // namespace Mirovan::UI
