/*
 * Turns a dropped object into a collision task and follows it frame by frame until it hits.
 * ProcessInteraction gathers the object's active colliders and the candidates in the same column;
 * UpdateController has each pending task compare collider areas and reports a hit to the game
 * controller. While that walk runs, finished tasks are only marked done, and they are erased after
 * it, so calls that come back into this class cannot shift the entries being walked.
 * ForgetComponent and ForgetObject drop what is leaving the scene.
 */
#include "mirovan/kivo/controllers/collision_controller.h"

#include <algorithm>
#include <cmath>

#include "mirovan/generics/string_ext.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/rect_ext.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

namespace {

PosRect RootRectOf(const KvoObject* obj) {
    return NodeRectExtensions::RectAgainstRoot(obj->RootTransform()->Node());
}

}  // namespace

// Only a direct parent link counts, in either direction; two objects on the same parent are not
// sticking to each other.
bool KvoCollisionController::IsSticking(const KvoObject* a, const KvoObject* b) {
    return a->Parent() == b || b->Parent() == a;
}

// Returns the dropped object's collider from the first pair of areas that overlaps and is
// accepted, so the order of the targets and candidates decides between several possible hits. Null
// leaves the task pending, and the same pairs are tried again next frame with the nodes' current
// positions.
ICollider* CollisionTask::CheckCollision() {
    for (ICollider* target : m_targets) {
        KvoObject* targetOwner = target->Owner();
        // A busy object (dragged again, gliding) is left alone until a later frame.
        if (!targetOwner || targetOwner->IsInAction) continue;
        const std::vector<ColliderData>& mine = target->Colliders();
        for (ICollider* candidate : m_checkedColliders) {
            KvoObject* candidateOwner = candidate->Owner();
            if (!candidateOwner) continue;
            const std::vector<ColliderData>& theirs = candidate->Colliders();
            for (const ColliderData& myArea : mine) {
                platform::SceneNode* myNode = myArea.m_area.Get();
                if (!myNode) continue;
                const PosRect myRect = NodeRectExtensions::RectAgainstRoot(myNode);
                for (const ColliderData& theirArea : theirs) {
                    // Activity is read at the time of the check, so a candidate switched off since
                    // the drop is passed over, and one switched on since then can be hit.
                    if (!candidate->IsActive()) continue;
                    platform::SceneNode* theirNode = theirArea.m_area.Get();
                    if (!theirNode ||
                        !RectExt::Intersects(myRect, NodeRectExtensions::RectAgainstRoot(theirNode)))
                        continue;
                    if (KvoCollisionController::IsSticking(targetOwner, candidateOwner)) continue;
                    const OnCollideData data{target, myArea, candidate, theirArea};
                    // The dropped object's triggers are asked first; the other's only when those decline.
                    // Either sends its event before answering, so nothing is walked after a hit.
                    if (target->ShouldCollide(data) || candidate->ShouldCollide(data)) return target;
                }
            }
        }
    }
    return nullptr;
}

void KvoCollisionController::RetainComponent(IComponent* comp) {
    if (auto* collider = dynamic_cast<ICollider*>(comp)) m_colliders.Add(collider);
}

// The candidates are chosen once, from the positions at the drop. A collider retained later, or
// moved into the column later, is not tested by this task.
void KvoCollisionController::ProcessInteraction(KvoObject* obj) {
    if (!obj || !obj->RootTransform()) return;
    Generic::OrderedSet<ICollider*> targets;
    for (ICollider* collider : obj->ComponentSystem().GetComponents<ICollider>())
        if (collider->IsActive()) targets.Add(collider);
    // Without an active collider the drop can never collide: no task.
    if (targets.Empty()) return;

    std::vector<ICollider*> candidates;
    for (ICollider* candidate : m_colliders) {
        KvoObject* candidateOwner = candidate->Owner();
        if (!candidateOwner || !candidateOwner->RootTransform()) continue;
        const PosRect candidateRect = RootRectOf(candidateOwner);
        for (ICollider* target : targets) {
            KvoObject* targetOwner = target->Owner();
            // Leaves out the dropped object's own colliders, and those of any other object with an
            // equal id.
            if (!targetOwner || StringExt::IsEqual(candidateOwner->ObjectId(), targetOwner->ObjectId()))
                continue;
            const PosRect targetRect = RootRectOf(targetOwner);
            // Only the horizontal extents decide: anything above or below in the same column counts.
            PosRect column = candidateRect;
            // With equal centres the vertical test passes for any sizes that are not negative,
            // leaving only x to decide. A target at x 0, 100 wide, and a candidate at x 80, 80
            // wide, share a column because 0 + 50 >= 80 - 40.
            column.y = targetRect.y;
            if (!RectExt::Intersects(targetRect, column)) continue;
            const float dx = candidateRect.x - targetRect.x;
            const float dy = candidateRect.y - targetRect.y;
            // Near candidates go to the front and so are tested before the far ones, the last one
            // found first: near A, far B, near C ends as C, A, B.
            if (std::sqrt(dx * dx + dy * dy) < kNearDistance)
                candidates.insert(candidates.begin(), candidate);
            else
                candidates.push_back(candidate);
        }
    }
    m_collisionTasks.push_back(
        {std::make_unique<CollisionTask>(obj, std::move(targets), std::move(candidates))});
}

