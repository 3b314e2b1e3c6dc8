#include "app/save_on_exit.h"

#include "mirovan/kivo/controllers/game_controller.h"
#include "platform/log.h"

namespace Luntor::Kivo {

int SaveOpenPlayScenes(platform::World& world) {
    int saved = 0;
    for (platform::SceneNode* root : world.AllRoots())
        for (Mirovan::Kivo::KvoGameController* controller :
             root->GetComponentsInChildren<Mirovan::Kivo::KvoGameController>()) {
            controller->Save();
            ++saved;
        }
    if (saved) platform::Log::Info("saved the open play scene on exit");
    return saved;
}

}  // namespace Luntor::Kivo
