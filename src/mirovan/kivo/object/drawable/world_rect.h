// Where a brush tip and a canvas area are on the screen, to tell whether they overlap: a node's world
// position as the centre and its own size scaled as it is drawn (in screen pixels, as world positions are).
#pragma once

#include "mirovan/helpers/rect_ext.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

// Centre: the world position; size: the node's own size times its lossy scale.
PosRect WorldRect(platform::SceneNode* node);

}  // namespace Mirovan::Kivo
