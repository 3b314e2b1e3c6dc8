#include "mirovan/kivo/controllers/autosaver.h"

#include <functional>

#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/data_serializer.h"
#include "mirovan/serialization/record_json.h"

namespace Mirovan::Kivo {

void KvoAutosaver::Start(KvoPersister* persister, Serialization::IDataSerializer* serializer) {
    m_persister = persister;
    m_serializer = serializer;
}

void KvoAutosaver::NoteChange() {
    if (m_changeAge < 0.f) m_changeAge = 0.f;
    m_quietFor = 0.f;
}

void KvoAutosaver::Update(float dt) {
    if (m_changeAge >= 0.f) {
        m_changeAge += dt;
        m_quietFor += dt;
        if (m_quietFor >= kQuiet || m_changeAge >= kLongest) WriteLater();
    }
    m_sinceCheck += dt;
    if (m_sinceCheck >= kCheck && m_persister) {
        m_sinceCheck = 0.f;
        if (KeyOf(CurrentRecords()) != m_writtenKey) WriteLater();
    }
    if (m_serializer) m_serializer->Poll();
}

std::vector<SaveObjectData> KvoAutosaver::CurrentRecords() const {
    std::vector<SaveObjectData> records;
    records.reserve(m_saveables.Count());
    for (KvoObject* obj : m_saveables)
        if (obj->m_isSaveable) records.push_back(obj->OnSave());
    return records;
}

size_t KvoAutosaver::KeyOf(const std::vector<SaveObjectData>& records) {
    std::string text;
    for (const SaveObjectData& record : records) text += Serialization::EncodeRecord(record);
    return std::hash<std::string>{}(text);
}

void KvoAutosaver::StoreRecords() {
    if (!m_persister) return;
    const std::vector<SaveObjectData> records = CurrentRecords();
    m_persister->ClearSaveables();
    for (const SaveObjectData& record : records) m_persister->SetObjectData(record);
    m_changeAge = -1.f;
    m_quietFor = 0.f;
    m_sinceCheck = 0.f;
    m_writtenKey = KeyOf(records);
}

void KvoAutosaver::WriteLater() {
    if (!m_persister || !m_serializer) return;
    StoreRecords();
    m_persister->SaveLater(*m_serializer);
}

std::string KvoAutosaver::PlayStateText() const {
    if (!m_persister) return {};
    KvoPersisterData data = m_persister->m_data;
    if (m_persister->m_curSceneData && *m_persister->m_curSceneData < data.m_sceneData.size())
        data.m_sceneData[*m_persister->m_curSceneData].m_saveables = CurrentRecords();
    return Serialization::EncodeRecord(data);
}

}  // namespace Mirovan::Kivo
