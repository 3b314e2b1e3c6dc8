// The scrolling logic of a strip that moves along one axis with a finger and coasts after the release,
// kept between fixed limits. Its owner feeds it the finger's gestures and advances it once per frame;
// the node it moves belongs to the scene and may go first (the strip then stops).
#pragma once

#include "mirovan/ui/core/gesture_handler.h"
#include "platform/base/math.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::UI {

class CScrollable {
public:
    // limit.x is the lowest, limit.y the highest position on the axis.
    CScrollable(platform::NodeRect* target, SwipeAxis axis, platform::Vec2 limit);

    void OnBeginScroll();
    // A finger's movement in screen pixels.
    void OnScroll(platform::Vec2 delta);
    void OnEndScroll();
    void UpdateScroll(float dt);

    bool IsScrolling() const { return m_scrolling; }
    // Design units per second.
    platform::Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(platform::Vec2 velocity) { m_velocity = velocity; }

private:
    platform::NodeRect* Target() const;
    float& AxisOf(platform::Vec2& v) const { return m_axisInt == 0 ? v.x : v.y; }
    // The axis coordinate clamped to the limits.
    float Clamped(float a) const;

    platform::NodeRect* m_target = nullptr;
    platform::NodeHandle m_targetNode;
    int m_axisInt = 0;
    platform::Vec2 m_limit;
    platform::Vec2 m_velocity;
    platform::Vec2 m_prevPos;
    // Share of the speed left after one second of coasting.
    float m_decelerationRate = 0.135f;
    bool m_scrolling = false;
};

}  // namespace Mirovan::UI
