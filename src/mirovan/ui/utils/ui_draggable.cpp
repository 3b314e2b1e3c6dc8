/*
 * Forwards each drag movement of the node to SetScaledPos.
 */
#include "mirovan/ui/utils/ui_draggable.h"

#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::UI {

UIDraggable::UIDraggable() = default;
UIDraggable::~UIDraggable() = default;

void UIDraggable::Awake() {
    m_nodeRect = &Node()->Rect();
    m_gestureHandler = std::make_unique<CGestureHandler>(Node());
    m_gestureHandler->SetDraggable();
    // Delta covers only the movement since the previous drag event, so the node moves in steps and
    // needs no stored start position.
    m_gestureHandler->OnSwipingListeners.Add(
        this, [this](const SwipeEventData& ev) { NodeRectExtensions::SetScaledPos(Node(), ev.Delta); });
}

}  // namespace Mirovan::UI
