#include "mirovan/kivo/object/counters/kvo_counter.h"

#include <algorithm>
#include <limits>

namespace Mirovan::Kivo {

namespace {

// The count stops at the ends of its type: a long run of events must not wrap it round to the far end.
int32_t AddWithoutWrapping(int32_t count, int32_t delta) {
    const int64_t sum = static_cast<int64_t>(count) + delta;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool KvoCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const CounterDeltaEv& receiver : m_deltaEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        m_cur = AddWithoutWrapping(receiver.m_resetFirst ? 0 : m_cur, receiver.m_delta);
        if (m_hasMaxEv && m_cur >= m_maxCounter) BroadcastEvent(m_onExceedMaxEv);
        return true;
    }
    for (const CounterMaxEv& receiver : m_maxEvs) {
        if (!receiver.Matches(ev, scope, false)) continue;
        // Not compared with the count now: the next change of the count does that.
        m_maxCounter = receiver.m_max;
        return true;
    }
    return false;
}

}  // namespace Mirovan::Kivo
