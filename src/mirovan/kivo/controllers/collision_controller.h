// The scene's collision controller: every drop becomes a pending collision task whose candidates are
// the colliders of other objects in the same column (near ones first); pending tasks are checked once
// per frame, and the first overlap a trigger accepts fires and settles the drop. The controller belongs
// to the game controller and refers to colliders and objects of the same scene.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mirovan/generics/ordered_set.h"
#include "mirovan/kivo/object/collideable/collision_data.h"
#include "mirovan/kivo/object/core/game_controller_interface.h"

namespace Mirovan::Kivo {

class KvoGameController;

// One drop waiting for its collision.
class CollisionTask {
public:
    CollisionTask(KvoObject* owner, Generic::OrderedSet<ICollider*> targets,
                  std::vector<ICollider*> candidates)
        : m_checkedColliders(std::move(candidates)), m_targets(std::move(targets)), m_owner(owner) {}

    // Walks targets, candidates (near first), own areas, then the other's areas; answers the target
    // whose overlap a trigger accepted, or none.
    ICollider* CheckCollision();

    KvoObject* Owner() const { return m_owner; }

    // Candidate colliders of other objects; one may appear once per target that found it.
    std::vector<ICollider*> m_checkedColliders;
    // The dropped object's colliders that were active at the drop.
    Generic::OrderedSet<ICollider*> m_targets;

private:
    KvoObject* m_owner;
};

class KvoCollisionController : public IComponentController {
public:
    // Within this distance (centre to centre, design units) a candidate goes to the front of the list.
    static constexpr float kNearDistance = 100.f;

    explicit KvoCollisionController(IGameController& gameController) : m_gameController(gameController) {}

    // Records a task for the dropped object; it is first checked in the next update.
    void ProcessInteraction(KvoObject* obj) override;
    void RetainComponent(IComponent* comp) override;
    // Another controller settled comp's object: its pending tasks end.
    void OnProcessedComponent(IComponent* comp) override;
    void UpdateController(float dt) override;
    // Its collider leaves the candidates and the targets of every task.
    void ForgetComponent(IComponent* comp) override;
    // Its tasks end.
    void ForgetObject(KvoObject* obj) override;

    // Whether the two objects are stuck together: either is the other's parent object.
    static bool IsSticking(const KvoObject* a, const KvoObject* b);

    const Generic::OrderedSet<ICollider*>& Colliders() const { return m_colliders; }
    size_t PendingTaskCount() const;
    // The pending tasks in the order they were added.
    std::vector<const CollisionTask*> PendingTasks() const;

private:
    struct Entry {
        std::unique_ptr<CollisionTask> task;
        bool done = false;
    };

    Generic::OrderedSet<ICollider*> m_colliders;
    std::vector<Entry> m_collisionTasks;
    IGameController& m_gameController;
    // Set while the pending tasks are walked: removals then only mark, so the walk stays valid.
    bool m_checking = false;
};

std::unique_ptr<IComponentController> MakeCollisionController(KvoGameController& controller);

}  // namespace Mirovan::Kivo
