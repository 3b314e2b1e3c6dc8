// A screen of a screen-based scene: a node whose own active flag is its visibility, and whose tween
// behaviours (on the node and below it, inactive ones too) are its show and hide transitions. The screen
// manager sets it up and switches it.
#pragma once

#include <vector>

#include "mirovan/tween/core/itween.h"
#include "mirovan/ui/view/view_component.h"

namespace Mirovan::UI {

class CScreen : public ViewComponent, public IView {
public:
    ViewData m_data;

    template <class V>
    void Fields(V& f) {
        f("m_data", m_data);
    }

    // Collects the tweens, then adds itself to the manager.
    void Setup(Core::ISceneStarter* sceneStarter, IViewManager* viewManager) override;

    const ViewData& GetViewData() const override { return m_data; }
    std::vector<Tween::ITween*> Tweens() const override;
    bool Visible() const override;
    void SetVisible(bool visible) override;

    IViewManager* ViewManager() const { return m_viewManager; }

private:
    IViewManager* m_viewManager = nullptr;
    std::vector<Tween::TweenHandle> m_tweens;
};

}  // namespace Mirovan::UI
