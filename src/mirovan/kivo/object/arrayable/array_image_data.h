// One row of an arrayable's table: the key of the row and its sprites by value id. Plain configuration
// data held by the arrayable.
#pragma once

#include <string>
#include <vector>

#include "mirovan/generics/value_records.h"

namespace Mirovan::Kivo {

struct ArrayImageData {
    std::string m_id;
    std::vector<SpriteData> m_valueData;

    template <class V>
    void Fields(V& f) {
        f("m_id", m_id);
        f("m_valueData", m_valueData);
    }
};

}  // namespace Mirovan::Kivo
