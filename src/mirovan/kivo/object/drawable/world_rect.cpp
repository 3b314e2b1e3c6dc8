/*
 * Measures a node's drawn rectangle; taking the absolute scale keeps a mirrored node's size
 * positive, so a width of 100 at scale -0.5 gives 50.
 */
#include "mirovan/kivo/object/drawable/world_rect.h"

#include <cmath>

#include "mirovan/helpers/node_rect_extensions.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

PosRect WorldRect(platform::SceneNode* node) {
    const platform::Vec2 pos = node->Rect().WorldPosition();
    const platform::Vec2 size = NodeRectExtensions::Size(node);
    const platform::Vec3 scale = node->Rect().LossyScale();
    return {pos.x, pos.y, size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

}  // namespace Mirovan::Kivo
