/*
 * Moves one child in a straight line by recomputing its position from the elapsed fraction on each
 * call, so uneven frame times add up no error.
 */
#include "mirovan/kivo/object/allignable/allignable.h"

#include "mirovan/generics/math_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

CAllignable::CAllignable(platform::SceneNode* child, platform::Vec2 end, float duration)
    : m_nodeRect(child->Handle()), m_start(NodeRectExtensions::Pos(child)), m_end(end), m_timer(duration) {}

void CAllignable::Arrange(float dt) {
    m_timer.UpdateTimer(dt);
    platform::SceneNode* child = m_nodeRect.Get();
    if (!child) return;
    // A timer of length 0 answers 1: the child is placed at once.
    const float fraction = MathExtensions::Clamp(m_timer.GetPercentage(), 0.f, 1.f);
    // With start x 10, end x 30 and a quarter of the duration gone, the child stands at 15.
    NodeRectExtensions::SetPos(child, m_start + (m_end - m_start) * fraction);
}

}  // namespace Mirovan::Kivo
