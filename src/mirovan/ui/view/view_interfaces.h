// The contracts between screens, the buttons that switch them and the manager that runs the switches.
#pragma once

#include <string>
#include <vector>

#include "mirovan/tween/core/itween.h"
#include "mirovan/ui/view/view_data.h"

namespace Mirovan::Core {
class ISceneStarter;
}

namespace Mirovan::UI {

class IView {
public:
    virtual ~IView() = default;
    virtual const ViewData& GetViewData() const = 0;
    // The transition tweens of the screen that still exist.
    virtual std::vector<Tween::ITween*> Tweens() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

class IViewListener {
public:
    virtual ~IViewListener() = default;
    virtual void OnChangeVisibility(const std::string& viewId, ViewState state) = 0;
};

class IViewManager;

class IViewComponent {
public:
    virtual ~IViewComponent() = default;
    virtual void Setup(Core::ISceneStarter* sceneStarter, IViewManager* viewManager) = 0;
};

class IViewManager {
public:
    virtual ~IViewManager() = default;
    virtual bool IsTransitioning() const = 0;
    virtual void AddView(IView* view, bool isDefault) = 0;
    virtual void AddViewListener(IViewListener* listener) = 0;
    // False when no screen has the id or the switch is refused.
    virtual bool SwitchView(const std::string& viewId, bool flag) = 0;
    virtual void OnSwitchedView(const std::string& viewId, ViewState state) = 0;
    virtual void UpdateViewManager(float dt) = 0;
};

}  // namespace Mirovan::UI
