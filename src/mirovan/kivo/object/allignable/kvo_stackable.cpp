#include "mirovan/kivo/object/allignable/kvo_stackable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/helpers/scene_node_ext.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"

namespace Mirovan::Kivo {

void KvoStackable::InitComponent(Core::ISceneStarter* sceneStarter, IGameController* gameController) {
    KvoComponentBase::InitComponent(sceneStarter, gameController);
    if (m_axis != UI::SwipeAxis::Horizontal && m_axis != UI::SwipeAxis::Vertical) {
        platform::Log::Error("stackable " + SceneNodeExt::PathOf(*this) + ": m_axis " +
                             std::to_string(static_cast<int>(m_axis)) +
                             " is neither 0 (horizontal) nor 1 (vertical), it piles along x");
        // CStacker treats every axis but Vertical as x, so storing Horizontal makes the field
        // agree with the way the pile grows.
        m_axis = UI::SwipeAxis::Horizontal;
    }
}

void KvoStackable::PutInPlaceOrder(std::vector<platform::SceneNode*>& children) const {
    // A visit's saved objects come back into the pile in the scene's order, not the order they were piled
    // in; their saved places still tell it. Only they are put in order, among the places they hold in the
    // sibling list: authored children keep their sibling order, as a pile's rule is.
    std::vector<size_t> slots;
    std::vector<platform::SceneNode*> restored;
    for (size_t i = 0; i < children.size(); ++i) {
        auto* object = children[i]->GetComponent<KvoObject>();
        std::string area;
        if (object && object->ObjectData().TryGetString(SaveKeys::ColliderArea, area) && !area.empty()) {
            slots.push_back(i);
            restored.push_back(children[i]);
        }
    }
    if (restored.size() < 2) return;
    const bool vertical = m_axis == UI::SwipeAxis::Vertical;
    const float sign = m_direction < 0 ? -1.f : 1.f;
    std::stable_sort(restored.begin(), restored.end(), [&](platform::SceneNode* a, platform::SceneNode* b) {
        const float pa = vertical ? NodeRectExtensions::Y(a) : NodeRectExtensions::X(a);
        const float pb = vertical ? NodeRectExtensions::Y(b) : NodeRectExtensions::X(b);
        return pa * sign < pb * sign;
    });
    for (size_t i = 0; i < slots.size(); ++i) children[slots[i]] = restored[i];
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
