// The game controller's data providers by the object each answers about, so that restoring an object asks
// the few that can answer its record instead of every provider of the scene. Each provider is indexed as
// it is retained, while its object is at hand; after one goes, the next look-up indexes them again. It
// refers to the providers and their objects only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class KvoObject;

class DataProviderIndex {
public:
    // In retain order, as the controller keeps its providers.
    void Add(IDataProvider<>* provider, const KvoObject* owner);
    void Remove(IDataProvider<>* provider);
    void Clear();

    // The providers that may answer data, in retain order: those that answer about the record's own
    // object or its parent, and those that may answer any record.
    std::vector<IDataProvider<>*> For(const SaveObjectData& data);

private:
    struct Entry {
        IDataProvider<>* provider;
        const KvoObject* owner;
    };
    void Index(size_t position);

    std::vector<Entry> m_entries;
    bool m_indexed = true;
    // Positions in m_entries, by the folded id of the provider's object.
    std::unordered_map<std::string, std::vector<size_t>> m_byOwnId;
    std::unordered_map<std::string, std::vector<size_t>> m_byParentId;
    std::vector<size_t> m_anyRecord;
    std::string m_key;
};

}  // namespace Mirovan::Kivo
