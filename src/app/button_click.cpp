/*
 * Routes a node's clicks to plain callbacks through one pointer trigger that its listeners share.
 */
#include "app/button_click.h"

namespace Luntor::Kivo {

platform::PointerTrigger& TriggerOf(platform::SceneNode& node) {
    if (auto* trigger = node.GetComponent<platform::PointerTrigger>()) return *trigger;
    return *node.AddComponent<platform::PointerTrigger>();
}

void OnClick(platform::SceneNode& node, const void* owner, std::function<void()> onClick) {
    // The pointer details are dropped; an empty `onClick` would throw only at the click.
    TriggerOf(node).AddListener(platform::PointerEventKind::PointerClick, owner,
                                [fn = std::move(onClick)](const platform::PointerInfo&) { fn(); });
}

}  // namespace Luntor::Kivo
