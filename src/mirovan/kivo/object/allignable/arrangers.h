// The two layouts of a container's children: CAlligner lines them up side by side in a row centred on
// the container, CStacker piles them up from a start position along one axis. Each layout owns one glide
// per child, made when the layout is made; the children belong to the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "mirovan/kivo/object/allignable/allignable.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/base/math.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class CAlligner {
public:
    // Children ordered by their current x, lower edges level at y = 0, spacing between neighbours.
    CAlligner(std::vector<platform::SceneNode*> children, float duration, float spacing);

    // Advances every child's glide.
    void Arrange(float dt);

    const std::vector<CAllignable>& Units() const { return m_units; }

private:
    std::vector<CAllignable> m_units;
};

class CStacker {
public:
    // Children in the given order; each next place is one size of the previous child (times direction)
    // plus spacing further along the axis.
    CStacker(const std::vector<platform::SceneNode*>& children, platform::Vec2 startPos, UI::SwipeAxis axis,
             int32_t direction, float spacing, float duration);

    // Advances every child's glide.
    void Arrange(float dt);

    const std::vector<CAllignable>& Units() const { return m_units; }

private:
    std::vector<CAllignable> m_units;
};

}  // namespace Mirovan::Kivo
