// Runs the switches between screens: holds every screen by id, the stack of those shown, the listeners,
// and the chainer that plays the transition tween sets. Exclusive (showing a screen first hides the one
// on top, and requests during a transition are refused) or stackable (screens pile up). Its owner
// advances it once per frame. It owns none of the screens or listeners: screens and navigators that are
// scene components read as gone once their nodes are.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/ui/view/held_ref.h"
#include "mirovan/ui/view/view_interfaces.h"

namespace Mirovan::UI {

class CViewManager : public IViewManager {
public:
    CViewManager(Tween::TweenerType transitionType, bool isStackable, std::string showTweenId,
                 std::string hideTweenId);

    // Sets up each component in order with this manager, then shows the default screens and hides the
    // others.
    void SetupViewComponents(Core::ISceneStarter* sceneStarter, std::span<IViewComponent* const> components);

    bool IsTransitioning() const override { return m_tweener.IsPlaying(); }
    // A second screen of an id already added is logged and left out, as it was authored.
    void AddView(IView* view, bool isDefault) override;
    void AddViewListener(IViewListener* listener) override;
    bool SwitchView(const std::string& viewId, bool flag) override;
    void OnSwitchedView(const std::string& viewId, ViewState state) override;
    void UpdateViewManager(float dt) override { m_tweener.Update(dt); }

    // The screen of the id (exact), or none.
    IView* GetView(const std::string& viewId) const;
    // The screens shown, oldest first.
    std::vector<IView*> Showings() const;
    Tween::CTweenChainer& Tweener() { return m_tweener; }

private:
    void StartView();
    bool TryShow(IView* view, bool flag);
    void ShowView(IView* view, bool flag);
    IView* Top() const;
    void TakeOffStack(const IView* view);

    std::vector<std::pair<std::string, HeldRef<IView>>> m_views;
    std::vector<HeldRef<IView>> m_showings;
    std::vector<HeldRef<IViewListener>> m_viewListeners;
    Tween::CTweenChainer m_tweener;
    bool m_isStackable;
    std::string m_showTweenId;
    std::string m_hideTweenId;
};

}  // namespace Mirovan::UI
