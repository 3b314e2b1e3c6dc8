// The rectangle transform every scene node carries: anchors and pivot place the node's rectangle
// inside its parent's, local scale and z rotation compose down the tree. Owned by its node.
#pragma once

#include <array>

#include "platform/math.h"

namespace platform {

class SceneNode;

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

    void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
    void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
    void SetAnchors(Vec2 v) {
        m_anchorMin = v;
        m_anchorMax = v;
    }
    void SetPivot(Vec2 v) { m_pivot = v; }
    void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
    void SetLocalScale(Vec3 v) { m_localScale = v; }
    void SetZRotation(float deg) { m_zRotation = deg; }

    // Size of the own rectangle: the anchor span in the parent plus the size delta.
    Vec2 Size() const;
    // Sets the size by changing the size delta only (anchors kept).
    void SetSize(Vec2 size);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Where the pivot sits in the parent's local space (origin at the parent's pivot).
    Vec2 LocalPivotPoint() const;
    // The own rectangle in own local space: min = -pivot * size.
    Vec2 RectMin() const;
    Affine2 LocalTransform() const;
    Affine2 WorldTransform() const;
    // Screen-space position of the pivot.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    // Bottom-left, top-left, top-right, bottom-right of the own rectangle in screen space.
    std::array<Vec2, 4> WorldCorners() const;
    // Sum of the z rotations up the tree, in degrees (not reduced).
    float WorldZRotation() const;
    void SetWorldZRotation(float deg);
    // Product of the local scales up the tree.
    Vec3 LossyScale() const;

    WorldPlacement GetWorldPlacement() const { return {WorldPosition(), WorldZRotation(), LossyScale()}; }
    // Recomputes the local values so that the node lands at the placement under its current parent.
    void SetWorldPlacement(const WorldPlacement& placement);

    // Copies every value of another rectangle (used when a node is copied).
    void CopyFrom(const NodeRect& other);

private:
    // Lower-left and upper-right anchor corners in the parent's local space.
    void AnchorCorners(Vec2& a0, Vec2& a1) const;

    SceneNode* m_node;
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.f, 100.f};
    Vec3 m_localScale{1.f, 1.f, 1.f};
    float m_zRotation = 0.f;
};

}  // namespace platform
