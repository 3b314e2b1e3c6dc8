#include "mirovan/kivo/object/allignable/kvo_stackable.h"

#include <string>
#include <vector>

#include "mirovan/helpers/scene_node_ext.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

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
    // First advanced in the next frame: this frame nobody moves.
    m_stacker.emplace(children, m_startPos, m_axis, m_direction, m_spacing, m_duration);
}

}  // namespace Mirovan::Kivo
