// The scene's returns: every frame, a destroyed object that has a respawnable is reset (all of its
// components), grows back, and is then reported to the other component controllers. Created and owned
// by the game controller; it only refers to the components.
#pragma once

#include <memory>

#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/destroyable/kvo_respawnable.h"

namespace Mirovan::Kivo {

class KvoGameController;

class KvoDestructionController : public IComponentController {
public:
    explicit KvoDestructionController(IGameController& gameController) : m_gameController(&gameController) {}

    void RetainComponent(IComponent* comp) override;
    void UpdateController(float dt) override;
    void ForgetComponent(IComponent* comp) override;

    const Generic::OrderedSet<IRespawnable*>& Destroyables() const { return m_destroyables; }

private:
    Generic::OrderedSet<IRespawnable*> m_destroyables;
    IGameController* m_gameController;
};

std::unique_ptr<IComponentController> MakeDestructionController(KvoGameController& controller);

}  // namespace Mirovan::Kivo
