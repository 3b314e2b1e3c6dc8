// Turns the platform's raw pointer events on one node into gesture callbacks (a tap, a swipe's begin,
// moves and end, a press's begin, each held frame and end). Owned by the play
// object or widget that made it; it subscribes to the node's PointerTrigger and holds no reference back
// to its owner.
#pragma once

#include "mirovan/generics/delegate.h"
#include "platform/base/math.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"

namespace Mirovan::UI {

enum class SwipeAxis { Horizontal = 0, Vertical = 1 };
PLATFORM_ENUM_NAMES(SwipeAxis, "Horizontal", "Vertical")

struct SwipeEventData {
    // Pointer movement in screen pixels since the previous drag event.
    platform::Vec2 Delta;
    // Pointer position in screen pixels.
    platform::Vec2 Pos;
    // The finger that moved: a drag follows only the finger that started it.
    int PointerId = 0;

    // Horizontal only when |dx| is strictly greater than |dy|.
    SwipeAxis Axis() const;
    // Sign of dx on the horizontal axis; minus the sign of dy on the vertical one (down is 1).
    int Direction() const;
};

// Attaches listeners to a node's trigger without duplicates.
struct PointerTriggerExt {
    // The callback ends up present once, at the end of the kind's first entry (a new entry when none).
    static void AddTriggerListener(platform::PointerTrigger& trigger, platform::PointerEventKind kind,
                                   const void* owner, platform::PointerCallback callback, int slot = 0);
};

class CGestureHandler {
public:
    // Takes the node's PointerTrigger, or adds one when it has none.
    explicit CGestureHandler(platform::SceneNode* node);
    ~CGestureHandler();
    CGestureHandler(const CGestureHandler&) = delete;
    CGestureHandler& operator=(const CGestureHandler&) = delete;

    void SetTappable();
    void SetDraggable();
    void SetPressable();
    // Once per frame by the owner: accumulates press time and calls the pressing listeners while held.
    void UpdateHandler(float dt);

    // Whether UpdateHandler has anything to do: only while a finger holds the node.
    bool HasFrameWork() const { return m_onDown; }
    bool IsSwiping() const { return m_isSwiping; }
    bool IsDown() const { return m_onDown; }
    platform::PointerTrigger* EventTrigger() const { return m_eventTrigger; }
    // Takes every callback the owner added, from every list.
    void RemoveListeners(const void* owner);

    Generic::Delegate<platform::Vec2> OnTapListeners;
    Generic::Delegate<SwipeEventData> OnStartSwipeListeners;
    Generic::Delegate<SwipeEventData> OnSwipingListeners;
    Generic::Delegate<SwipeEventData> OnEndSwipeListeners;
    Generic::Delegate<> OnStartPressListeners;
    Generic::Delegate<float> OnPressingListeners;
    Generic::Delegate<float> OnEndPressListeners;

private:
    void Click(const platform::PointerInfo& info);
    void BeginDrag(const platform::PointerInfo& info);
    void Drag(const platform::PointerInfo& info);
    void EndDrag(const platform::PointerInfo& info);
    void PointerDown(const platform::PointerInfo& info);
    void PointerUp(const platform::PointerInfo& info);

    platform::PointerTrigger* m_eventTrigger = nullptr;
    platform::NodeHandle m_node;
    bool m_isSwiping = false;
    bool m_onDown = false;
    float m_pressTime = 0.f;
};

}  // namespace Mirovan::UI
