// Watches a puzzle's conditions every frame and broadcasts its solved event once, on the first frame on
// which all of them are solved. The flag is not saved: a scene reloaded with every condition solved
// reports the puzzle again on its first frame.
#pragma once

#include <vector>

#include "mirovan/kivo/object/core/event_records.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "mirovan/kivo/object/puzzleable/puzzle_solve_condition.h"
#include "platform/content/fields.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::Kivo {

class KvoPuzzleable : public KvoComponentActive, public IUpdateableComponent {
public:
    // The conditions, by component path; each must be a puzzle condition.
    std::vector<platform::CompRef<platform::Component>> m_puzzleables;
    PuzzleableEv m_onSolvedEv;

    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_puzzleables", m_puzzleables);
        f("m_onSolvedEv", m_onSolvedEv);
    }

    // Takes every listed component as a condition; one that is none is logged and left out.
    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // Whether or not the component is active.
    void UpdateComponent(float dt) override;

    bool HasSolved() const { return m_hasSolved; }

private:
    std::vector<platform::CompHandle<IPuzzleSolveCondition>> m_puzzleConditions;
    bool m_hasSolved = false;
};

}  // namespace Mirovan::Kivo
