// The game controller's data providers by the object each answers about, so that restoring an object asks
// the few that can answer its record instead of every provider of the scene. Made again on the first
// look-up after the providers changed; it refers to the providers only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_component.h"

namespace Mirovan::Kivo {

class DataProviderIndex {
public:
    // The providers changed: the next look-up indexes them again.
    void Changed() { m_built = false; }

    // The providers of `all` (in retain order) that may answer data, in the same order: those that
    // answer about the record's own object or its parent, and those that may answer any record.
    std::vector<IDataProvider<>*> For(const std::vector<IDataProvider<>*>& all, const SaveObjectData& data);

private:
    void Build(const std::vector<IDataProvider<>*>& all);

    bool m_built = false;
    // Positions in the retain order, by the folded id of the provider's object.
    std::unordered_map<std::string, std::vector<size_t>> m_byOwnId;
    std::unordered_map<std::string, std::vector<size_t>> m_byParentId;
    std::vector<size_t> m_anyRecord;
    std::string m_key;
};

}  // namespace Mirovan::Kivo
