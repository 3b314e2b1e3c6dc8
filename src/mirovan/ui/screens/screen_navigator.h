// A button that shows or hides one screen when tapped, with a sound when the switch happens. Nodes
// listed as its listeners are shown while its screen is showing. The button owns its gesture handler;
// the view manager belongs to the scene's screen manager, and the sound-effect manager to the audio
// system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mirovan/audio/sfx_manager.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "mirovan/ui/view/view_component.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::UI {

class ScreenNavigator : public ViewComponent, public IViewListener {
public:
    ViewNavigatorData m_data;
    std::vector<platform::NodeRef> m_listeners;

    template <class V>
    void Fields(V& f) {
        f("m_data", m_data);
        f("m_listeners", m_listeners);
    }

    ScreenNavigator();
    ~ScreenNavigator() override;

    void Setup(Core::ISceneStarter* sceneStarter, IViewManager* viewManager) override;
    // Nodes of m_listeners follow the visibility of this button's screen (exact id).
    void OnChangeVisibility(const std::string& viewId, ViewState state) override;

private:
    void OnTap();

    IViewManager* m_viewManager = nullptr;
    std::unique_ptr<CGestureHandler> m_tapHandler;
    platform::CompHandle<Audio::SfxManager> m_sfxManager;
};

}  // namespace Mirovan::UI
