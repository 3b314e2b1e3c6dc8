/*
 * Derives a node's size, corners and transforms from its local values, and works backwards for
 * setters given in offset or world terms. Those setters end in a write to local values, which
 * marks the rectangle and its descendants stale. The next read of a derived value runs Recompute,
 * which draws on the parent's layout.
 */
#include "platform/scene/node_rect.h"

#include "platform/scene/scene_node.h"

namespace platform {

NodeRect* NodeRect::ParentRect() const {
    SceneNode* p = m_node ? m_node->Parent() : nullptr;
    return p ? &p->Rect() : nullptr;
}

void NodeRect::Recompute() const {
    const NodeRect* parent = ParentRect();
    // Cached() refreshes a stale parent first, so the recursion climbs until it meets a fresh
    // ancestor or the root.
    const Layout* p = parent ? &parent->Cached() : nullptr;
    Layout& l = m_layout;
    if (p) {
        l.a0 = p->rectMin + Vec2::Scale(m_anchorMin, p->size);
        l.a1 = p->rectMin + Vec2::Scale(m_anchorMax, p->size);
    } else {
        // A root has no parent rectangle: its anchors collapse onto the screen origin.
        l.a0 = l.a1 = Vec2{};
    }
    // Anchors 0 and 1 in a parent 200 wide span 200, so a size delta of -20 gives 180; equal
    // anchors span nothing and the delta is the size.
    l.size = (l.a1 - l.a0) + m_sizeDelta;
    l.rectMin = -Vec2::Scale(m_pivot, l.size);
    l.localPivot = Vec2::Lerp(l.a0, l.a1, m_pivot) + m_anchoredPosition;
    l.local = Affine2::Translate(l.localPivot) * Affine2::RotateDeg(m_zRotation) *
              Affine2::Scale({m_localScale.x, m_localScale.y});
    l.world = p ? p->world * l.local : l.local;
    l.worldPosition = p ? p->world.Apply(l.localPivot) : l.localPivot;
    const Vec2 mn = l.rectMin;
    const Vec2 mx = mn + l.size;
    l.corners = {l.world.Apply(mn), l.world.Apply({mn.x, mx.y}), l.world.Apply(mx),
                 l.world.Apply({mx.x, mn.y})};
    l.worldZRotation = m_zRotation + (p ? p->worldZRotation : 0.f);
    l.lossyScale = p ? Vec3{p->lossyScale.x * m_localScale.x, p->lossyScale.y * m_localScale.y,
                            p->lossyScale.z * m_localScale.z}
                     : m_localScale;
    m_stale = false;
}

void NodeRect::InvalidateTree() {
    m_stale = true;
    if (!m_node) return;
    for (const auto& child : m_node->Children())
        // Null only while the node's own destructor clears its children.
        if (child) child->Rect().Invalidate();
}

void NodeRect::SetSize(Vec2 size) {
    const Layout& l = Cached();
    SetSizeDelta(size - (l.a1 - l.a0));
}

Vec2 NodeRect::OffsetMin() const {
    return m_anchoredPosition - Vec2::Scale(m_sizeDelta, m_pivot);
}

Vec2 NodeRect::OffsetMax() const {
    return m_anchoredPosition + Vec2::Scale(m_sizeDelta, Vec2{1.f, 1.f} - m_pivot);
}

// Moves the lower-left corner while the upper-right stays: with pivot 0.5, raising the offset by
// 10 takes 10 off the size delta and shifts the position by 5.
void NodeRect::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    SetSizeDelta(m_sizeDelta - offset);
    SetAnchoredPosition(m_anchoredPosition + Vec2::Scale(offset, Vec2{1.f, 1.f} - m_pivot));
}

void NodeRect::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    SetSizeDelta(m_sizeDelta + offset);
    SetAnchoredPosition(m_anchoredPosition + Vec2::Scale(offset, m_pivot));
}

void NodeRect::SetWorldPosition(Vec2 world) {
    const NodeRect* parent = ParentRect();
    const Vec2 local = parent ? parent->WorldTransform().Inverse().Apply(world) : world;
    // Local pivot and anchored position differ only by an anchor term, so adding the gap in parent
    // space lands the pivot on the target.
    SetAnchoredPosition(m_anchoredPosition + (local - LocalPivotPoint()));
}

void NodeRect::SetWorldZRotation(float deg) {
    const NodeRect* parent = ParentRect();
    SetZRotation(deg - (parent ? parent->WorldZRotation() : 0.f));
}

void NodeRect::SetWorldPlacement(const WorldPlacement& w) {
    const NodeRect* parent = ParentRect();
    const float prot = parent ? parent->WorldZRotation() : 0.f;
    const Vec3 ps = parent ? parent->LossyScale() : Vec3{1.f, 1.f, 1.f};
    // A zero parent scale cannot be undone; the local scale then keeps the world value.
    auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
    SetZRotation(w.rotation - prot);
    SetLocalScale({safeDiv(w.scale.x, ps.x), safeDiv(w.scale.y, ps.y), safeDiv(w.scale.z, ps.z)});
    SetWorldPosition(w.position);
}

void NodeRect::CopyFrom(const NodeRect& o) {
    m_anchorMin = o.m_anchorMin;
    m_anchorMax = o.m_anchorMax;
    m_pivot = o.m_pivot;
    m_sizeDelta = o.m_sizeDelta;
    m_localScale = o.m_localScale;
    m_zRotation = o.m_zRotation;
    // The direct writes above bypass Assign, so the cache is marked stale by hand; the position
    // uses its setter so that this rectangle's own watcher hears of a change.
    Invalidate();
    SetAnchoredPosition(o.m_anchoredPosition);
}

}  // namespace platform
