// The root record of the play-state file "kvodata.txt": language, volume, every visited scene's
// object records and the two game-wide records.
#pragma once

#include <string>
#include <vector>

#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/core/scene_data.h"

namespace Mirovan::Kivo {

struct KvoPersisterData {
    std::string m_language = "en";
    float m_soundVolume = 1.f;
    std::vector<SceneData> m_sceneData;
    // Counts over the whole game, one per record id.
    SaveObjectData m_records{SaveKeys::Record};
    // The record ids a one-time tracker has already answered, each with the count it saw then.
    SaveObjectData m_processedRecords{SaveKeys::ProcessedRecord};

    template <class V>
    void Fields(V& f) {
        f("m_language", m_language);
        f("m_soundVolume", m_soundVolume);
        f("m_sceneData", m_sceneData);
        f("m_records", m_records);
        f("m_processedRecords", m_processedRecords);
    }

    bool operator==(const KvoPersisterData&) const = default;
};

}  // namespace Mirovan::Kivo
