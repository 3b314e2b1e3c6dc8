// When a play scene's state goes to disk without anyone asking. A noted change (a drop, a landing, an
// event) is written once play has been quiet a little, and never later than a set time after it, so a
// burst of changes is one write; now and then the state is compared with the one last written, which
// catches moves that nobody notes (falls, bounces). Only the play-state file is written this way, on the
// serializer's background thread. Owned by the game controller, which tells it of changes and advances it
// every frame; it reads the controller's saveable objects, which outlive it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/core/save_object_data.h"

namespace Mirovan::Serialization {
class IDataSerializer;
}

namespace Mirovan::Kivo {

class KvoObject;
class KvoPersister;

class KvoAutosaver {
public:
    // A change is written once play has been quiet this long, and never later than kLongest after it.
    static constexpr float kQuiet = 0.2f;
    static constexpr float kLongest = 0.5f;
    // This often the state is compared with the last one written, so the file is never more than this
    // behind what the child sees.
    static constexpr float kCheck = 0.5f;

    // The objects whose records are saved, in the order they are written.
    explicit KvoAutosaver(const Generic::OrderedSet<KvoObject*>& saveables) : m_saveables(saveables) {}

    // Where the records go and who writes the file; without a persister nothing is ever written, and
    // without a serializer the records are kept in memory only.
    void Start(KvoPersister* persister, Serialization::IDataSerializer* serializer);

    // Play changed: written soon.
    void NoteChange();
    bool Pending() const { return m_changeAge >= 0.f; }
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

private:
    // Tells states apart (to see a change, not to store).
    static size_t KeyOf(const std::vector<SaveObjectData>& records);

    const Generic::OrderedSet<KvoObject*>& m_saveables;
    KvoPersister* m_persister = nullptr;
    Serialization::IDataSerializer* m_serializer = nullptr;
    // Seconds since the first change not yet written and since the last one; negative when all is written.
    float m_changeAge = -1.f;
    float m_quietFor = 0.f;
    float m_sinceCheck = 0.f;
    // KeyOf the records last written.
    size_t m_writtenKey = 0;
};

}  // namespace Mirovan::Kivo
