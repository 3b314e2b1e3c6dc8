// The autosaver as it was before it was told what changed, kept as the tests' oracle: on every half-second
// check it encodes every saveable object's record and writes when the text differs from the one last
// written, and it writes a noted change after the same quiet time. Made the witness of a scene's real
// autosaver, it decides frame by frame on its own and notes as a fault every write of its own for which
// the real one had not written the same file by then (at the same frame or earlier); and, after every
// update, every object whose record differs from what the real one last wrote for it but carries no mark,
// so a missed mark shows even where a noted change happens to write it. Header only: the tests that use it
// link the play objects.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "mirovan/kivo/controllers/autosaver.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/record_json.h"
#include "platform/scene/node_handle.h"
#include "platform/scene/scene_node.h"

namespace testing_support {

class HashedAutosave final : public Mirovan::Kivo::IAutosaveWitness {
public:
    using KvoAutosaver = Mirovan::Kivo::KvoAutosaver;

    // Made before the scene's controller starts, so that the start's first write is seen, or followed by
    // a save.
    HashedAutosave(Mirovan::Kivo::KvoGameController& controller, const Mirovan::Kivo::KvoPersister& persister,
                   std::string scene)
        : m_controller(controller),
          m_controllerNode(controller.Node()->Handle()),
          m_persister(persister),
          m_scene(std::move(scene)) {
        controller.Autosaver().SetWitness(this);
    }
    // The scene may have gone first, its autosaver with it.
    ~HashedAutosave() {
        if (m_controllerNode.Get() && m_controller.Autosaver().Witness() == this)
            m_controller.Autosaver().SetWitness(nullptr);
    }
    HashedAutosave(const HashedAutosave&) = delete;
    HashedAutosave& operator=(const HashedAutosave&) = delete;

    const std::string& Scene() const { return m_scene; }
    // The writes the hash made: on a noted change, and on its check.
    int NotedWrites() const { return m_notedWrites; }
    int CheckWrites() const { return m_checkWrites; }
    // The hash's writes the real autosaver had not made by then, and the updates after which a changed
    // object carried no mark (one count per object and update).
    int MissedSaves() const { return m_missedSaves; }
    int UnmarkedChanges() const { return m_unmarked; }
    // The first few faults of each kind, one line each.
    const std::vector<std::string>& FaultLines() const { return m_faultLines; }

    void ChangeNoted() override {
        if (m_changeAge < 0.f) m_changeAge = 0.f;
        m_quietFor = 0.f;
    }
    void RecordsStored(bool byUpdate) override {
        m_fileWritten = Mirovan::Serialization::EncodeRecord(m_persister.m_data);
        // A store the autosaver's own timers asked for is the oracle's to decide; any other is a save.
        if (!byUpdate) Written();
    }
    void Updated(float dt) override {
        ++m_frame;
        if (m_fileWritten.empty()) Fault(m_missedSaves, "the oracle was made after the scene's first write");
        if (m_changeAge >= 0.f) {
            m_changeAge += dt;
            m_quietFor += dt;
            if (m_quietFor >= KvoAutosaver::kQuiet || m_changeAge >= KvoAutosaver::kLongest)
                Write(m_notedWrites, "a noted change");
        }
        m_sinceCheck += dt;
        if (m_sinceCheck >= KvoAutosaver::kCheck) {
            m_sinceCheck = 0.f;
            if (RecordsText() != m_writtenText) Write(m_checkWrites, "its check");
        }
        ExpectMarks();
    }

private:
    // What the old check compared: every saveable record encoded, in order.
    std::string RecordsText() const {
        std::string text;
        for (const auto& record : m_controller.Autosaver().CurrentRecords())
            text += Mirovan::Serialization::EncodeRecord(record);
        return text;
    }
    void Written() {
        m_changeAge = -1.f;
        m_quietFor = 0.f;
        m_sinceCheck = 0.f;
        m_writtenText = RecordsText();
    }
    void Write(int& count, const char* why) {
        ++count;
        const std::string file = m_controller.PlayStateText();
        if (file != m_fileWritten) {
            const auto at =
                std::mismatch(file.begin(), file.end(), m_fileWritten.begin(), m_fileWritten.end());
            const size_t from = static_cast<size_t>(at.first - file.begin());
            const size_t start = from > 80 ? from - 80 : 0;
            Fault(m_missedSaves, std::string("the hash writes on ") + why +
                                     " a file the autosaver has not written: ..." + file.substr(start, 160) +
                                     "... where the last written holds ..." +
                                     m_fileWritten.substr(start, 160) + "...");
        }
        Written();
    }
    void ExpectMarks() {
        for (Mirovan::Kivo::KvoObject* obj : m_controller.SaveableObjects()) {
            if (!obj->m_isSaveable || obj->SaveMarked()) continue;
            const Mirovan::Kivo::SaveObjectData* written = m_controller.Autosaver().WrittenRecord(obj);
            const Mirovan::Kivo::SaveObjectData now = obj->RecordToSave();
            if (written && *written == now) continue;
            Fault(m_unmarked,
                  obj->ObjectId() + " differs from what was last written for it but is not marked: " +
                      (written ? Mirovan::Serialization::EncodeRecord(*written) : std::string("nothing")) +
                      " then, " + Mirovan::Serialization::EncodeRecord(now) + " now");
        }
    }
    void Fault(int& count, const std::string& line) {
        if (++count <= 6)
            m_faultLines.push_back(m_scene + ", update " + std::to_string(m_frame) + ": " + line);
    }

    Mirovan::Kivo::KvoGameController& m_controller;
    platform::NodeHandle m_controllerNode;
    const Mirovan::Kivo::KvoPersister& m_persister;
    std::string m_scene;
    // The old autosaver's timers and the records' text it last wrote.
    float m_changeAge = -1.f;
    float m_quietFor = 0.f;
    float m_sinceCheck = 0.f;
    std::string m_writtenText;
    // The play-state file as the real autosaver (or a save) last stored it.
    std::string m_fileWritten;
    int m_frame = 0;
    int m_notedWrites = 0;
    int m_checkWrites = 0;
    int m_missedSaves = 0;
    int m_unmarked = 0;
    std::vector<std::string> m_faultLines;
};

}  // namespace testing_support
