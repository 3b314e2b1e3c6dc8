// Depth order for a play scene: every layerable is kept here; the loose ones are gathered under one
// group node, whose children are sorted by where their footprints stand, lowest in front. It sorts when
// the game starts and whenever another controller has put an object down. The game controller makes and
// owns it; the group node and the components are the scene's.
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

    // Moves the layerable's node into the layer group and sorts every free-standing layerable.
    void Sort(ILayerable* layerable);
    // Lowest footprint last (in front); objects stuck to another keep their places.
    void SortExisting();
    // The object just placed (dropped, landed, born) is drawn in front of every free-standing object its
    // rectangle overlaps, so nothing new is hidden behind what it was put on or beside.
    void KeepInFrontOfWhatItCovers(ILayerable* layerable);

    const std::vector<ILayerable*>& Layerables() const { return m_layerables; }
    IComponent* ProcessedComponent() const { return m_processedComponent; }

private:
    void MoveToLayerGroup(ILayerable* layerable);

    platform::NodeHandle m_layerGroup;
    std::vector<ILayerable*> m_layerables;
    IComponent* m_processedComponent = nullptr;
};

std::unique_ptr<IComponentController> MakeLayerController(KvoGameController& controller);

}  // namespace Mirovan::Kivo
