// Counts events into game-wide counters: every matching receiver adds 1 to each counter it names, in the
// play-state persister's global record (kept across scenes and launches) or its temporary one (this run
// of the app only), then sends its recorded event. The records belong to the persister.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoPersister;

class KvoRecorder : public KvoComponentActive {
public:
    std::vector<RecordEv> m_recordEvs;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_recordEvs", m_recordEvs);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // While active, every matching receiver counts (one event can feed several). Answers false.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    KvoPersister* Persister() const { return m_persister; }

private:
    KvoPersister* m_persister = nullptr;
};

}  // namespace Mirovan::Kivo
