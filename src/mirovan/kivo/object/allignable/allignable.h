// One child's glide into its place in a layout: from where the child stood when the layout was made to
// its place, linearly over a timer that the layout advances every frame. The child belongs to the
// scene; the glide holds it weakly.
#pragma once

#include "mirovan/chrono/timer.h"
#include "platform/base/math.h"
#include "platform/scene/node_handle.h"

namespace platform {
class SceneNode;
}

namespace Mirovan::Kivo {

class CAllignable {
public:
    // Starts from the child's current position.
    CAllignable(platform::SceneNode* child, platform::Vec2 end, float duration);

    // Counts dt more and moves the child to start + (end - start) x fraction; once the timer has run out
    // the child is held at its place. A child that has gone is left alone.
    void Arrange(float dt);

    platform::SceneNode* Child() const { return m_nodeRect.Get(); }
    platform::Vec2 Start() const { return m_start; }
    platform::Vec2 End() const { return m_end; }

private:
    // Weak: a child may be destroyed while another comes in within the same frame, leaving the count
    // (and with it this layout) as it was.
    platform::NodeHandle m_nodeRect;
    platform::Vec2 m_start;
    platform::Vec2 m_end;
    Chrono::Timer m_timer;
};

}  // namespace Mirovan::Kivo
