// A horizontal scroller: the node follows the finger sideways, held between limits that let a strip
// wider (or narrower) than the screen be scrolled across it without a gap at either end. The limits come
// from the reference's width against the screen canvas's, recomputed whenever the canvas width changes,
// which also puts the strip back at its left limit. The widget owns its gesture handler; the reference
// and the canvas belong to the scene.
#pragma once

#include <memory>
#include <optional>

#include "mirovan/generics/waypoint.h"
#include "mirovan/ui/core/gesture_handler.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"

namespace Mirovan::UI {

class UIScrollable : public platform::Component {
public:
    // The rectangle whose width gives the scroll range (normally the strip's frame).
    platform::NodeRef m_reference;

    template <class V>
    void Fields(V& f) {
        f("m_reference", m_reference);
    }

    UIScrollable();
    ~UIScrollable() override;

    void Start() override;
    void Update(float dt) override;

    // The largest allowed x; -Right() is the smallest.
    float Left() const { return m_left; }
    float Right() const { return m_right; }
    // A glide the strip follows from the next frame (its position, then its end), within the limits,
    // until it ends or a new swipe begins.
    void SetInertiaPoint(const Waypoint& point) { m_inertiaPoint = point; }
    bool HasInertia() const { return m_inertiaPoint.has_value(); }

private:
    void UpdateLimit();
    void FollowInertia(float dt);
    void OnSwiping(const SwipeEventData& ev);
    void SetX(float x);

    platform::NodeRect* m_nodeRect = nullptr;
    platform::NodeRect* m_rootNodeRect = nullptr;
    std::unique_ptr<CGestureHandler> m_swipeHandler;
    std::optional<Waypoint> m_inertiaPoint;
    float m_rootWidth = 0.f;
    float m_left = 0.f;
    float m_right = 0.f;
};

}  // namespace Mirovan::UI
