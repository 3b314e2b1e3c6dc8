/*
 * Fits a touch image to its picture once per call, so a later change of the picture's size needs
 * another call.
 */
#include "mirovan/kivo/object/gestures/resizeable_image.h"

#include <algorithm>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/core/constants.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::Kivo {

void ResizeableImage::Resize() {
    if (!m_reference || !m_target) return;
    platform::SceneNode* reference = m_reference->Node();
    platform::SceneNode* target = m_target->Node();
    if (!reference || !target) return;
    const platform::Vec2 size = NodeRectExtensions::Size(reference);
    // If the threshold were 100 by 100, a 60 by 200 picture would get a 100 by 200 area.
    NodeRectExtensions::SetSize(target, {std::max(size.x, Constants::TapAreaThreshold.x),
                                         std::max(size.y, Constants::TapAreaThreshold.y)});
}

}  // namespace Mirovan::Kivo
