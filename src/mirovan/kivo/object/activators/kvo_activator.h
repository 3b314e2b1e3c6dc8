// Shows or hides a node in answer to events: its own play object's node, or the node a receiver names.
// Holds no state of its own: after a reload every node has its authored visibility again. The nodes it
// switches belong to the scene and are held weakly by the receivers.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoActivator : public KvoComponentActive {
public:
    std::vector<VisibilityEv> m_visibilityEv;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_visibilityEv", m_visibilityEv);
    }

    // The first matching receiver sets its node's active flag; true when one matched.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
};

}  // namespace Mirovan::Kivo
