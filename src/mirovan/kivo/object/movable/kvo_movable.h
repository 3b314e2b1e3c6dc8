// Carries each child of its node from point to point along a set path (cars on a road, clouds across the
// sky, things on a conveyor belt), every leg taking equal time, and can start over at the end. The children
// belong to the scene; a unit holds its child by a weak handle.
#pragma once

#include <vector>

#include "mirovan/generics/waypoint.h"
#include "mirovan/kivo/object/core/kvo_component.h"
#include "platform/base/math.h"
#include "platform/scene/node_handle.h"

namespace platform {
class AmbientRest;
class SceneNode;
}  // namespace platform

namespace Mirovan::Kivo {

class MovableUnit {
public:
    // The path is entered at the point nearest to where the child stands now.
    MovableUnit(platform::SceneNode* node, const std::vector<platform::Vec2>& points, float speed,
                bool shouldLoop);

    // Forwards along the path; at its end either starts again (the child jumps to the first point in
    // the next move) or stays where it stopped. A looping path given its scene's rest waits at its end
    // while the scene rests.
    void Move(float dt, const platform::AmbientRest* rest = nullptr);
    // At the end of a looping path, waiting for the rest to end.
    bool IsResting() const { return m_resting; }

    platform::SceneNode* Node() const { return m_nodeRect.Get(); }
    const CPathwayable& Pathway() const { return m_pathway; }

private:
    platform::NodeHandle m_nodeRect;
    CPathwayable m_pathway;
    bool m_shouldLoop = false;
    bool m_resting = false;
};

class KvoMovable : public KvoComponentBase, public IUpdateableComponent {
public:
    // The path in the container's space: at least two points.
    std::vector<platform::Vec2> m_points;
    // Segments per second.
    float m_speed = 0.3f;
    bool m_shouldLoop = false;

    template <class V>
    void Fields(V& f) {
        f("m_points", m_points);
        f("m_speed", m_speed);
        f("m_shouldLoop", m_shouldLoop);
    }

    void InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) override;
    // A change in the number of children rebuilds every unit and moves nobody in that frame. Looping
    // paths that began with no finger about (before the scene's first touch, or while it rested) are
    // ambient: they rest with the scene, also for children brought in later.
    void UpdateComponent(float dt) override;

    const std::vector<MovableUnit>& Children() const { return m_children; }

private:
    std::vector<MovableUnit> m_children;
    int m_childCount = 0;
    bool m_begun = false;
    const platform::AmbientRest* m_rest = nullptr;
};

}  // namespace Mirovan::Kivo
