/*
 * Implements the play state as one in-memory record that is read in Init and written whole by each
 * save. Init must run first, then SetSceneData picks the entry that the record look-ups and edits
 * work on. With no current scene, the look-ups come back empty and the edits do nothing. The
 * current scene is held as an index, so each step that replaces or shortens the scene list must
 * also reset or recompute it.
 */
#include "mirovan/kivo/core/kvo_persister.h"

#include "mirovan/generics/string_ext.h"
#include "mirovan/serialization/data_path.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

std::string KvoPersister::GetPath() {
    return Serialization::DataFilePath(kFileName);
}

void KvoPersister::Init(Serialization::IDataSerializer& serializer) {
    m_curSceneData.reset();
    m_isNew = false;
    if (auto loaded = serializer.Load<KvoPersisterData>(GetPath())) {
        m_data = std::move(*loaded);
    } else {
        platform::Log::Info("kvo data doesnt exist, create new");
        m_data = KvoPersisterData{};
        m_isNew = true;
        serializer.Save(m_data, GetPath());
    }
    // The temporary counters start empty on each Init, whether or not a file was loaded.
    m_temp = SaveObjectData(SaveKeys::Temp);
}

void KvoPersister::Save(Serialization::IDataSerializer& serializer) {
    serializer.Save(m_data, GetPath());
}

void KvoPersister::SaveLater(Serialization::IDataSerializer& serializer) {
    serializer.SaveLater(m_data, GetPath());
}

void KvoPersister::SetSceneData(std::string_view id) {
    m_curSceneData.reset();
    // The loop runs on after a match, so with equal ids at 1 and 4 the index ends as 4.
    for (size_t i = 0; i < m_data.m_sceneData.size(); ++i)
        if (StringExt::IsEqual(m_data.m_sceneData[i].m_sceneId, id)) m_curSceneData = i;
    if (m_curSceneData) return;
    SceneData scene;
    scene.m_sceneId = std::string(id);
    m_data.m_sceneData.push_back(std::move(scene));
    m_curSceneData = m_data.m_sceneData.size() - 1;
}

SceneData* KvoPersister::CurSceneData() {
    // The range check covers a list shortened from outside, since m_data is public.
    if (!m_curSceneData || *m_curSceneData >= m_data.m_sceneData.size()) return nullptr;
    return &m_data.m_sceneData[*m_curSceneData];
}

SaveObjectData* KvoPersister::GetObjectData(std::string_view id) {
    SceneData* scene = CurSceneData();
    if (!scene) return nullptr;
    for (SaveObjectData& rec : scene->m_saveables)
        if (StringExt::IsEqual(rec.id, id)) return &rec;
    return nullptr;
}

std::unordered_map<std::string, const SaveObjectData*> KvoPersister::IndexObjectData() {
    std::unordered_map<std::string, const SaveObjectData*> index;
    SceneData* scene = CurSceneData();
    if (!scene) return index;
    index.reserve(scene->m_saveables.size());
    std::string key;
    for (const SaveObjectData& rec : scene->m_saveables) {
        // An empty id is equal to none; of equal ones the first is the one found.
        if (rec.id.empty()) continue;
        StringExt::FoldInto(rec.id, key);
        // emplace leaves an existing key alone, so the first of two equal ids wins, just as in
        // GetObjectData's forward scan.
        index.emplace(key, &rec);
    }
    return index;
}

void KvoPersister::ClearSaveables() {
    if (SceneData* scene = CurSceneData()) scene->m_saveables.clear();
}

void KvoPersister::SetObjectData(const SaveObjectData& data) {
    if (SceneData* scene = CurSceneData()) scene->m_saveables.push_back(data);
}

void KvoPersister::FlushSaveObjects() {
    m_data.m_sceneData.clear();
    // In place, so that references to the two records stay good.
    m_data.m_records = SaveObjectData(SaveKeys::Record);
    m_data.m_processedRecords = SaveObjectData(SaveKeys::ProcessedRecord);
    m_curSceneData.reset();
}

bool KvoPersister::ForgetScene(Serialization::IDataSerializer& serializer, std::string_view id) {
    // The state without the scene is written first and taken only once it is on disk, so that a failed
    // write leaves memory and file agreeing on the old state.
    KvoPersisterData kept = m_data;
    kept.m_sceneData.clear();
    std::optional<size_t> current;
    for (size_t i = 0; i < m_data.m_sceneData.size(); ++i) {
        if (StringExt::IsEqual(m_data.m_sceneData[i].m_sceneId, id)) continue;
        // Entries dropped earlier shift the current one down: with A, B, C and C current at 2,
        // forgetting A makes it 1. If the current scene itself is forgotten, no scene is current
        // afterwards.
        if (m_curSceneData && *m_curSceneData == i) current = kept.m_sceneData.size();
        kept.m_sceneData.push_back(m_data.m_sceneData[i]);
    }
    // Equal sizes mean that no entry matched, so there is nothing to write.
    if (kept.m_sceneData.size() == m_data.m_sceneData.size()) return true;
    if (!serializer.Save(kept, GetPath())) {
        platform::Log::Error("play state: could not forget the scene \"" + std::string(id) +
                             "\"; its play is kept as it was");
        return false;
    }
    // From here on, pointers into the old scene list are invalid, including those from
    // CurSceneData and GetObjectData.
    m_data = std::move(kept);
    m_curSceneData = current;
    platform::Log::Info("play state: the scene \"" + std::string(id) + "\" starts over");
    return true;
}

}  // namespace Mirovan::Kivo
