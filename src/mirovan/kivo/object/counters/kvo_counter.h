// Counting towards a goal: KvoCounter adds the amounts its receivers carry to a whole-number count and
// sends its limit event after every change that leaves the count at or above the limit (feeding an
// animal five times). The count lives as long as the scene; nothing is saved.
#pragma once

#include <cstdint>
#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoCounter : public KvoComponentActive {
public:
    std::vector<CounterDeltaEv> m_deltaEvs;
    std::vector<CounterMaxEv> m_maxEvs;
    bool m_hasMaxEv = false;
    int32_t m_maxCounter = 0;
    BaseSenderEv m_onExceedMaxEv;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_deltaEvs", m_deltaEvs);
        f("m_maxEvs", m_maxEvs);
        f("m_hasMaxEv", m_hasMaxEv);
        f("m_maxCounter", m_maxCounter);
        f("m_onExceedMaxEv", m_onExceedMaxEv);
    }

    // A delta receiver changes the count; only when none matched may a max receiver change the limit.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int32_t Count() const { return m_cur; }

private:
    int32_t m_cur = 0;
};

}  // namespace Mirovan::Kivo
