/*
 * Resolves the listed components to puzzle conditions once, then polls them on each update until
 * it finds none unsolved. InitComponent rebuilds the list from scratch, and m_hasSolved then stops
 * further polling.
 */
#include "mirovan/kivo/object/puzzleable/kvo_puzzleable.h"

#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoPuzzleable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    m_puzzleConditions.clear();
    for (const auto& ref : m_puzzleables) {
        // The cast of a null pointer gives null, so an empty reference and a component of the
        // wrong type both end in the log below.
        auto* condition = dynamic_cast<IPuzzleSolveCondition*>(ref.Get());
        if (!condition) {
            platform::Log::Error("puzzle " + Node()->Name() + ": " +
                                 (ref.path.empty() ? "an entry" : ref.path) +
                                 " is not a puzzle condition; left out");
            continue;
        }
        m_puzzleConditions.emplace_back(condition);
    }
}

void KvoPuzzleable::UpdateComponent(float) {
    if (m_hasSolved) return;
    for (const auto& handle : m_puzzleConditions) {
        const IPuzzleSolveCondition* condition = handle.Get();
        // A condition whose node has gone cannot be solved any more.
        if (!condition || !condition->HasSolved()) return;
    }
    // Set before the broadcast, so a receiver that asks HasSolved() during it gets true.
    m_hasSolved = true;
    BroadcastEvent(m_onSolvedEv);
}

}  // namespace Mirovan::Kivo
