/*
 * Moves a show forward one object at a time. OnReceiveEvent calls SetNextStep, which sends the
 * current step out and brings the next one in; UpdateComponent later hides the one that went out.
 * m_cur and m_prev hold those two, and IsPlaying reads both to keep steps from overlapping.
 */
#include "mirovan/kivo/object/sequential/kvo_sequential.h"

#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/tween/tween_chainer.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

void KvoSequential::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_queues.clear();
    // With both handles empty IsPlaying answers false, so the SetNextStep below is not turned
    // away.
    m_cur = {};
    m_prev = {};
    for (const platform::CompRef<KvoObject>& step : m_sequences)
        if (KvoObject* obj = step.Get()) obj->Node()->SetActive(false);
    QueueSteps();
    SetNextStep();
}

void KvoSequential::QueueSteps() {
    for (const platform::CompRef<KvoObject>& step : m_sequences)
        if (KvoObject* obj = step.Get()) m_queues.emplace_back(obj);
}

bool KvoSequential::IsPlaying() const {
    KvoObject* cur = m_cur.Get();
    KvoObject* prev = m_prev.Get();
    return (cur && cur->Tweener().IsPlaying()) || (prev && prev->Tweener().IsPlaying());
}

void KvoSequential::SetNextStep() {
    // An event that comes now is dropped, not kept for later, though OnReceiveEvent still answers
    // true for it.
    if (IsPlaying()) return;
    // For steps A, B and C: once C is current the queue is empty, so the next event refills it, C
    // goes out and A comes in.
    if (m_queues.empty() && m_isRepeating && m_cur.Get()) QueueSteps();
    if (m_queues.empty()) return;
    if (KvoObject* cur = m_cur.Get()) {
        m_prev = m_cur;
        cur->Tweener().PlayExistingTween(m_doneTweenId);
    }
    // A step whose object has gone is passed over.
    KvoObject* next = nullptr;
    while (!next && !m_queues.empty()) {
        next = m_queues.front().Get();
        m_queues.pop_front();
    }
    m_cur.Set(next);
    if (!next) return;
    next->Node()->SetActive(true);
    platform::CompHandle<KvoSequential> self(this);
    next->Tweener().PlayExistingTween(m_startTweenId, [self] {
        KvoSequential* me = self.Get();
        // The step left the queue before its tween began, so an empty queue means it was the last:
        // of A and B, only B's end reports.
        if (me && me->m_queues.empty() && me->m_hasDoneEv) me->BroadcastEvent(me->m_onDoneEv);
    });
}

bool KvoSequential::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const SequentialEv& receiver : m_sequenceEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        SetNextStep();
        return true;
    }
    return false;
}

void KvoSequential::UpdateComponent(float) {
    KvoObject* prev = m_prev.Get();
    // A step listed twice in a row is the current one again and stays shown.
    if (prev && prev != m_cur.Get() && !prev->Tweener().IsPlaying()) prev->Node()->SetActive(false);
}

}  // namespace Mirovan::Kivo
