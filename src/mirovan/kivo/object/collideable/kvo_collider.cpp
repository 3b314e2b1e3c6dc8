/*
 * Keeps an object's collision areas in m_colliders and decides which overlaps count. InitComponent
 * extends the list with the nodes that MakeRuntimeArea creates, and ProvideData later searches it
 * for the area a loading child was saved in, so runtime areas are found only after set-up.
 * ShouldCollide does not read the list: it tests the overlap handed to it against
 * m_collisionTriggers and sends the event of the trigger that fits.
 */
#include "mirovan/kivo/object/collideable/kvo_collider.h"

#include "mirovan/generics/string_ext.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/core/save_object_data.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

namespace {

// Names the component in log messages, falling back from the owner's id to the node's name and
// then to a question mark, so an error can be reported before either is set.
std::string OwnerName(const KvoCollider& c) {
    if (c.Owner()) return c.Owner()->ObjectId();
    return c.Node() ? c.Node()->Name() : std::string("?");
}

}  // namespace

platform::Vec2 KvoCollider::RuntimeAreaPosition(AnchorType anchor, platform::Vec2 referenceSize,
                                                platform::Vec2 areaSize) {
    // Top and Bottom line up the matching edges of area and reference. With a reference 100 high
    // and an area 40 high, Top gives 50 - 20 = 30 and Bottom 20 - 50 = -30. An area 140 high gives
    // -20 for Top, its upper edge still level with the reference's.
    switch (anchor) {
        case AnchorType::Top:
            return {0.f, referenceSize.y / 2.f - areaSize.y / 2.f};
        case AnchorType::Bottom:
            return {0.f, areaSize.y / 2.f - referenceSize.y / 2.f};
        case AnchorType::Center:
        default:
            return {0.f, 0.f};
    }
}

void KvoCollider::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentActive::InitComponent(sceneStarter, gameController);
    // Runtime areas are made before the check below, so that it covers them along with the
    // configured ones.
    if (m_hasRuntimeCollider)
        for (const RuntimeColliderData& runtime : m_runtimeColliders) MakeRuntimeArea(runtime);
    for (const ColliderData& area : m_colliders)
        if (!area.m_area.Get())
            platform::Log::Error("collider of " + OwnerName(*this) + ": area " + area.m_id +
                                 " has no node and never collides");
    m_rootNodeRect = Node() ? &Node()->Rect() : nullptr;
}

void KvoCollider::MakeRuntimeArea(const RuntimeColliderData& runtime) {
    platform::SceneNode* parent = runtime.m_parent.Get();
    platform::SceneNode* reference = runtime.m_reference.Get();
    if (!parent || !reference || runtime.m_id.empty()) {
        platform::Log::Error("collider of " + OwnerName(*this) + ": runtime area " + runtime.m_id +
                             " needs an id, a reference and a parent node; not made");
        return;
    }
    // An area made by an earlier set-up of this component, or copied along with a set-up object, is
    // used again: making another would leave two areas of one id.
    platform::SceneNode* area = nullptr;
    for (const ColliderData& made : m_colliders) {
        platform::SceneNode* node = made.m_area.Get();
        // Id, parent and name must all agree, so a configured area that merely shares the id under
        // another parent is not taken over and resized.
        if (node && made.m_id == runtime.m_id && node->Parent() == parent && node->Name() == runtime.m_id)
            area = node;
    }
    const bool isNew = area == nullptr;
    if (isNew) area = parent->CreateChild(runtime.m_id);
    const platform::Vec2 r = NodeRectExtensions::Size(reference);
    // The multiplier works per axis: a 200 by 100 reference with 0.5 and 1.2 gives an area of 100
    // by 120.
    const platform::Vec2 n{r.x * runtime.m_sizeMultiplier.x, r.y * runtime.m_sizeMultiplier.y};
    // Size and position are set on a reused area too, so a new set-up follows a reference whose
    // size has changed.
    NodeRectExtensions::SetSize(area, n);
    NodeRectExtensions::SetPos(area, RuntimeAreaPosition(runtime.m_anchor, r, n));
    // A reused area was found through its entry in m_colliders, so adding it again would list it
    // twice.
    if (!isNew) return;
    ColliderData data;
    data.m_id = runtime.m_id;
    data.m_area.Set(area);
    data.m_area.path = area->Path();
    m_colliders.push_back(std::move(data));
}

bool KvoCollider::ShouldCollide(const OnCollideData& collideData) {
    // Triggers are tried in array order and the first whose two ids both match ends the search, so
    // a broad trigger placed early hides the narrower ones after it.
    for (const CollisionData& trigger : m_collisionTriggers) {
        if (!StringExt::Matches(collideData.m_colliderData.m_id, trigger.m_colliderId,
                                trigger.m_comparisonCollider))
            continue;
        if (!StringExt::Matches(collideData.m_otherColliderData.m_id, trigger.m_otherColliderId,
                                trigger.m_comparisonOther))
            continue;
        const CollisionSenderEv ev(trigger.m_senderEv, collideData);
        // The side that does not hold this trigger hears the event first, as its own.
        ICollider* otherSide = collideData.m_collider && collideData.m_collider->Owner() == Owner()
                                   ? collideData.m_otherCollider
                                   : collideData.m_collider;
        if (ev.IsSendable() && otherSide && otherSide->Owner())
            otherSide->Owner()->OnReceiveEvent(ev, EventScope::Internal);
        BroadcastEvent(ev);
        // The overlap counts once a trigger matches, even if its event has no ids and was not
        // handed to the other side.
        return true;
    }
    return false;
}

std::optional<ParentAreaData> KvoCollider::ProvideData(const SaveObjectData& data) {
    if (!Owner()) return std::nullopt;
    std::string parentId;
    // A child saved under another parent gets no answer, even if its area id also exists here.
    if (!data.TryGetString(SaveKeys::Parent, parentId) || !StringExt::IsEqual(parentId, Owner()->ObjectId()))
        return std::nullopt;
    std::string areaId;
    if (!data.TryGetString(SaveKeys::ColliderArea, areaId)) return std::nullopt;
    for (const ColliderData& area : m_colliders) {
        if (!StringExt::IsEqual(area.m_id, areaId)) continue;
        // The first area with the saved id decides: if its node is gone the answer is empty, and
        // later areas of the same id are not tried.
        if (!area.m_area.Get()) return std::nullopt;
        return ParentAreaData{area.m_area.Get()};
    }
    return std::nullopt;
}

}  // namespace Mirovan::Kivo
