/*
 * Brings destroyed objects back over several frames, with the respawnable's HasRespawned flag as
 * the state kept between them. The first free frame sets the flag and resets the components, later
 * frames call Respawn until it answers false, and that frame clears both flags and reports the
 * return. An object in action waits at whatever stage it has reached.
 */
#include "mirovan/kivo/controllers/destruction_controller.h"

#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"

namespace Mirovan::Kivo {

void KvoDestructionController::RetainComponent(IComponent* comp) {
    if (auto* respawnable = dynamic_cast<IRespawnable*>(comp)) m_destroyables.Add(respawnable);
}

void KvoDestructionController::ForgetComponent(IComponent* comp) {
    if (auto* respawnable = dynamic_cast<IRespawnable*>(comp)) m_destroyables.Remove(respawnable);
}

void KvoDestructionController::UpdateController(float dt) {
    // A copy, so that components retained or forgotten during the calls below do not disturb the
    // walk.
    const std::vector<IRespawnable*> respawnables = m_destroyables.Items();
    for (IRespawnable* respawnable : respawnables) {
        KvoObject* owner = respawnable->Owner();
        if (!owner || !owner->IsDestroyed || owner->IsInAction) continue;
        if (!respawnable->HasRespawned()) {
            respawnable->SetHasRespawned(true);
            // Every component back to its starting state; the growth advances from the next frame on.
            const std::vector<IComponent*> comps = owner->ComponentSystem().Components();
            for (IComponent* comp : comps) comp->Reinit();
            continue;
        }
        if (respawnable->Respawn(dt)) continue;
        respawnable->SetHasRespawned(false);
        // Cleared before the report, so the other controllers already see the object as present.
        owner->IsDestroyed = false;
        owner->MarkSaveChanged();
        m_gameController->OnComponentProcessed(this, respawnable);
    }
}

std::unique_ptr<IComponentController> MakeDestructionController(KvoGameController& controller) {
    return std::make_unique<KvoDestructionController>(controller);
}

}  // namespace Mirovan::Kivo
