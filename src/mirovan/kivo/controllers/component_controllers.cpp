/*
 * Builds the list of component controllers that the game controller owns and walks for each of its
 * hooks.
 */
#include "mirovan/kivo/controllers/collision_controller.h"
#include "mirovan/kivo/controllers/destruction_controller.h"
#include "mirovan/kivo/controllers/drawing_controller.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/controllers/ground_controller.h"
#include "mirovan/kivo/controllers/layer_controller.h"

namespace Mirovan::Kivo {

std::vector<std::unique_ptr<IComponentController>> CreateComponentControllers(KvoGameController& controller) {
    // Collision, ground, destruction, layering and drawing, in that order.
    std::vector<std::unique_ptr<IComponentController>> controllers;
    // The order here is the call order. Collision comes first, so a drop it settles in a frame is
    // reported to the others before their own update in that frame.
    controllers.push_back(MakeCollisionController(controller));
    controllers.push_back(MakeGroundController(controller));
    controllers.push_back(MakeDestructionController(controller));
    controllers.push_back(MakeLayerController(controller));
    controllers.push_back(MakeDrawingController(controller));
    return controllers;
}

}  // namespace Mirovan::Kivo
