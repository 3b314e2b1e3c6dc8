/*
 * Polls the node's child count every frame and takes a change in it as the sole trigger for a new
 * layout, so reordering or moving children does not cause one.
 */
#include "mirovan/kivo/object/allignable/kvo_allignable.h"

#include <vector>

#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

void KvoAllignable::UpdateComponent(float dt) {
    platform::SceneNode* node = Node();
    if (!node) return;
    const auto count = static_cast<int32_t>(node->ChildCount());
    if (count == m_childCount) {
        if (m_arranger) m_arranger->Arrange(dt);
        return;
    }
    m_childCount = count;
    // The empty optional then makes later frames with a count of 0 do nothing.
    if (count == 0) {
        m_arranger.reset();
        return;
    }
    std::vector<platform::SceneNode*> children;
    children.reserve(node->ChildCount());
    for (const auto& child : node->Children()) children.push_back(child.get());
    // First advanced in the next frame: this frame nobody moves.
    m_arranger.emplace(std::move(children), m_duration, m_spacing);
}

}  // namespace Mirovan::Kivo
