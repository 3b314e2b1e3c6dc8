// The saved state of one scene: its id and one save record per saveable object, in the game
// controller's registration order as of the last save.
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
