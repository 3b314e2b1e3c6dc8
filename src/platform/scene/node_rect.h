// The rectangle transform every scene node carries: anchors and pivot place the node's rectangle
// inside its parent's, local scale and z rotation compose down the tree. Owned by its node.
// Everything derived from the local values (size, corners, transforms) is cached and recomputed on the first
// read after a change to this rectangle, to one above it, or to which node is its parent.
#pragma once

#include <array>
#include <cstring>

#include "platform/base/math.h"

namespace platform {

class SceneNode;

// Told when a rectangle's anchored position really changes: what saves where a node stands looks again
// at that one node instead of at every node it saves.
class IRectMoveWatcher {
public:
    virtual void RectMoved() = 0;

protected:
    ~IRectMoveWatcher() = default;
};

// Where a node lands on screen: pivot position, rotation and scale in screen space.
struct WorldPlacement {
    Vec2 position;
    float rotation = 0.f;
    Vec3 scale{1.f, 1.f, 1.f};
};

class NodeRect {
public:
    explicit NodeRect(SceneNode* node) : m_node(node) {}
    NodeRect(const NodeRect&) = delete;
    NodeRect& operator=(const NodeRect&) = delete;

    SceneNode* Node() const { return m_node; }
    // The parent's rectangle, or none for a root.
    NodeRect* ParentRect() const;

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    Vec2 SizeDelta() const { return m_sizeDelta; }
    Vec3 LocalScale() const { return m_localScale; }
    // Local rotation about z in degrees.
    float ZRotation() const { return m_zRotation; }

    void SetAnchorMin(Vec2 v) { Assign(m_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Assign(m_anchorMax, v); }
    void SetAnchors(Vec2 v) {
        Assign(m_anchorMin, v);
        Assign(m_anchorMax, v);
    }
    void SetPivot(Vec2 v) { Assign(m_pivot, v); }
    void SetAnchoredPosition(Vec2 v) {
        if (Assign(m_anchoredPosition, v) && m_moveWatcher) m_moveWatcher->RectMoved();
    }
    void SetSizeDelta(Vec2 v) { Assign(m_sizeDelta, v); }
    void SetLocalScale(Vec3 v) { Assign(m_localScale, v); }
    void SetZRotation(float deg) { Assign(m_zRotation, deg); }

    // Size of the own rectangle: the anchor span in the parent plus the size delta.
    Vec2 Size() const { return Cached().size; }
    // Sets the size by changing the size delta only (anchors kept).
    void SetSize(Vec2 size);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Where the pivot sits in the parent's local space (origin at the parent's pivot).
    Vec2 LocalPivotPoint() const { return Cached().localPivot; }
    // The own rectangle in own local space: min = -pivot * size.
    Vec2 RectMin() const { return Cached().rectMin; }
    Affine2 LocalTransform() const { return Cached().local; }
    Affine2 WorldTransform() const { return Cached().world; }
    // Screen-space position of the pivot.
    Vec2 WorldPosition() const { return Cached().worldPosition; }
    void SetWorldPosition(Vec2 world);
    // Bottom-left, top-left, top-right, bottom-right of the own rectangle in screen space.
    std::array<Vec2, 4> WorldCorners() const { return Cached().corners; }
    // Sum of the z rotations up the tree, in degrees (not reduced).
    float WorldZRotation() const { return Cached().worldZRotation; }
    void SetWorldZRotation(float deg);
    // Product of the local scales up the tree.
    Vec3 LossyScale() const { return Cached().lossyScale; }

    WorldPlacement GetWorldPlacement() const { return {WorldPosition(), WorldZRotation(), LossyScale()}; }
    // Recomputes the local values so that the node lands at the placement under its current parent.
    void SetWorldPlacement(const WorldPlacement& placement);

    // Copies every value of another rectangle (used when a node is copied); the watcher is not copied.
    void CopyFrom(const NodeRect& other);

    // One watcher at most, held by pointer: it must stop watching (none) before it goes.
    void SetMoveWatcher(IRectMoveWatcher* watcher) { m_moveWatcher = watcher; }
    IRectMoveWatcher* MoveWatcher() const { return m_moveWatcher; }

private:
    // Structural changes (a new parent) go stale through the node.
    friend class SceneNode;

    // What the local values and the parents' give, in the order it is derived.
    struct Layout {
        // Lower-left and upper-right anchor corners in the parent's local space.
        Vec2 a0, a1;
        Vec2 size;
        Vec2 rectMin;
        Vec2 localPivot;
        Affine2 local;
        Affine2 world;
        Vec2 worldPosition;
        std::array<Vec2, 4> corners;
        float worldZRotation = 0.f;
        Vec3 lossyScale;
    };

    const Layout& Cached() const {
        if (m_stale) Recompute();
        return m_layout;
    }
    // Fills the cache from the parent's (recomputed first when stale too).
    void Recompute() const;
    // A stale rectangle's descendants are all stale already, so the walk stops at the first stale one.
    void Invalidate() {
        if (!m_stale) InvalidateTree();
    }
    void InvalidateTree();
    // Compares bit for bit, so writing back the same value (the scaler does every frame) keeps the cache.
    template <class T>
    bool Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
        field = value;
        Invalidate();
        return true;
    }

    SceneNode* m_node;
    // Beside the values it watches: a write that tells nobody costs no further cache line.
    IRectMoveWatcher* m_moveWatcher = nullptr;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.f, 100.f};
    Vec3 m_localScale{1.f, 1.f, 1.f};
    float m_zRotation = 0.f;
    // Invariant: a fresh (not stale) rectangle has only fresh ones above it.
    mutable bool m_stale = true;
    mutable Layout m_layout;
};

}  // namespace platform
