#include "platform/node_rect.h"

#include "platform/scene_node.h"

namespace platform {

NodeRect* NodeRect::ParentRect() const {
    SceneNode* p = m_node ? m_node->Parent() : nullptr;
    return p ? &p->Rect() : nullptr;
}

void NodeRect::AnchorCorners(Vec2& a0, Vec2& a1) const {
    const NodeRect* parent = ParentRect();
    if (!parent) {
        // A root has no parent rectangle: its anchors collapse onto the screen origin.
        a0 = a1 = Vec2{};
        return;
    }
    const Vec2 psize = parent->Size();
    const Vec2 pmin = parent->RectMin();
    a0 = pmin + Vec2::Scale(m_anchorMin, psize);
    a1 = pmin + Vec2::Scale(m_anchorMax, psize);
}

Vec2 NodeRect::Size() const {
    Vec2 a0, a1;
    AnchorCorners(a0, a1);
    return (a1 - a0) + m_sizeDelta;
}

void NodeRect::SetSize(Vec2 size) {
    Vec2 a0, a1;
    AnchorCorners(a0, a1);
    m_sizeDelta = size - (a1 - a0);
}

Vec2 NodeRect::OffsetMin() const {
    return m_anchoredPosition - Vec2::Scale(m_sizeDelta, m_pivot);
}

Vec2 NodeRect::OffsetMax() const {
    return m_anchoredPosition + Vec2::Scale(m_sizeDelta, Vec2{1.f, 1.f} - m_pivot);
}

void NodeRect::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += Vec2::Scale(offset, Vec2{1.f, 1.f} - m_pivot);
}

void NodeRect::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += Vec2::Scale(offset, m_pivot);
}

Vec2 NodeRect::LocalPivotPoint() const {
    Vec2 a0, a1;
    AnchorCorners(a0, a1);
    return Vec2::Lerp(a0, a1, m_pivot) + m_anchoredPosition;
}

Vec2 NodeRect::RectMin() const {
    return -Vec2::Scale(m_pivot, Size());
}

Affine2 NodeRect::LocalTransform() const {
    return Affine2::Translate(LocalPivotPoint()) * Affine2::RotateDeg(m_zRotation) *
           Affine2::Scale({m_localScale.x, m_localScale.y});
}

Affine2 NodeRect::WorldTransform() const {
    const NodeRect* parent = ParentRect();
    return parent ? parent->WorldTransform() * LocalTransform() : LocalTransform();
}

Vec2 NodeRect::WorldPosition() const {
    const NodeRect* parent = ParentRect();
    const Vec2 local = LocalPivotPoint();
    return parent ? parent->WorldTransform().Apply(local) : local;
}

void NodeRect::SetWorldPosition(Vec2 world) {
    const NodeRect* parent = ParentRect();
    const Vec2 local = parent ? parent->WorldTransform().Inverse().Apply(world) : world;
    m_anchoredPosition += local - LocalPivotPoint();
}

std::array<Vec2, 4> NodeRect::WorldCorners() const {
    const Affine2 w = WorldTransform();
    const Vec2 mn = RectMin();
    const Vec2 mx = mn + Size();
    return {w.Apply(mn), w.Apply({mn.x, mx.y}), w.Apply(mx), w.Apply({mx.x, mn.y})};
}

float NodeRect::WorldZRotation() const {
    const NodeRect* parent = ParentRect();
    return m_zRotation + (parent ? parent->WorldZRotation() : 0.f);
}

void NodeRect::SetWorldZRotation(float deg) {
    const NodeRect* parent = ParentRect();
    m_zRotation = deg - (parent ? parent->WorldZRotation() : 0.f);
}

Vec3 NodeRect::LossyScale() const {
    const NodeRect* parent = ParentRect();
    if (!parent) return m_localScale;
    const Vec3 p = parent->LossyScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
}

void NodeRect::SetWorldPlacement(const WorldPlacement& w) {
    const NodeRect* parent = ParentRect();
    const float prot = parent ? parent->WorldZRotation() : 0.f;
    const Vec3 ps = parent ? parent->LossyScale() : Vec3{1.f, 1.f, 1.f};
    // A zero parent scale cannot be undone; the local scale then keeps the world value.
    auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
    m_zRotation = w.rotation - prot;
    m_localScale = {safeDiv(w.scale.x, ps.x), safeDiv(w.scale.y, ps.y), safeDiv(w.scale.z, ps.z)};
    SetWorldPosition(w.position);
}

void NodeRect::CopyFrom(const NodeRect& o) {
    m_anchorMin = o.m_anchorMin;
    m_anchorMax = o.m_anchorMax;
    m_pivot = o.m_pivot;
    m_anchoredPosition = o.m_anchoredPosition;
    m_sizeDelta = o.m_sizeDelta;
    m_localScale = o.m_localScale;
    m_zRotation = o.m_zRotation;
}

}  // namespace platform
