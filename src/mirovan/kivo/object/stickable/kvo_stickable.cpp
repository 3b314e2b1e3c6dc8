#include "mirovan/kivo/object/stickable/kvo_stickable.h"

#include <cmath>
#include <limits>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/collideable/collision_data.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/tween/tweens.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

using platform::SceneNode;
using platform::Vec2;

namespace {

// Where the child's area sits inside the child: nothing for the child's own node, the summed positions
// below the child for a descendant.
Vec2 AreaOffsetInChild(SceneNode* childArea, SceneNode* childNode) {
    if (childArea == childNode) return {};
    if (childNode->IsAncestorOf(childArea)) {
        const PosRect r = NodeRectExtensions::RectAgainstOther(childArea, childNode);
        return {r.x, r.y};
    }
    return NodeRectExtensions::Pos(childArea);
}

}  // namespace

KvoStickable::KvoStickable() = default;
KvoStickable::~KvoStickable() = default;

bool KvoStickable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    KvoComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !Owner()) return false;
    for (const StickableEv& entry : m_stickEvs) {
        if (!entry.Matches(ev, scope, false)) continue;
        const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
        if (!collision) {
            platform::Log::Error("stickable of " + Owner()->ObjectId() + ": event " + ev.m_eventId +
                                 " is not a collision event; stick entries listen to collision events only");
            return false;
        }
        const OnCollideData& data = collision->m_data;
        KvoObject* parent = data.m_otherCollider ? data.m_otherCollider->Owner() : nullptr;
        KvoObject* child = data.m_collider ? data.m_collider->Owner() : nullptr;
        SceneNode* parentArea = data.m_otherColliderData.m_area.Get();
        SceneNode* childArea = data.m_colliderData.m_area.Get();
        if (!parent || !child || !child->RootTransform() || !parentArea || !childArea) return false;
        DoStick(entry, parent, parentArea, child, childArea);
        SaveObjectData& saved = Owner()->ObjectData();
        saved.RemovePair(SaveKeys::StickToOther);
        saved.InsertPair(KVData(SaveKeys::ColliderArea, data.m_otherColliderData.m_id));
        return false;
    }
    return false;
}

void KvoStickable::DoStick(const StickableEv& ev, KvoObject* parent, SceneNode* parentArea, KvoObject* child,
                           SceneNode* childArea) {
    if (Owner()) Owner()->IsInAction = true;
    SceneNode* childNode = child->RootTransform()->Node();
    const StickableSenderEv onSticked = ev.m_onStickedEv;
    std::unique_ptr<Tween::CTweenMove> glide;
    if (ev.m_centerToParent) {
        childNode->SetParent(parentArea, true);
        const float duration = std::fabs(ev.m_duration) < std::numeric_limits<float>::denorm_min() * 8.f
                                   ? kDefaultCenterDuration
                                   : ev.m_duration;
        // The child's area comes to rest on the parent area's centre, shifted by the offset.
        const Vec2 to = ev.m_offset - AreaOffsetInChild(childArea, childNode);
        m_glideEnd = to;
        glide = std::make_unique<Tween::CTweenMove>(childNode, to, duration, m_moveEase,
                                                    Tween::TargetType::NodeRect);
        glide->SetCompleteCallback([this, onSticked] { BroadcastEvent(onSticked); });
    } else {
        const Vec2 to = NodeRectExtensions::Pos(childNode) + ev.m_offset;
        // Reparented when the glide ends, keeping its place: where the end lies in the area's space.
        const Vec2 world = childNode->Parent() ? childNode->Parent()->Rect().WorldTransform().Apply(to) : to;
        m_glideEnd = parentArea->Rect().WorldTransform().Inverse().Apply(world);
        glide = std::make_unique<Tween::CTweenMove>(childNode, to, ev.m_duration, m_moveEase,
                                                    Tween::TargetType::NodeRect);
        // The nodes may go before the glide ends: hold them weakly.
        const platform::NodeHandle childHandle = childNode->Handle();
        const platform::NodeHandle areaHandle = parentArea->Handle();
        glide->SetCompleteCallback([this, onSticked, childHandle, areaHandle] {
            if (SceneNode* node = childHandle.Get(); node && areaHandle.Get())
                node->SetParent(areaHandle.Get(), true);
            BroadcastEvent(onSticked);
        });
    }
    glide->Start();
    // A glide still running is replaced: it is no longer advanced and its completion never runs.
    m_tweenMove = std::move(glide);
    if (Owner()) {
        // Saved where the glide ends from now on.
        Owner()->MarkSaveChanged();
        Owner()->WakeFrames();
    }
    child->SetParent(parent);
}

std::optional<SettledPlacement> KvoStickable::SettledPlace() const {
    if (!m_tweenMove || !Owner()) return std::nullopt;
    return SettledPlacement{m_glideEnd, Owner()->Parent()};
}

void KvoStickable::UpdateComponent(float dt) {
    if (HasNoObject("updated") || !m_tweenMove) return;
    // Held apart while it runs: its completion step may start a new stick, which then owns the glide.
    std::unique_ptr<Tween::CTweenMove> running = std::move(m_tweenMove);
    const bool more = running->UpdateTween(dt);
    if (m_tweenMove) return;
    if (more) {
        m_tweenMove = std::move(running);
        return;
    }
    Owner()->MarkSaveChanged();
    Owner()->IsInAction = false;
}

}  // namespace Mirovan::Kivo
