// The game-wide tallies behind recorders and trackers: named counters kept as whole numbers in decimal
// text in one of the play-state persister's records (the global record, saved; the temporary record, kept
// until the app ends), and the lookup of that persister. Stateless; the records belong to the persister.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Mirovan::Core {
class ISceneStarter;
}

namespace Mirovan::Kivo {

class KvoPersister;
struct SaveObjectData;

namespace RecordCounters {

// The engine's play-state persister, or none with "<who>: no play-state persister, <consequence>" logged.
KvoPersister* FindPersister(Core::ISceneStarter* sceneStarter, const std::string& who,
                            const char* consequence);
// The persister's temporary record or its global one.
SaveObjectData& CounterRecord(KvoPersister& persister, bool isTemporary);
// The counter's value; none when it is missing or not a whole number.
std::optional<int> Read(const SaveObjectData& record, std::string_view id);
// One more: the value plus 1, or 1 when it is missing or not a whole number. A counter at the largest
// whole number stays there rather than wrapping to a negative count.
void Increment(SaveObjectData& record, std::string_view id);

}  // namespace RecordCounters

}  // namespace Mirovan::Kivo
