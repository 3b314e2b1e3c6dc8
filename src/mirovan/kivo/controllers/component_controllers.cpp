#include "mirovan/kivo/controllers/game_controller.h"

namespace Mirovan::Kivo {

std::vector<std::unique_ptr<IComponentController>> CreateComponentControllers(KvoGameController&) {
    // Collision, ground, destruction, layering and drawing join here, in that order, as they are built.
    return {};
}

}  // namespace Mirovan::Kivo
