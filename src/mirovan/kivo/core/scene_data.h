// One scene's saved state: the scene id, then a save record for each saveable object, in the order the
// game controller had registered them when it last saved.
#pragma once

#include <string>
#include <vector>

#include "mirovan/kivo/core/save_object_data.h"

namespace Mirovan::Kivo {

struct SceneData {
    std::string m_sceneId;
    std::vector<SaveObjectData> m_saveables;

    template <class V>
    void Fields(V& f) {
        f("m_sceneId", m_sceneId);
        f("m_saveables", m_saveables);
    }

    bool operator==(const SceneData&) const = default;
};

}  // namespace Mirovan::Kivo
