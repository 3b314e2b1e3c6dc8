// Walks a node's descendants depth first, and names a component by its node's path for log lines.
// Stateless; the nodes belong to their scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene_node.h"

namespace Mirovan {

struct SceneNodeExt {
    // The path of the component's node from its root, or "(detached)".
    static std::string PathOf(const platform::Component& component) {
        return component.Node() ? component.Node()->Path() : std::string("(detached)");
    }

    // Takes a node and answers whether to visit that node's children too.
    using RecursionPredicate = std::function<bool(platform::SceneNode*)>;

    // For each direct child in sibling order, calls shouldRecursive with it and, when it answers true,
    // walks that child's children the same way before the next sibling (pre-order). The predicate is
    // both the visitor and the decision to descend. Children are taken from a snapshot of each level, so
    // a visitor that re-parents or reorders nodes does not derail the walk (destruction is deferred, so
    // snapshotted nodes stay alive).
    template <class Predicate>
    static void IterateChildren(platform::SceneNode* node, Predicate&& shouldRecursive) {
        std::vector<platform::SceneNode*> children;
        children.reserve(node->ChildCount());
        for (const auto& child : node->Children()) children.push_back(child.get());
        for (platform::SceneNode* child : children) {
            if (shouldRecursive(child)) IterateChildren(child, shouldRecursive);
        }
    }
};

}  // namespace Mirovan
