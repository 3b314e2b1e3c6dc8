/*
 * Finds the play-state persister and reads or raises named counters in its records. A caller
 * checks the result of FindPersister for null, picks a record with CounterRecord, which takes a
 * reference, and passes it on with an id. Increment builds on Read, so both agree on which entries
 * hold a number.
 */
#include "mirovan/kivo/object/recordable/record_counters.h"

#include <limits>
#include <string>

#include "mirovan/core/find_system.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo::RecordCounters {

KvoPersister* FindPersister(Core::ISceneStarter* sceneStarter, const std::string& who,
                            const char* consequence) {
    auto* persisters = Core::FindSystem<Serialization::GamePersisters>(sceneStarter);
    KvoPersister* persister = persisters ? persisters->GetPersister<KvoPersister>() : nullptr;
    if (!persister) platform::Log::Error(who + ": no play-state persister, " + consequence);
    return persister;
}

SaveObjectData& CounterRecord(KvoPersister& persister, bool isTemporary) {
    return isTemporary ? persister.GetTemp() : persister.GetRecord();
}

std::optional<int> Read(const SaveObjectData& record, std::string_view id) {
    int value = 0;
    if (!record.TryGetInt(id, value)) return std::nullopt;
    return value;
}

void Increment(SaveObjectData& record, std::string_view id) {
    const std::optional<int> value = Read(record, id);
    int next = 1;
    // A stored 4 becomes 5, and a missing counter keeps the 1 set above. The largest value is
    // tested before adding because signed overflow is undefined.
    if (value) next = *value == std::numeric_limits<int>::max() ? *value : *value + 1;
    record.InsertPair(KVData(std::string(id), static_cast<int32_t>(next)));
}

}  // namespace Mirovan::Kivo::RecordCounters
