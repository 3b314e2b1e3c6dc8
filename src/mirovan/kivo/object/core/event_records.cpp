/*
 * Steps a position through a list of ids by event and reads or sets the selection, keeping empty
 * lists and out-of-range positions from being indexed.
 */
#include "mirovan/kivo/object/core/event_records.h"

#include "mirovan/generics/math_extensions.h"
#include "mirovan/generics/string_ext.h"

namespace Mirovan::Kivo {

bool SelectArrayEv::Matches(const BaseSenderEv& ev, EventScope scope, bool ignoreScope) {
    for (const SelectableEv& receiver : m_selectEvs) {
        if (!receiver.Matches(ev, scope, ignoreScope)) continue;
        const int64_t last = static_cast<int64_t>(m_ids.size()) - 1;
        // Summed in 64 bits: a large delta from a scene file cannot overflow past the clamp.
        const int64_t moved = static_cast<int64_t>(m_idx) + receiver.m_delta;
        // With three ids, position 1 and delta 5 give 6, clamped to 2.
        m_idx = last < 0 ? 0 : static_cast<int32_t>(MathExtensions::Clamp<int64_t>(moved, 0, last));
        return true;
    }
    return false;
}

std::string SelectArrayEv::GetSelected() const {
    if (m_ids.empty()) return {};
    const int32_t last = static_cast<int32_t>(m_ids.size()) - 1;
    // Clamped again because m_idx is also a configured field and may start outside the list.
    return m_ids[static_cast<size_t>(MathExtensions::Clamp(m_idx, 0, last))];
}

void SelectArrayEv::SetSelected(const std::string& key) {
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (StringExt::IsEqual(m_ids[i], key)) m_idx = static_cast<int32_t>(i);
}

}  // namespace Mirovan::Kivo
