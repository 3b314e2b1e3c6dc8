/*
 * Works out every child's resting place once, at construction, and gives it to one CAllignable per
 * child; Arrange then only advances those glides. Sizes are read at that moment too, so a child
 * resized later keeps its old place until another layout is made.
 */
#include "mirovan/kivo/object/allignable/arrangers.h"

#include <algorithm>

#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

using platform::SceneNode;
using platform::Vec2;

CAlligner::CAlligner(std::vector<SceneNode*> children, float duration, float spacing) {
    // Not stable: children standing at the same x end in no fixed order.
    std::sort(children.begin(), children.end(),
              [](SceneNode* a, SceneNode* b) { return NodeRectExtensions::X(a) < NodeRectExtensions::X(b); });
    // The empty case stands apart because size() is unsigned: 0 - 1 would wrap to a huge count.
    float totalWidth = children.empty() ? 0.f : spacing * static_cast<float>(children.size() - 1);
    for (SceneNode* child : children) totalWidth += NodeRectExtensions::Width(child);
    // Widths 100 and 50 with spacing 10 total 160: left starts at -80, the first centre is -30,
    // left moves on to 30 and the second centre is 55.
    float left = -totalWidth / 2.f;
    m_units.reserve(children.size());
    for (SceneNode* child : children) {
        const float width = NodeRectExtensions::Width(child);
        m_units.emplace_back(child, Vec2{left + width / 2.f, NodeRectExtensions::Height(child) / 2.f},
                             duration);
        left += width + spacing;
    }
}

void CAlligner::Arrange(float dt) {
    for (CAllignable& unit : m_units) unit.Arrange(dt);
}

CStacker::CStacker(const std::vector<SceneNode*>& children, Vec2 startPos, UI::SwipeAxis axis,
                   int32_t direction, float spacing, float duration) {
    const bool vertical = axis == UI::SwipeAxis::Vertical;
    Vec2 pos = startPos;
    m_units.reserve(children.size());
    for (SceneNode* child : children) {
        m_units.emplace_back(child, pos, duration);
        // Size 40 with spacing 5 steps by 45 in direction 1, but by -35 in direction -1.
        const float size = vertical ? NodeRectExtensions::Height(child) : NodeRectExtensions::Width(child);
        // The spacing is not turned with the direction: against a falling pile it narrows the steps.
        const float step = size * static_cast<float>(direction) + spacing;
        (vertical ? pos.y : pos.x) += step;
    }
}

void CStacker::Arrange(float dt) {
    for (CAllignable& unit : m_units) unit.Arrange(dt);
}

}  // namespace Mirovan::Kivo
