// The bootstrap of every scene: at the scene's first frame it gathers the scene's controllers from
// the configured nodes, initialises them all, then starts them all, and drives them every frame.
#pragma once

#include <vector>

#include "mirovan/core/system.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::Core {

class SceneStarter : public platform::Component, public ISceneStarter {
public:
    // Nodes, each expected to carry a scene controller.
    std::vector<platform::NodeRef> m_sceneControllerObjs;

    template <class V>
    void Fields(V& f) {
        f("m_sceneControllerObjs", m_sceneControllerObjs);
    }

    MrvEngine* Engine() const override { return m_engine; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }

    void Start() override;
    void Update(float dt) override;

private:
    MrvEngine* m_engine = nullptr;
    std::vector<ISceneController*> m_controllers;
};

}  // namespace Mirovan::Core
