// Turns game-wide counters into goals: when a watched counter has reached its threshold, a repeatable goal
// sends its event at every check, a one-off goal only the first time ever (remembered in the play-state
// persister's processed record, saved with it). Checks run at the scene's start and on matching events.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoPersister;

class KvoTracker : public KvoComponentActive {
public:
    std::vector<TrackerEv> m_trackEvs;
    // Receivers that trigger a check; without any the tracker checks only at the scene's start.
    std::vector<BaseReceiverEv> m_shouldTrackEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_trackEvs", m_trackEvs);
        f("m_shouldTrackEvs", m_shouldTrackEvs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // The check at the scene's start, after its saved state has been restored.
    void OnStartGame() override;
    // While active, the first matching check receiver runs a check.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Sends the done event of every goal found reached (a one-off goal once ever).
    void Track();

    KvoPersister* Persister() const { return m_persister; }

private:
    KvoPersister* m_persister = nullptr;
};

}  // namespace Mirovan::Kivo
