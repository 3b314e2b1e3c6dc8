#include "mirovan/kivo/controllers/ground_controller.h"

#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/gestures/kvo_draggable.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "mirovan/kivo/object/groundable/play_bounds.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace Mirovan::Kivo {

namespace {

IGravityable* FirstGravityable(KvoObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<IGravityable>() : nullptr;
}

}  // namespace

void KvoGroundController::RetainComponent(IComponent* comp) {
    if (auto* ground = dynamic_cast<IGroundable*>(comp)) m_groundables.Add(ground);
}

void KvoGroundController::ProcessInteraction(KvoObject* obj) {
    IGravityable* gravityable = FirstGravityable(obj);
    if (!gravityable) {
        // Nothing will carry it back in later: it stops at the edge of what can be seen.
        if (platform::SceneNode* node = NodeOf(obj); node && IsFreeStanding(*obj))
            PlayBounds::JumpInside(node, Bounds(node));
        return;
    }
    // Caught again after it had landed: the old landing (and a bounce towards its height) no longer
    // applies, so the fall starts afresh. Caught in mid-fall, it keeps its speed.
    if (gravityable->BeganLanded()) gravityable->SetShouldFall(false);
    gravityable->SetShouldFall(true);
    obj->IsInAction = true;
    m_gravityables.Add(gravityable);
}

void KvoGroundController::OnProcessedComponent(IComponent* comp) {
    IGravityable* gravityable = FirstGravityable(comp ? comp->Owner() : nullptr);
    if (!gravityable) return;
    gravityable->SetShouldFall(false);
    m_gravityables.Remove(gravityable);
}

void KvoGroundController::ForgetComponent(IComponent* comp) {
    if (auto* ground = dynamic_cast<IGroundable*>(comp)) m_groundables.Remove(ground);
    if (auto* gravityable = dynamic_cast<IGravityable*>(comp)) m_gravityables.Remove(gravityable);
}

IGroundable* KvoGroundController::FindGround(const IGravityable& gravityable) const {
    for (IGroundable* ground : m_groundables) {
        if (ground->Owner() == gravityable.Owner()) continue;
        if (ground->IsGrounded(gravityable)) return ground;
    }
    return nullptr;
}

void KvoGroundController::OnStartGame() {
    if (platform::World* world = m_controller->Node()->GetWorld()) {
        m_screenWidth = world->ScreenWidth();
        m_screenHeight = world->ScreenHeight();
    }
}

PosRect KvoGroundController::Bounds(platform::SceneNode* node) const {
    return PlayBounds::Of(node, m_controller->PlayArea());
}

bool KvoGroundController::IsFreeStanding(const KvoObject& obj) {
    if (obj.Parent()) return false;
    for (platform::SceneNode* p = obj.Node() ? obj.Node()->Parent() : nullptr; p; p = p->Parent())
        if (p->GetComponent<KvoScrollable>()) return false;
    return true;
}

void KvoGroundController::KeepObjectsInside() {
    bool moved = false;
    for (const auto& [id, obj] : m_controller->Objects()) {
        platform::SceneNode* node = NodeOf(obj);
        // What the child cannot move (floors, shelves, baskets) stays where the scene put it; a busy object
        // goes where its finger or glide takes it, and a hidden one is nowhere to be seen.
        if (!node || !node->ActiveInHierarchy() || obj->IsInAction || obj->IsDestroyed) continue;
        if (!obj->ComponentSystem().GetComponent<KvoDraggable>() || !IsFreeStanding(*obj)) continue;
        // A falling object lands and settles against the new bounds by itself.
        if (IGravityable* gravityable = FirstGravityable(obj); gravityable && gravityable->ShouldFall())
            continue;
        moved = PlayBounds::JumpInside(node, Bounds(node)) || moved;
    }
    if (moved) m_controller->NotePlayChanged();
}

void KvoGroundController::UpdateController(float dt) {
    if (platform::World* world = m_controller->Node()->GetWorld();
        world && (world->ScreenWidth() != m_screenWidth || world->ScreenHeight() != m_screenHeight)) {
        m_screenWidth = world->ScreenWidth();
        m_screenHeight = world->ScreenHeight();
        KeepObjectsInside();
    }
    // A report below reaches the other controllers only, but they may react: walk a copy.
    const std::vector<IGravityable*> gravityables = m_gravityables.Items();
    for (IGravityable* gravityable : gravityables) {
        if (!gravityable->ShouldFall()) continue;
        KvoObject* owner = gravityable->Owner();
        // A busy object (held by a finger, gliding, being swallowed) is left alone until it is free.
        if (!owner || owner->IsInAction) continue;
        platform::SceneNode* node = gravityable->GroundedArea();
        const PosRect bounds = Bounds(node);
        gravityable->SetPlayBounds(bounds);
        if (!gravityable->BeganLanded()) {
            gravityable->OnFalling(dt);
            // Below everything that can be seen no ground can catch it: the lower edge of the bounds does.
            IGroundable* ground = FindGround(*gravityable);
            if (ground || (node && PlayBounds::IsWhollyBelow(node, bounds))) {
                gravityable->SetBeganLanded(true);
                if (ground) ground->OnLanded(*gravityable);
            }
            // Settling starts in the next frame.
            continue;
        }
        if (!gravityable->HasGrounded(dt)) continue;
        gravityable->SetShouldFall(false);
        owner->IsInAction = false;
        m_controller->OnComponentProcessed(this, gravityable);
    }
}

std::unique_ptr<IComponentController> MakeGroundController(KvoGameController& controller) {
    return std::make_unique<KvoGroundController>(controller);
}

}  // namespace Mirovan::Kivo
