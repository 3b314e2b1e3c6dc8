#include "mirovan/kivo/controllers/data_provider_index.h"

#include <algorithm>

#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Kivo {

void DataProviderIndex::Build(const std::vector<IDataProvider<>*>& all) {
    m_byOwnId.clear();
    m_byParentId.clear();
    m_anyRecord.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        const auto* comp = dynamic_cast<const IComponent*>(all[i]);
        const KvoObject* owner = comp ? comp->Owner() : nullptr;
        const auto answers = all[i]->AnswersFor();
        // Folded ids match as the providers compare them only when they are not empty: one without an
        // object or an id is asked about every record.
        if (answers == IDataProvider<>::Answers::AnyRecord || !owner || owner->ObjectId().empty()) {
            m_anyRecord.push_back(i);
            continue;
        }
        StringExt::FoldInto(owner->ObjectId(), m_key);
        auto& byId = answers == IDataProvider<>::Answers::OwnRecord ? m_byOwnId : m_byParentId;
        byId[m_key].push_back(i);
    }
    m_built = true;
}

std::vector<IDataProvider<>*> DataProviderIndex::For(const std::vector<IDataProvider<>*>& all,
                                                     const SaveObjectData& data) {
    if (!m_built) Build(all);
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
    std::sort(found.begin(), found.end());
    std::vector<IDataProvider<>*> providers;
    providers.reserve(found.size());
    for (const size_t i : found) providers.push_back(all[i]);
    return providers;
}

}  // namespace Mirovan::Kivo
