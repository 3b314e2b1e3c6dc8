/*
 * Collects a scene's controllers in configured order and runs them through initialise, start and
 * per-frame update.
 */
#include "mirovan/core/scene_starter.h"

#include <algorithm>

#include "mirovan/core/engine.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Core {

void SceneStarter::Start() {
    m_engine = MrvEngine::Instance();
    for (const platform::NodeRef& ref : m_sceneControllerObjs) {
        platform::SceneNode* node = ref.Get();
        ISceneController* controller = node ? node->GetComponent<ISceneController>() : nullptr;
        if (!controller) {
            const std::string name = node ? node->Name() : ref.path;
            platform::Log::Error("scene controller objects " + name + " is not a scene controller");
            continue;
        }
        // A controller listed twice is kept at its first position, so it is initialised, started
        // and updated once per pass.
        if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
            m_controllers.push_back(controller);
    }
    // Two passes over the finished list: when any controller starts, all are initialised and can
    // be found through Controllers().
    for (ISceneController* c : m_controllers) c->InitSceneController(this);
    for (ISceneController* c : m_controllers) c->StartSceneController(this);
}

void SceneStarter::Update(float dt) {
    for (ISceneController* c : m_controllers) c->UpdateSceneController(dt);
}

}  // namespace Mirovan::Core
