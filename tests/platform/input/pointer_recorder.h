// Test support for pointer events: subscribes to a node's trigger and records what arrives, as
// "Node kind" lines plus the full PointerInfo.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/input/pointer_trigger.h"
#include "platform/scene/scene_node.h"
#include "platform/scene/world.h"

namespace input_test {

using platform::PointerEventKind;

inline constexpr std::initializer_list<PointerEventKind> kAllKinds = {
    PointerEventKind::PointerDown, PointerEventKind::PointerUp, PointerEventKind::PointerClick,
    PointerEventKind::BeginDrag,   PointerEventKind::Drag,      PointerEventKind::EndDrag};
inline constexpr std::initializer_list<PointerEventKind> kDragKinds = {
    PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag};

inline const char* ShortName(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::PointerDown:
            return "down";
        case PointerEventKind::PointerUp:
            return "up";
        case PointerEventKind::PointerClick:
            return "click";
        case PointerEventKind::BeginDrag:
            return "begin";
        case PointerEventKind::Drag:
            return "drag";
        case PointerEventKind::EndDrag:
            return "end";
    }
    return "?";
}

// Both the name and the PointerInfo are held by value, so a record can be read after its event is
// over.
struct Recorded {
    std::string node;
    PointerEventKind kind;
    platform::PointerInfo info;
};

// The subscribed callbacks hold this recorder's address, so it must stay in place and outlive the
// deliveries of the triggers it listens to.
class PointerRecorder {
public:
    // Subscribes to the kinds on the node's trigger (added when the node has none).
    void Listen(platform::SceneNode* node, std::initializer_list<PointerEventKind> kinds) {
        auto* trigger = node->GetComponent<platform::PointerTrigger>();
        if (!trigger) trigger = node->AddComponent<platform::PointerTrigger>();
        const std::string name = node->Name();
        // The recorder is the owner of each subscription, so listening again for the same kind on
        // the same node replaces the first callback and an event is not recorded twice. Name and
        // kind are captured by value because both locals are gone when the callback runs.
        for (PointerEventKind kind : kinds)
            trigger->AddListener(kind, this, [this, name, kind](const platform::PointerInfo& info) {
                events.push_back({name, kind, info});
            });
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // A click recorded on a node called Card becomes "Card click".
        for (const auto& e : events) out.push_back(e.node + " " + ShortName(e.kind));
        return out;
    }
    // The summed movement the drag events reported.
    platform::Vec2 DragTravel() const {
        // Begin and end events carry a PointerInfo too but are left out of the sum. Four drags of
        // (50, 0) give (200, 0).
        platform::Vec2 sum;
        for (const auto& e : events)
            if (e.kind == PointerEventKind::Drag) sum += e.info.delta;
        return sum;
    }
    // Forgets the events only; the subscriptions stay and go on recording.
    void Clear() { events.clear(); }

    std::vector<Recorded> events;
};

}  // namespace input_test
