/*
 * Finds the providers to ask about a saved record without walking them all. Entries stay in retain
 * order in one vector, and three tables hold positions in it: two keyed by the owner's folded id,
 * matched against the record's own id or its parent's, and a list for providers asked about any
 * record. A look-up gathers positions from all three and then sorts them.
 */
#include "mirovan/kivo/controllers/data_provider_index.h"

#include <algorithm>

#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Kivo {

void DataProviderIndex::Add(IDataProvider<>* provider, const KvoObject* owner) {
    m_entries.push_back({provider, owner});
    // While the tables are stale the entry only joins the list; the rebuild in For covers it.
    if (m_indexed) Index(m_entries.size() - 1);
}

void DataProviderIndex::Remove(IDataProvider<>* provider) {
    // Erasing shifts later entries: without position 0, entries 1 and 2 become 0 and 1, so stored
    // positions no longer fit. The rebuild asks the remaining providers and owners again, so they
    // must still be alive then.
    std::erase_if(m_entries, [provider](const Entry& e) { return e.provider == provider; });
    m_indexed = false;
}

void DataProviderIndex::Clear() {
    m_entries.clear();
    m_byOwnId.clear();
    m_byParentId.clear();
    m_anyRecord.clear();
    m_indexed = true;
}

void DataProviderIndex::Index(size_t position) {
    const Entry& entry = m_entries[position];
    const auto answers = entry.provider->AnswersFor();
    // Folded ids match as the providers compare them only when they are not empty: one without an
    // object or an id is asked about every record.
    if (answers == IDataProvider<>::Answers::AnyRecord || !entry.owner || entry.owner->ObjectId().empty()) {
        m_anyRecord.push_back(position);
        return;
    }
    StringExt::FoldInto(entry.owner->ObjectId(), m_key);
    auto& byId = answers == IDataProvider<>::Answers::OwnRecord ? m_byOwnId : m_byParentId;
    byId[m_key].push_back(position);
}

std::vector<IDataProvider<>*> DataProviderIndex::For(const SaveObjectData& data) {
    if (!m_indexed) {
        m_byOwnId.clear();
        m_byParentId.clear();
        m_anyRecord.clear();
        for (size_t i = 0; i < m_entries.size(); ++i) Index(i);
        m_indexed = true;
    }
    std::vector<size_t> found = m_anyRecord;
    auto add = [&](const std::unordered_map<std::string, std::vector<size_t>>& byId, const std::string& id) {
        if (id.empty()) return;
        StringExt::FoldInto(id, m_key);
        if (const auto it = byId.find(m_key); it != byId.end())
            found.insert(found.end(), it->second.begin(), it->second.end());
    };
    add(m_byOwnId, data.id);
    std::string parentId;
    if (data.TryGetString(SaveKeys::Parent, parentId)) add(m_byParentId, parentId);
    // The tables are read one after another, so the order is mixed: any-record {1, 4}, own {3} and
    // parent {0} give 1, 4, 3, 0, sorted to 0, 1, 3, 4.
    std::sort(found.begin(), found.end());
    std::vector<IDataProvider<>*> providers;
    providers.reserve(found.size());
    for (const size_t i : found) providers.push_back(m_entries[i].provider);
    return providers;
}

}  // namespace Mirovan::Kivo
