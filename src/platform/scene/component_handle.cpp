#include "platform/scene/component_handle.h"

#include "platform/scene/component.h"
#include "platform/scene/scene_node.h"

namespace platform {

NodeHandle HandleOf(const Component* component) {
    return component && component->Node() ? component->Node()->Handle() : NodeHandle();
}

NodeHandle HandleOf(const SceneNode* node) {
    return node ? node->Handle() : NodeHandle();
}

}  // namespace platform
