// The draw order of the scene graph and the state that accumulates down it: group alpha, whether
// pointers may hit, and the clip rectangle. The renderer draws in this order; the pointer event system
// hit-tests in its reverse, so both agree on what lies on top.
#pragma once

#include <algorithm>

#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace platform {

struct DrawState {
    // Product of the fade-group alphas on the node and above it.
    float alpha = 1.f;
    // False when a fade group on the path is not interactable.
    bool interactable = true;
    // False when a fade group on the path does not block the pointer: hits pass through to what lies below.
    bool blocksPointer = true;
    // Screen-space clip rectangle (axis-aligned bounds of the masks above), when some mask encloses the node.
    bool clipped = false;
    Vec2 clipMin;
    Vec2 clipMax;

    bool Contains(Vec2 p) const {
        return !clipped || (p.x >= clipMin.x && p.x <= clipMax.x && p.y >= clipMin.y && p.y <= clipMax.y);
    }
};

// The state of a node given its parent's: its own fade group applies to itself, its own clip mask only to
// its descendants (see ChildState).
inline DrawState NodeState(const SceneNode& node, const DrawState& parent) {
    DrawState s = parent;
    if (const auto* fade = node.GetComponent<FadeGroup>()) {
        s.alpha *= fade->alpha;
        s.interactable = s.interactable && fade->interactable;
        s.blocksPointer = s.blocksPointer && fade->blocksPointer;
    }
    return s;
}

inline DrawState ChildState(const SceneNode& node, const DrawState& own) {
    DrawState s = own;
    const auto* mask = node.GetComponent<ClipMask>();
    if (!mask || !mask->enabled) return s;
    const auto corners = node.Rect().WorldCorners();
    Vec2 mn = corners[0], mx = corners[0];
    for (const Vec2& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    if (s.clipped) {
        mn = {std::max(mn.x, s.clipMin.x), std::max(mn.y, s.clipMin.y)};
        mx = {std::min(mx.x, s.clipMax.x), std::min(mx.y, s.clipMax.y)};
    }
    s.clipped = true;
    s.clipMin = mn;
    s.clipMax = mx;
    return s;
}

// Visits every node active in the hierarchy below (and with) node, parents before children, siblings in
// order: visit(SceneNode&, const DrawState&). Nodes pending destruction are skipped.
template <class Visit>
void WalkDrawOrder(SceneNode& node, const DrawState& parent, Visit&& visit) {
    if (!node.ActiveSelf() || node.IsDestroyPending()) return;
    const DrawState own = NodeState(node, parent);
    visit(node, own);
    if (node.ChildCount() == 0) return;
    const DrawState children = ChildState(node, own);
    for (const auto& c : node.Children()) WalkDrawOrder(*c, children, visit);
}

// The whole world: scene roots first, then the nodes kept across loads, which draw on top.
template <class Visit>
void WalkDrawOrder(const World& world, Visit&& visit) {
    for (SceneNode* r : world.AllRoots()) WalkDrawOrder(*r, DrawState{}, visit);
}

}  // namespace platform
