/*
 * Ensures at Start that the node has an enabled ClipMask, reusing one already present before
 * adding another.
 */
#include "mirovan/ui/utils/ui_mask.h"

#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::UI {

void UIMask::Start() {
    auto* mask = Node()->GetComponent<platform::ClipMask>();
    if (!mask) mask = Node()->AddComponent<platform::ClipMask>();
    mask->enabled = true;
}

}  // namespace Mirovan::UI
