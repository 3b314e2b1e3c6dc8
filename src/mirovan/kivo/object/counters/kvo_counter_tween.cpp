/*
 * Plays the tweens named in m_tweenIds in turn, one step for an event that matches a receiver
 * while the component is active, and logs an error at start when there are receivers but no names.
 */
#include "mirovan/kivo/object/counters/kvo_counter_tween.h"

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/tween/tween_chainer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoCounterTween::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    if (m_tweenIds.empty() && !m_tweenEvs.empty())
        platform::Log::Error("counter tween " + Node()->Path() +
                             ": m_tweenIds is empty, its events play nothing; list the tweens of the cycle");
}

bool KvoCounterTween::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const CounterTweenEv& receiver : m_tweenEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        if (m_tweenIds.empty()) return true;
        // A tween of that name still playing is left to run; the cycle moves on all the same.
        if (KvoObject* owner = Owner()) owner->Tweener().PlayExistingTween(m_tweenIds[m_cur]);
        // With three names m_cur runs 0, 1, 2 and back to 0, so it is a valid index for the next
        // event. It moves on even when there is no owner to play the tween.
        ++m_cur;
        if (m_cur >= static_cast<int32_t>(m_tweenIds.size())) m_cur = 0;
        return true;
    }
    return false;
}

}  // namespace Mirovan::Kivo
