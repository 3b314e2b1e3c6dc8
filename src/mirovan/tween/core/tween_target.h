// What a tween reads its start from and writes its values to. A target is made once with its tween and
// lives as long as the tween; it holds the component it drives and a weak handle of that component's
// node, so a tween whose node has gone stops instead of writing to freed memory.
#pragma once

#include <cstdint>

#include "mirovan/tween/core/tween_data.h"
#include "platform/base/enum_names.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Tween {

// Which component of the node a tween drives.
enum class TargetType : int32_t { Image = 0, FadeGroup = 1, NodeRect = 2, Text = 3 };
PLATFORM_ENUM_NAMES(TargetType, "Image", "FadeGroup", "NodeRect", "Text")

// T is one of the value holders (TweenMoveData, TweenFadeData, ...).
template <class T>
class ITweenTarget {
public:
    virtual ~ITweenTarget() = default;
    // Fills data.TargetData with the node's current value of this kind; answers data.
    virtual T& GetTargetData(T& data) = 0;
    // Writes data.TargetData to the node.
    virtual void SetTargetData(T& data) = 0;
    // Whether the node (and component) written to still exists.
    virtual bool IsTargetAlive() const = 0;
    // The node written to, when the target knows one; an endless loop on it may rest with its scene.
    virtual platform::SceneNode* WrittenNode() const { return nullptr; }
};

}  // namespace Mirovan::Tween
