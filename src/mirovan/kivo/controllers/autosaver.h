// When a play scene's state goes to disk without anyone asking. A noted change (a drop, a landing, an
// event) is written once play has been quiet a little, and never later than a set time after it, so a
// burst of changes is one write; now and then the objects marked since the last write (a move nobody
// notes, a fall, a bounce, a write into a record) are compared with what was last written for them, so
// the check costs what changed, not what the scene holds. Only the play-state file is written this way,
// on the serializer's background thread. Owned by the game controller, which tells it of changes, of
// objects that go, and advances it every frame; it reads the controller's saveable objects, which
// outlive it, and listens to each of them from its first store on.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Serialization {
class IDataSerializer;
}

namespace Mirovan::Kivo {

class KvoPersister;

// Told what the autosaver is told and what it stores, in order: a second opinion on when play must be
// written (the tests' oracle, which still compares every record on the check).
class IAutosaveWitness {
public:
    virtual void ChangeNoted() = 0;
    // The records were stored: by the autosaver's own update, or on someone's asking (a save, a start).
    virtual void RecordsStored(bool byUpdate) = 0;
    // An update is over: dt has passed.
    virtual void Updated(float dt) = 0;

protected:
    ~IAutosaveWitness() = default;
};

class KvoAutosaver : public ISaveChangeListener {
public:
    // A change is written once play has been quiet this long, and never later than kLongest after it.
    static constexpr float kQuiet = 0.2f;
    static constexpr float kLongest = 0.5f;
    // This often the marked objects are compared with what was last written, so the file is never more
    // than this behind what the child sees.
    static constexpr float kCheck = 0.5f;

    // The objects whose records are saved, in the order they are written.
    explicit KvoAutosaver(const Generic::OrderedSet<KvoObject*>& saveables) : m_saveables(saveables) {}

    // Where the records go and who writes the file; without a persister nothing is ever written, and
    // without a serializer the records are kept in memory only.
    void Start(KvoPersister* persister, Serialization::IDataSerializer* serializer);

    // Play changed: written soon.
    void NoteChange();
    bool Pending() const { return m_changeAge >= 0.f; }
    // What a save would write for obj may differ from what was last written: looked at on the check.
    void SaveChanged(KvoObject& obj) override;
    // obj's node is going: it leaves the lists, the next check writes the scene without it, and the
    // objects whose saved parent it may be are looked at again.
    void Forget(KvoObject* obj);
    // The frame's time passes: writes what is due, then logs what finished background writes said.
    void Update(float dt);

    // Every saveable object's record into the persister: the state now counts as written.
    void StoreRecords();
    // The records stored and the play-state file written on the background thread.
    void WriteLater();

    // What a save now would write for the scene's objects, in order.
    std::vector<SaveObjectData> CurrentRecords() const;
    // The text of the play-state file as a save now would write it; nothing is stored or changed.
    std::string PlayStateText() const;

    // obj's record as last written, or none.
    const SaveObjectData* WrittenRecord(const KvoObject* obj) const {
        const auto it = m_written.find(obj);
        return it == m_written.end() ? nullptr : &it->second;
    }

    // None: nobody is told.
    void SetWitness(IAutosaveWitness* witness) { m_witness = witness; }
    IAutosaveWitness* Witness() const { return m_witness; }

private:
    // Whether a marked object's record, or the list of objects, differs from what was last written. The
    // marks are cleared either way.
    bool MarkedChanged();
    void ClearMarks();

    const Generic::OrderedSet<KvoObject*>& m_saveables;
    KvoPersister* m_persister = nullptr;
    Serialization::IDataSerializer* m_serializer = nullptr;
    // Seconds since the first change not yet written and since the last one; negative when all is written.
    float m_changeAge = -1.f;
    float m_quietFor = 0.f;
    float m_sinceCheck = 0.f;
    // Each object's record as last written, and the objects marked since; the marked ones carry the mark
    // themselves, so marking again costs nothing.
    std::unordered_map<const KvoObject*, SaveObjectData> m_written;
    std::vector<KvoObject*> m_marked;
    // An object left the scene since the last write, or the list is not as long as it was then (one
    // that left without a word).
    bool m_listChanged = false;
    size_t m_storedFrom = 0;
    bool m_inUpdate = false;
    IAutosaveWitness* m_witness = nullptr;
};

}  // namespace Mirovan::Kivo
