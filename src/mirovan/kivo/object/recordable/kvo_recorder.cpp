/*
 * Raises the counters named by each matching receiver and then announces it. The persister is
 * found once at set-up; without it events are ignored here. Counting itself is left to
 * RecordCounters.
 */
#include "mirovan/kivo/object/recordable/kvo_recorder.h"

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/recordable/record_counters.h"

namespace Mirovan::Kivo {

void KvoRecorder::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = RecordCounters::FindPersister(sceneStarter, "recorder " + SceneNodeExt::PathOf(*this),
                                                "nothing is counted");
}

bool KvoRecorder::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_persister) return false;
    // Walked by index with the size read afresh, because a broadcast below may change the list and
    // would invalidate an iterator.
    for (size_t i = 0; i < m_recordEvs.size(); ++i) {
        if (!m_recordEvs[i].Matches(ev, scope, false) || m_recordEvs[i].m_recordIds.empty()) continue;
        // Copied: a receiver of the recorded event may reconfigure this component meanwhile.
        const RecordEv receiver = m_recordEvs[i];
        SaveObjectData& record = RecordCounters::CounterRecord(*m_persister, receiver.m_isTemporary);
        // An id listed twice is counted twice: from 4 it goes to 6.
        for (const std::string& id : receiver.m_recordIds) RecordCounters::Increment(record, id);
        // Counters reach the file with the next save of the play state.
        if (!receiver.m_isTemporary && m_gameController) m_gameController->NotePlayChanged();
        // Sent after counting, so a listener that reads the counters sees the new totals.
        BroadcastEvent(receiver.m_onRecordedEv);
    }
    return false;
}

}  // namespace Mirovan::Kivo
