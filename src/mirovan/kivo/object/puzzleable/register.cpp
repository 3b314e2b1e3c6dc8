/*
 * Lets scene files create the puzzle component under the fixed name "KvoPuzzleable".
 */
#include "mirovan/kivo/object/puzzleable/register.h"

#include "mirovan/kivo/object/puzzleable/kvo_puzzleable.h"

namespace Mirovan::Kivo {
void RegisterPuzzleComponents(platform::ComponentRegistry& registry) {
    registry.Register<KvoPuzzleable>("KvoPuzzleable");
}
}  // namespace Mirovan::Kivo
