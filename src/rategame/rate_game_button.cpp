/*
 * Passes clicks on a prompt button to the manager by name. Start() finds the manager and listens
 * on the node's pointer trigger, adding one if needed; OnDestroy() stops listening.
 */
#include "rategame/rate_game_button.h"

#include "mirovan/core/find_system.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "rategame/rate_game_manager.h"

namespace RateGameSystem {

void RateGameButton::Start() {
    m_manager = Mirovan::Core::FindSystem<RateGameManager>();
    auto* trigger = Node()->GetComponent<platform::PointerTrigger>();
    if (!trigger) trigger = Node()->AddComponent<platform::PointerTrigger>();
    trigger->AddListener(platform::PointerEventKind::PointerClick, this,
                         [this](const platform::PointerInfo&) {
                             if (m_manager) m_manager->OnButtonPress(m_buttonName);
                         });
}

void RateGameButton::OnDestroy() {
    // The listener captures this, so it must not stay on a trigger that outlives the button.
    if (auto* trigger = Node()->GetComponent<platform::PointerTrigger>()) trigger->RemoveListeners(this);
}

}  // namespace RateGameSystem
