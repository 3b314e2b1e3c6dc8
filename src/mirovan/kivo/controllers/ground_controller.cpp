#include "mirovan/kivo/controllers/ground_controller.h"

#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"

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
    if (!gravityable) return;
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

void KvoGroundController::UpdateController(float dt) {
    // A report below reaches the other controllers only, but they may react: walk a copy.
    const std::vector<IGravityable*> gravityables = m_gravityables.Items();
    for (IGravityable* gravityable : gravityables) {
        if (!gravityable->ShouldFall()) continue;
        KvoObject* owner = gravityable->Owner();
        // A busy object (held by a finger, gliding, being swallowed) is left alone until it is free.
        if (!owner || owner->IsInAction) continue;
        if (!gravityable->BeganLanded()) {
            gravityable->OnFalling(dt);
            if (FindGround(*gravityable)) gravityable->SetBeganLanded(true);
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
