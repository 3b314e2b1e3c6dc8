#include "mirovan/kivo/object/recordable/kvo_tracker.h"

#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/recordable/record_counters.h"

namespace Mirovan::Kivo {

void KvoTracker::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_persister = RecordCounters::FindPersister(sceneStarter, "tracker " + SceneNodeExt::PathOf(*this),
                                                "no goal is ever reached");
}

void KvoTracker::OnStartGame() {
    KvoComponentActive::OnStartGame();
    Track();
}

bool KvoTracker::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return activation;
    for (const BaseReceiverEv& receiver : m_shouldTrackEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        Track();
        return true;
    }
    return activation;
}

void KvoTracker::Track() {
    if (!m_persister) return;
    // Copied: a receiver of a done event may reconfigure this component meanwhile.
    const std::vector<TrackerEv> goals = m_trackEvs;
    for (const TrackerEv& goal : goals) {
        const std::optional<int> count = RecordCounters::Read(
            RecordCounters::CounterRecord(*m_persister, goal.m_isTemporary), goal.m_recordId);
        if (!count || *count < goal.m_threshold) continue;
        if (goal.m_isRepeatable) {
            BroadcastEvent(goal.m_onDoneEv);
            continue;
        }
        SaveObjectData& processed = m_persister->GetProcessedRecord();
        if (RecordCounters::Read(processed, goal.m_recordId)) continue;
        // Replacing a pair that is not a whole number, rather than adding a second one that would never be
        // read, keeps the goal from firing again at every check.
        processed.InsertPair(KVData(goal.m_recordId, static_cast<int32_t>(*count)));
        if (m_gameController) m_gameController->NotePlayChanged();
        BroadcastEvent(goal.m_onDoneEv);
    }
}

}  // namespace Mirovan::Kivo
