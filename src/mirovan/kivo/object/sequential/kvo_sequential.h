// Steps through a list of play objects, one for each matching event: the object that comes in
// plays a start tween, the one that goes out a done tween and is hidden once its tweens are over, and an
// event reports that the last step's start tween has finished. The queue only shrinks (a repeating one
// fills again after its last step); nothing is saved,
// so a reloaded scene starts again at the first step. The objects belong to the scene, held weakly.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::Kivo {

class KvoSequential : public KvoComponentActive, public IUpdateableComponent {
public:
    std::vector<platform::CompRef<KvoObject>> m_sequences;
    std::string m_startTweenId;
    std::string m_doneTweenId;
    std::vector<SequentialEv> m_sequenceEvs;
    bool m_hasDoneEv = false;
    BaseSenderEv m_onDoneEv;
    // After the last step, the next matching event starts the sequence again from its first step (the last
    // one going out with its done tween), so a show can be seen again; off, the last step stays for good.
    bool m_isRepeating = false;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_sequences", m_sequences);
        f("m_startTweenId", m_startTweenId);
        f("m_doneTweenId", m_doneTweenId);
        f("m_sequenceEvs", m_sequenceEvs);
        f("m_hasDoneEv", m_hasDoneEv);
        f("m_onDoneEv", m_onDoneEv);
        f("m_isRepeating", m_isRepeating);
    }

    // Hides every step, queues them in order and shows the first.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The first matching receiver advances one step; true when one matched.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Hides the step that went before once its tweens are over (whether or not the component is active).
    void UpdateComponent(float dt) override;

    // The current or the previous step still has tweens playing.
    bool IsPlaying() const;
    // Ignored while tweens play, and after the last step unless the sequence repeats.
    void SetNextStep();

    KvoObject* Current() const { return m_cur.Get(); }
    size_t Remaining() const { return m_queues.size(); }

private:
    void QueueSteps();

    std::deque<platform::CompHandle<KvoObject>> m_queues;
    platform::CompHandle<KvoObject> m_cur;
    platform::CompHandle<KvoObject> m_prev;
};

}  // namespace Mirovan::Kivo
