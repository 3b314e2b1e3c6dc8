// Depth order for a play scene: every layerable is kept here; the loose ones are gathered under one
// group node, whose children are sorted by where their footprints stand, lowest in front. It sorts them
// all when the game starts; whenever another controller has put an object down, the order is kept: the
// objects that have moved since take their new places and every node is put where a whole sort would
// put it, in one pass. The game controller makes and owns it; the group node and the components are the
// scene's.
#pragma once

#include <memory>
#include <vector>

#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/layerable/kvo_layerable.h"
#include "platform/scene/node_handle.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class KvoGameController;

class KvoLayerController : public IComponentController {
public:
    explicit KvoLayerController(platform::SceneNode* layerGroup);

    void RetainComponent(IComponent* comp) override;
    // Remembers the report; a later one replaces one not yet handled.
    void OnProcessedComponent(IComponent* comp) override { m_processedComponent = comp; }
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void ForgetComponent(IComponent* comp) override;

    // Moves the layerable's node into the layer group and brings every free-standing layerable to the
    // order a whole sort gives.
    void Sort(ILayerable* layerable);
    // Lowest footprint last (in front); objects stuck to another keep their places. Sorts the whole list.
    void SortExisting();
    // Every report sorts the whole list again instead of keeping the order: the order kept must always
    // be the same, and a test plays both.
    void SetSortInFull(bool inFull) { m_sortInFull = inFull; }
    // The object just placed (dropped, landed, born) is drawn in front of every free-standing object its
    // rectangle overlaps, so nothing new is hidden behind what it was put on or beside.
    void KeepInFrontOfWhatItCovers(ILayerable* layerable);

    const std::vector<ILayerable*>& Layerables() const { return m_layerables; }
    IComponent* ProcessedComponent() const { return m_processedComponent; }

private:
    void MoveToLayerGroup(ILayerable* layerable);
    // The list in the order a stable sort by pivot of the last order gives: only the layerables whose
    // pivot changed since (or that came since) move, merged back among the others.
    void KeepOrder();
    // Highest pivot first, every free-standing layerable's node is made the last child of its parent, as
    // many calls of SortLayer would, in one pass per parent.
    void PlaceNodes();

    platform::NodeHandle m_layerGroup;
    std::vector<ILayerable*> m_layerables;
    // Per layerable, the pivot it was sorted by; the ones retained after a sort have none yet.
    std::vector<float> m_pivots;
    std::vector<bool> m_placed;
    IComponent* m_processedComponent = nullptr;
    bool m_sortInFull = false;
};

std::unique_ptr<IComponentController> MakeLayerController(KvoGameController& controller);

}  // namespace Mirovan::Kivo
