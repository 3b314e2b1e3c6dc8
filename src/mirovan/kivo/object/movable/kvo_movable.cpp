#include "mirovan/kivo/object/movable/kvo_movable.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/ambient_rest.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

MovableUnit::MovableUnit(platform::SceneNode* node, const std::vector<platform::Vec2>& points, float speed,
                         bool shouldLoop)
    : m_nodeRect(platform::HandleOf(node)), m_pathway(points, speed), m_shouldLoop(shouldLoop) {
    // Taking the progress from the child's present position lets a rebuild carry on from where the
    // children stand, instead of sending them all back to the first point.
    m_pathway.SetProgress(NodeRectExtensions::Pos(node));
}

void MovableUnit::Move(float dt, const platform::AmbientRest* rest) {
    platform::SceneNode* node = m_nodeRect.Get();
    if (!node) return;
    if (m_pathway.Moving(dt, false)) {
        NodeRectExtensions::SetPos(node, m_pathway.Cur());
        return;
    }
    if (!m_shouldLoop) return;
    // The child stays where the run ended, as it would for the frame before starting over.
    m_resting = rest && rest->Resting();
    if (!m_resting) m_pathway.Reset();
}

void KvoMovable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    if (m_points.size() < 2)
        platform::Log::Error("movable of " + (Owner() ? Owner()->ObjectId() : std::string("?")) +
                             ": a path needs at least two points; its children stay where they are");
}

void KvoMovable::UpdateComponent(float dt) {
    platform::SceneNode* node = Node();
    if (!node) return;
    const int count = static_cast<int>(node->ChildCount());
    if (!m_begun) {
        m_begun = true;
        const platform::World* world = node->GetWorld();
        if (m_shouldLoop && world && world->Ambient().StartsAmbient()) m_rest = &world->Ambient();
    }
    if (count != m_childCount) {
        m_childCount = count;
        m_children.clear();
        for (const auto& child : node->Children())
            m_children.emplace_back(child.get(), m_points, m_speed, m_shouldLoop);
        return;
    }
    for (MovableUnit& unit : m_children) {
        // A child taken away and another brought in within one frame leaves the count as it was: the
        // unit of the one that left no longer moves it.
        platform::SceneNode* child = unit.Node();
        if (child && child->Parent() == node) unit.Move(dt, m_rest);
    }
}

}  // namespace Mirovan::Kivo
