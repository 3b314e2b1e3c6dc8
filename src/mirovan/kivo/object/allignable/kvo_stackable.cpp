#include "mirovan/kivo/object/allignable/kvo_stackable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "platform/log.h"
#include "platform/scene_node.h"

namespace Mirovan::Kivo {

void KvoStackable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    if (m_axis != UI::SwipeAxis::Horizontal && m_axis != UI::SwipeAxis::Vertical) {
        platform::Log::Error("stackable " + SceneNodeExt::PathOf(*this) + ": m_axis " +
                             std::to_string(static_cast<int>(m_axis)) +
                             " is neither 0 (horizontal) nor 1 (vertical), it piles along x");
        m_axis = UI::SwipeAxis::Horizontal;
    }
}

void KvoStackable::PutInPlaceOrder(std::vector<platform::SceneNode*>& children) const {
    // A visit's saved objects come back into the pile in the scene's order, not the order they were piled
    // in; their saved places still tell it. Children standing level keep their sibling order.
    const bool vertical = m_axis == UI::SwipeAxis::Vertical;
    const float sign = m_direction < 0 ? -1.f : 1.f;
    std::stable_sort(children.begin(), children.end(), [&](platform::SceneNode* a, platform::SceneNode* b) {
        const float pa = vertical ? NodeRectExtensions::Y(a) : NodeRectExtensions::X(a);
        const float pb = vertical ? NodeRectExtensions::Y(b) : NodeRectExtensions::X(b);
        return pa * sign < pb * sign;
    });
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

void KvoStackable::UpdateComponent(float dt) {
    platform::SceneNode* node = Node();
    if (!node) return;
    const auto count = static_cast<int32_t>(node->ChildCount());
    if (count == m_childCount) {
        if (m_stacker) m_stacker->Arrange(dt);
        return;
    }
    m_childCount = count;
    if (count == 0) {
        m_stacker.reset();
        return;
    }
    std::vector<platform::SceneNode*> children;
    children.reserve(node->ChildCount());
    for (const auto& child : node->Children()) children.push_back(child.get());
    if (!m_laidOut) PutInPlaceOrder(children);
    m_laidOut = true;
    // First advanced in the next frame: this frame nobody moves.
    m_stacker.emplace(children, m_startPos, m_axis, m_direction, m_spacing, m_duration);
}

}  // namespace Mirovan::Kivo
