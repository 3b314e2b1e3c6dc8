// The scene's gravity: starts the fall of a dropped object that can fall, moves falling objects every
// frame, lands them on the scene's grounds, lets them settle and then reports them to the other
// component controllers. It also keeps free-standing objects where the child can see them: inside the
// screen's part of the scene's play area after a drop, a fall and a change of the screen size. Created
// and owned by the game controller; it only refers to the components.
#pragma once

#include <memory>

#include "mirovan/generics/ordered_set.h"
#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"
#include "mirovan/kivo/object/groundable/gravity_interfaces.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class KvoGameController;

class KvoGroundController : public IComponentController {
public:
    explicit KvoGroundController(KvoGameController& controller) : m_controller(&controller) {}

    // The drop of obj: its first gravityable starts (or goes on) falling.
    void ProcessInteraction(KvoObject* obj) override;
    void RetainComponent(IComponent* comp) override;
    // Another controller settled comp's object: its fall stops where it is.
    void OnProcessedComponent(IComponent* comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void ForgetComponent(IComponent* comp) override;

    const Generic::OrderedSet<IGroundable*>& Groundables() const { return m_groundables; }
    // Gravityables that have been dropped, in order of first drop.
    const Generic::OrderedSet<IGravityable*>& Gravityables() const { return m_gravityables; }

    // The rectangle, in root space, that objects of the node's canvas are kept inside: the screen
    // intersected with the game controller's play area.
    PosRect Bounds(platform::SceneNode* node) const;
    // Not held by a parent object and not a strip's content (which leaves the screen on purpose).
    static bool IsFreeStanding(const KvoObject& obj);

private:
    // After a change of the screen size: every free-standing object the child can move that is now
    // outside jumps back in (without a fall); a change is noted so that it is saved.
    void KeepObjectsInside();

    // The first ground, in set order, that the gravityable touches; grounds of its own object never count.
    IGroundable* FindGround(const IGravityable& gravityable) const;

    Generic::OrderedSet<IGroundable*> m_groundables;
    Generic::OrderedSet<IGravityable*> m_gravityables;
    KvoGameController* m_controller;
    // The screen size that the objects were last kept inside.
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

std::unique_ptr<IComponentController> MakeGroundController(KvoGameController& controller);

}  // namespace Mirovan::Kivo
