// Turns raw pointer input (down, move, up, cancel at screen positions, one stream per pointer id) into
// the per-node events of PointerTrigger: pointer down, pointer up, click, begin drag, drag and end drag.
// A backend owns one per World and feeds it before each frame; it holds only weak handles to nodes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/math.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"

namespace platform {

class World;

class PointerEventSystem {
public:
    // Pixels a pointer must travel from where it went down before a drag begins, at kReferenceDpi.
    static constexpr float kDefaultDragThreshold = 10.f;
    static constexpr float kReferenceDpi = 160.f;

    explicit PointerEventSystem(World& world);
    PointerEventSystem(const PointerEventSystem&) = delete;
    PointerEventSystem& operator=(const PointerEventSystem&) = delete;

    // A pointer goes down. A pointer id that is still down is cancelled first.
    void PointerDown(int pointerId, Vec2 screenPos);
    // Moves of a pointer that is not down (hover) are ignored. A drag goes to the nearest drag listener
    // from the hit up the tree whose gates take it (PointerTrigger::AddDragGate). A drag that begins on
    // another node than the press target (a strip or panel around a button) ends the press first: pointer
    // up, never a click.
    void PointerMove(int pointerId, Vec2 screenPos);
    // A release away from the last reported position is first handled as a move to it.
    void PointerUp(int pointerId, Vec2 screenPos);
    // The pointer is lost (window focus gone): pointer up and end drag, no click.
    void PointerCancel(int pointerId);
    void CancelAll();

    // The threshold in screen pixels in effect now: the base threshold at kReferenceDpi, scaled by the
    // screen's dpi when the World knows it.
    float DragThreshold() const;

    // The top-most pointer-target image or text under the point, or none.
    SceneNode* HitTest(Vec2 screenPos) const;
    // The nearest node from the given one up the tree whose trigger has an entry of the kind, or none.
    static SceneNode* FindListener(SceneNode* from, PointerEventKind kind);

    bool IsDown(int pointerId) const { return m_pointers.count(pointerId) != 0; }
    bool IsDragging(int pointerId) const;
    std::vector<int> PointersDown() const;

private:
    struct PointerState {
        // Tells a press apart from a later press of the same id made by a callback.
        uint64_t press = 0;
        NodeHandle pressTarget;
        NodeHandle dragTarget;
        // The node showing the press (its PressAnswer), until the finger lifts or carries something.
        NodeHandle answer;
        Vec2 downPos;
        Vec2 lastPos;
        bool dragging = false;
    };

    PointerState* Find(int pointerId, uint64_t press);
    // The nearest active drag listener from the node up whose triggers all take the drag, or none.
    static SceneNode* FindDragTaker(SceneNode* from, const PointerInfo& info);
    // Past the threshold, with the drag target chosen: ends a press elsewhere, then begin drag and drag.
    void BeginDrag(int pointerId, PointerState& s, const PointerInfo& info);
    // Ends a press: pointer up, click (when allowed and the release hits the press target), then end drag
    // when a drag began.
    void Release(int pointerId, Vec2 screenPos, bool allowClick);
    // The press shown on the pointer's node springs back (once: the handle is emptied).
    static void ReleaseAnswer(PointerState& s);
    // Calls every trigger of the target node for the kind, unless the node is gone or being destroyed (or,
    // with onlyActive, inactive in the hierarchy).
    static void Deliver(const NodeHandle& target, PointerEventKind kind, const PointerInfo& info,
                        bool onlyActive);

    World& m_world;
    std::map<int, PointerState> m_pointers;
    uint64_t m_nextPress = 1;
    float m_dragThreshold = kDefaultDragThreshold;
};

}  // namespace platform
