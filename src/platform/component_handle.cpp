/*
 * Turns a component or node pointer into the node's weak handle, with an empty handle for null or
 * a component without a node.
 */
#include "platform/component_handle.h"

#include "platform/component.h"
#include "platform/scene_node.h"

namespace platform {

NodeHandle HandleOf(const Component* component) {
    return component && component->Node() ? component->Node()->Handle() : NodeHandle();
}

NodeHandle HandleOf(const SceneNode* node) {
    return node ? node->Handle() : NodeHandle();
}

}  // namespace platform
