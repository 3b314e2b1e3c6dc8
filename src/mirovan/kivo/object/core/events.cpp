/*
 * Caches the case-folded form of an id, refolding only when the id differs from the one folded
 * last time.
 */
#include "mirovan/kivo/object/core/events.h"

#include "mirovan/generics/string_ext.h"

namespace Mirovan::Kivo {

const std::string& FoldedId::Of(const std::string& id) const {
    if (!m_entry) m_entry = std::make_unique<Entry>();
    if (m_entry->source != id || m_entry->folded.size() != id.size()) {
        m_entry->source = id;
        StringExt::FoldInto(id, m_entry->folded);
    }
    return m_entry->folded;
}

}  // namespace Mirovan::Kivo
