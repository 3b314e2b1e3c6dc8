// How the menu's buttons hear the child: through their node's pointer trigger, made when the node has
// none. A button subscribes from a component on the same node, so the trigger never outlives it.
#pragma once

#include <functional>

#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"

namespace Luntor::Kivo {

platform::PointerTrigger& TriggerOf(platform::SceneNode& node);
// Calls `onClick` at every click on the node (a press and release on it).
void OnClick(platform::SceneNode& node, const void* owner, std::function<void()> onClick);

}  // namespace Luntor::Kivo