void KvoCollisionController::OnProcessedComponent(IComponent* comp) {
    KvoObject* owner = comp ? comp->Owner() : nullptr;
    if (!owner) return;
    // Matches by id, not by pointer, and ends every task of that object, however many drops it has
    // waiting.
    for (Entry& entry : m_collisionTasks)
        if (entry.task->Owner()->ObjectId() == owner->ObjectId()) entry.done = true;
    if (!m_checking) std::erase_if(m_collisionTasks, [](const Entry& e) { return e.done; });
}

void KvoCollisionController::UpdateController(float) {
    m_checking = true;
    // Tasks recorded while this walk runs are first checked next frame.
    const size_t count = m_collisionTasks.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_collisionTasks[i].done) continue;
        // The entry is reached by index and the task by its own pointer, because a task recorded
        // during the check may make the vector reallocate; the task itself stays where it is on
        // the heap.
        CollisionTask* task = m_collisionTasks[i].task.get();
        ICollider* hit = task->CheckCollision();
        if (!hit) continue;
        // Marked before the controller is told, so anything it calls here already sees this task
        // as finished.
        m_collisionTasks[i].done = true;
        m_gameController.OnComponentProcessed(this, hit);
    }
    m_checking = false;
    std::erase_if(m_collisionTasks, [](const Entry& e) { return e.done; });
}

// Nodes are destroyed at the end of a frame, never while the tasks are walked, so the lists can shrink.
void KvoCollisionController::ForgetComponent(IComponent* comp) {
    auto* collider = dynamic_cast<ICollider*>(comp);
    if (!collider) return;
    m_colliders.Remove(collider);
    for (Entry& entry : m_collisionTasks) {
        // A candidate is listed once for each target whose column it shares; this removes every
        // copy.
        std::erase(entry.task->m_checkedColliders, collider);
        entry.task->m_targets.Remove(collider);
        // With no targets left the task could never hit and would stay pending for good.
        if (entry.task->m_targets.Empty()) entry.done = true;
    }
    if (!m_checking) std::erase_if(m_collisionTasks, [](const Entry& e) { return e.done; });
}

// Compares pointers, unlike OnProcessedComponent: only this object is leaving, and another with
// the same id keeps its tasks.
void KvoCollisionController::ForgetObject(KvoObject* obj) {
    for (Entry& entry : m_collisionTasks)
        if (entry.task->Owner() == obj) entry.done = true;
    if (!m_checking) std::erase_if(m_collisionTasks, [](const Entry& e) { return e.done; });
}

// Done entries can still be in the list while the walk runs, so its size alone would count too
// many.
size_t KvoCollisionController::PendingTaskCount() const {
    return static_cast<size_t>(std::count_if(m_collisionTasks.begin(), m_collisionTasks.end(),
                                             [](const Entry& e) { return !e.done; }));
}

std::vector<const CollisionTask*> KvoCollisionController::PendingTasks() const {
    std::vector<const CollisionTask*> out;
    for (const Entry& e : m_collisionTasks)
        if (!e.done) out.push_back(e.task.get());
    return out;
}

std::unique_ptr<IComponentController> MakeCollisionController(KvoGameController& controller) {
    return std::make_unique<KvoCollisionController>(controller);
}

}  // namespace Mirovan::Kivo
