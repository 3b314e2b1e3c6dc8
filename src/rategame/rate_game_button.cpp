#include "rategame/rate_game_button.h"

#include "mirovan/core/engine.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "rategame/rate_game_manager.h"

namespace RateGameSystem {

void RateGameButton::Start() {
    auto* trigger = Node()->GetComponent<platform::PointerTrigger>();
    if (!trigger) trigger = Node()->AddComponent<platform::PointerTrigger>();
    trigger->AddListener(platform::PointerEventKind::PointerClick, this,
                         [this](const platform::PointerInfo&) {
                             Mirovan::Core::MrvEngine* engine = Mirovan::Core::MrvEngine::Instance();
                             if (auto* manager = engine ? engine->GetSystem<RateGameManager>() : nullptr)
                                 manager->OnButtonPress(m_buttonName);
                         });
}

void RateGameButton::OnDestroy() {
    if (auto* trigger = Node()->GetComponent<platform::PointerTrigger>()) trigger->RemoveListeners(this);
}

}  // namespace RateGameSystem
