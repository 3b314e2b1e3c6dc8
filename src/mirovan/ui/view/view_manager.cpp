/*
 * Takes a switch request from SwitchView through TryShow, which decides whether it may run, to
 * ShowView, which carries it out. ShowView picks the matching tweens, changes visibility and keeps
 * m_showings in step; the end of the tweens comes back through a callback. Screens have to be
 * added before StartView runs, as it gives them their first state.
 */
#include "mirovan/ui/view/view_manager.h"

#include <algorithm>

#include "mirovan/generics/string_ext.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::UI {

namespace {

std::string Describe(const IView* view) {
    const auto* component = dynamic_cast<const platform::Component*>(view);
    return component && component->Node() ? " (node " + component->Node()->Path() + ")" : std::string();
}

}  // namespace

CViewManager::CViewManager(Tween::TweenerType transitionType, bool isStackable, std::string showTweenId,
                           std::string hideTweenId)
    : m_tweener(transitionType),
      m_isStackable(isStackable),
      m_showTweenId(std::move(showTweenId)),
      m_hideTweenId(std::move(hideTweenId)) {}

void CViewManager::SetupViewComponents(Core::ISceneStarter* sceneStarter,
                                       std::span<IViewComponent* const> components) {
    for (IViewComponent* c : components)
        if (c) c->Setup(sceneStarter, this);
    StartView();
}

void CViewManager::AddView(IView* view, bool) {
    if (!view) return;
    const std::string& id = view->GetViewData().m_viewId;
    // The pointer test also refuses a screen already listed under another id, so one object never
    // has two entries.
    if (GetView(id) ||
        std::any_of(m_views.begin(), m_views.end(), [&](const auto& v) { return v.second.Is(view); })) {
        platform::Log::Error("screen id \"" + id + "\" is used by a second screen" + Describe(view) +
                             ", which is left out");
        return;
    }
    m_views.emplace_back(id, HeldRef<IView>(view));
    for (Tween::ITween* tween : view->Tweens()) tween->Setup();
}

void CViewManager::AddViewListener(IViewListener* listener) {
    if (!listener) return;
    if (std::any_of(m_viewListeners.begin(), m_viewListeners.end(),
                    [&](const auto& l) { return l.Is(listener); }))
        return;
    m_viewListeners.emplace_back(listener);
}

IView* CViewManager::GetView(const std::string& viewId) const {
    for (const auto& [id, view] : m_views)
        if (id == viewId) return view.Get();
    return nullptr;
}

std::vector<IView*> CViewManager::Showings() const {
    std::vector<IView*> out;
    for (const auto& v : m_showings)
        if (IView* view = v.Get()) out.push_back(view);
    return out;
}

bool CViewManager::SwitchView(const std::string& viewId, bool flag) {
    IView* view = GetView(viewId);
    return view && TryShow(view, flag);
}

void CViewManager::OnSwitchedView(const std::string& viewId, ViewState state) {
    // A listener may add or remove listeners: the ones present now are told.
    const std::vector<HeldRef<IViewListener>> listeners = m_viewListeners;
    for (const auto& l : listeners) {
        // Asks the live list again before each call: a listener taken out by an earlier one is
        // skipped, and one added meanwhile hears only of later changes.
        const bool stillListening = std::any_of(m_viewListeners.begin(), m_viewListeners.end(),
                                                [&](const auto& m) { return m.Is(l.Get()); });
        if (IViewListener* listener = l.Get(); listener && stillListening)
            listener->OnChangeVisibility(viewId, state);
    }
}

void CViewManager::StartView() {
    // A screen shown from here may show or hide others through its listeners: walk a copy.
    const auto views = m_views;
    for (const auto& [id, held] : views) {
        IView* view = held.Get();
        if (!view) continue;
        // Goes straight to ShowView, past the checks in TryShow, so several default screens are
        // all shown even in exclusive mode.
        if (view->GetViewData().m_isDefault)
            ShowView(view, true);
        else
            view->SetVisible(false);
    }
}

bool CViewManager::TryShow(IView* view, bool flag) {
    if (view->Visible() == flag) return false;
    // Has to be asked before the hide below, which may itself start a transition; ShowView does
    // not ask again, so the new screen still follows.
    if (IsTransitioning() && !m_isStackable) return false;
    // With nothing shown there is nothing to hide first; the new screen still comes.
    if (flag && !m_isStackable)
        if (IView* top = Top()) ShowView(top, false);
    ShowView(view, flag);
    return true;
}

void CViewManager::ShowView(IView* view, bool flag) {
    // Copied, because the callback below can run after the screen and its data are gone.
    const std::string id = view->GetViewData().m_viewId;
    const std::string& tweenId = flag ? m_showTweenId : m_hideTweenId;
    std::vector<Tween::ITween*> tweens;
    for (Tween::ITween* tween : view->Tweens())
        if (StringExt::IsEqual(tween->TweenId(), tweenId)) tweens.push_back(tween);

    const HeldRef<IView> held(view);
    if (tweens.empty()) {
        // Without a matching tween the change is immediate and listeners are not told.
        view->SetVisible(flag);
    } else {
        // A screen coming in is made visible before its tweens play; one going out stays visible
        // until they end and the listeners have heard DidDisappear.
        if (flag) view->SetVisible(true);
        OnSwitchedView(id, flag ? ViewState::WillAppear : ViewState::WillDisappear);
        // The chunk that runs the callback lives in this manager's chainer, so the manager is still there.
        m_tweener.PlayOnly(tweens, [this, id, flag, held] {
            OnSwitchedView(id, flag ? ViewState::DidAppear : ViewState::DidDisappear);
            if (IView* v = held.Get(); v && !flag) v->SetVisible(false);
        });
    }
    // The stack changes as the transition starts, not when it ends. In exclusive mode, showing B
    // over A takes [A] to [] and then to [B]; stackable gives [A, B].
    if (flag)
        m_showings.push_back(held);
    else
        TakeOffStack(view);
}

IView* CViewManager::Top() const {
    for (auto it = m_showings.rbegin(); it != m_showings.rend(); ++it)
        if (IView* view = it->Get()) return view;
    return nullptr;
}

void CViewManager::TakeOffStack(const IView* view) {
    // The hidden screen's own latest entry goes; popping whatever is on top would leave a hidden screen
    // listed as shown and a shown one forgotten.
    auto it = std::find_if(m_showings.rbegin(), m_showings.rend(), [&](const auto& v) { return v.Is(view); });
    // A reverse iterator's base() is one place past its element, hence the step. Hiding A in [A,
    // B, A] finds index 2, where base() is index 3 and next(it).base() is index 2, leaving [A, B].
    if (it != m_showings.rend()) m_showings.erase(std::next(it).base());
}

}  // namespace Mirovan::UI
