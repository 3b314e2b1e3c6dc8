/*
 * Decides when the scene's records are stored and written. Two paths in Update lead to WriteLater:
 * noted changes, timed by their age and by the quiet since the last one, and marked objects, whose
 * fresh records are compared with the stored ones. StoreRecords resets both paths, so one write
 * settles everything pending.
 */
#include "mirovan/kivo/controllers/autosaver.h"

#include <algorithm>

#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/serialization/data_serializer.h"
#include "mirovan/serialization/record_json.h"

namespace Mirovan::Kivo {

void KvoAutosaver::Start(KvoPersister* persister, Serialization::IDataSerializer* serializer) {
    m_persister = persister;
    m_serializer = serializer;
}

void KvoAutosaver::NoteChange() {
    // Only the first unwritten change starts the age, while each one restarts the quiet time.
    // Changes arriving every 0.1 s never reach kQuiet, so kLongest forces the write about 0.5 s
    // after the first.
    if (m_changeAge < 0.f) m_changeAge = 0.f;
    m_quietFor = 0.f;
    if (m_witness) m_witness->ChangeNoted();
}

void KvoAutosaver::SaveChanged(KvoObject& obj) {
    m_marked.push_back(&obj);
}

void KvoAutosaver::Forget(KvoObject* obj) {
    if (m_written.erase(obj)) m_listChanged = true;
    std::erase(m_marked, obj);
    // A record names its parent, or where a finger, a glide or a bin will leave it, by a handle that now
    // reads as none.
    for (KvoObject* other : m_saveables)
        if (other != obj && (other->Parent() == obj || other->IsInAction || other->IsDestroyed))
            other->MarkSaveChanged();
}

void KvoAutosaver::Update(float dt) {
    m_inUpdate = true;
    if (m_changeAge >= 0.f) {
        m_changeAge += dt;
        m_quietFor += dt;
        if (m_quietFor >= kQuiet || m_changeAge >= kLongest) WriteLater();
    }
    // A store just above has zeroed m_sinceCheck, so the comparison then waits for a new interval.
    m_sinceCheck += dt;
    if (m_sinceCheck >= kCheck && m_persister) {
        m_sinceCheck = 0.f;
        if (MarkedChanged()) WriteLater();
    }
    m_inUpdate = false;
    if (m_witness) m_witness->Updated(dt);
    if (m_serializer) m_serializer->Poll();
}

bool KvoAutosaver::MarkedChanged() {
    // One difference is enough, since a store rewrites every record; the loop therefore stops at
    // the first. An object with no stored record counts as changed.
    bool changed = m_listChanged || m_saveables.Count() != m_storedFrom;
    for (size_t i = 0; i < m_marked.size() && !changed; ++i) {
        KvoObject* obj = m_marked[i];
        if (!obj->m_isSaveable) continue;
        const auto written = m_written.find(obj);
        changed = written == m_written.end() || written->second != obj->OnSave();
    }
    ClearMarks();
    return changed;
}

void KvoAutosaver::ClearMarks() {
    for (KvoObject* obj : m_marked) obj->ClearSaveMark();
    m_marked.clear();
}

std::vector<SaveObjectData> KvoAutosaver::CurrentRecords() const {
    std::vector<SaveObjectData> records;
    records.reserve(m_saveables.Count());
    for (KvoObject* obj : m_saveables)
        if (obj->m_isSaveable) records.push_back(obj->OnSave());
    return records;
}

void KvoAutosaver::StoreRecords() {
    if (!m_persister) return;
    m_persister->ClearSaveables();
    for (KvoObject* obj : m_saveables) {
        if (!obj->m_isSaveable) continue;
        const SaveObjectData& record = obj->OnSave();
        m_persister->SetObjectData(record);
        m_written[obj] = record;
        obj->ListenForSaveChanges(this);
    }
    // The records just stored include whatever the marks stood for, so keeping them would only
    // cause needless comparisons.
    ClearMarks();
    m_storedFrom = m_saveables.Count();
    m_listChanged = false;
    m_changeAge = -1.f;
    m_quietFor = 0.f;
    m_sinceCheck = 0.f;
    if (m_witness) m_witness->RecordsStored(m_inUpdate);
}

void KvoAutosaver::WriteLater() {
    if (!m_persister || !m_serializer) return;
    StoreRecords();
    m_persister->SaveLater(*m_serializer);
}

std::string KvoAutosaver::PlayStateText() const {
    if (!m_persister) return {};
    KvoPersisterData data = m_persister->m_data;
    // Without a valid current scene index the data is encoded with the records it already holds.
    if (m_persister->m_curSceneData && *m_persister->m_curSceneData < data.m_sceneData.size())
        data.m_sceneData[*m_persister->m_curSceneData].m_saveables = CurrentRecords();
    return Serialization::EncodeRecord(data);
}

}  // namespace Mirovan::Kivo
