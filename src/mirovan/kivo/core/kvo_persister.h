// The play-state persister: loads "kvodata.txt" at start-up, keeps it in memory, hands the current
// scene's records to the game controller and writes the whole state back when the registry saves. It
// owns the state; the lookups answer pointers into it that are valid until the list they point into
// changes (callers that keep a record copy it, and hand the copy back with SetObjectData).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mirovan/kivo/core/kvo_persister_data.h"
#include "mirovan/serialization/persister.h"
#include "platform/scene/component.h"

namespace Mirovan::Kivo {

class KvoPersister : public platform::Component, public Serialization::IPersister<KvoPersisterData> {
public:
    static constexpr const char* kFileName = "kvodata.txt";

    KvoPersisterData m_data;
    // Index of the current scene's entry in m_data.m_sceneData, or none (an index, because the list grows).
    std::optional<size_t> m_curSceneData;
    // Counters that last until the app ends; never written to the file.
    SaveObjectData m_temp{SaveKeys::Temp};

    void Save(Serialization::IDataSerializer& serializer) override;
    // Like Save, with the file written on the serializer's background thread.
    void SaveLater(Serialization::IDataSerializer& serializer);
    void Reset(Serialization::IDataSerializer&) override {}
    void Init(Serialization::IDataSerializer& serializer) override;
    void StartPersister(Serialization::GamePersisters&) override {}

    // Whether the last Init found no save to read (a first launch) and started from the defaults.
    bool IsNew() const { return m_isNew; }

    // The data folder joined with "kvodata.txt".
    static std::string GetPath();

    const std::string& Language() const { return m_data.m_language; }
    void SetLanguage(std::string language) { m_data.m_language = std::move(language); }
    float SoundVolume() const { return m_data.m_soundVolume; }
    void SetSoundVolume(float volume) { m_data.m_soundVolume = volume; }

    // Makes the scene with this id current (the last matching entry); a new entry when there is none.
    void SetSceneData(std::string_view id);
    // The current scene's entry, or none.
    SceneData* CurSceneData();
    // The current scene's first record with that id, or none (also when no scene is current).
    SaveObjectData* GetObjectData(std::string_view id);
    // The current scene's records for many look-ups at once (a scene's start), by their ids as
    // StringExt::FoldInto gives them: each answers what GetObjectData would for an id that folds so. Valid
    // while the records stay as they are.
    std::unordered_map<std::string, const SaveObjectData*> IndexObjectData();
    // Empties the current scene's records.
    void ClearSaveables();
    // Appends a record to the current scene's records (no check for one with the same id).
    void SetObjectData(const SaveObjectData& data);

    SaveObjectData& GetRecord() { return m_data.m_records; }
    SaveObjectData& GetProcessedRecord() { return m_data.m_processedRecords; }
    SaveObjectData& GetTemp() { return m_temp; }

    // Drops the state of every scene and both record tables, keeping language and volume. The file
    // changes only at the next save; afterwards no scene is current.
    void FlushSaveObjects();

    // Forgets one scene's play state (every entry with that id), so that the scene is built as authored
    // the next time it is entered; the other scenes, the records, language and volume stay. The file is
    // written at once; when that fails nothing is forgotten, in memory or on disk, and the answer is
    // false. A scene never entered answers true and writes nothing.
    bool ForgetScene(Serialization::IDataSerializer& serializer, std::string_view id);

private:
    bool m_isNew = false;
};

}  // namespace Mirovan::Kivo
