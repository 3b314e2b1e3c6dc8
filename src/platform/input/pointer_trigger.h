// A node's pointer-event dispatcher: entries of an event kind, each with the callbacks subscribed to it.
// The trigger belongs to its node; subscribers identify themselves by an owner token so that they can
// remove themselves, and delivery runs over a snapshot so that removal during a callback is safe.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace platform {

class ComponentRegistry;

enum class PointerEventKind { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };
PLATFORM_ENUM_NAMES(PointerEventKind, "PointerDown", "PointerUp", "PointerClick", "BeginDrag", "Drag",
                    "EndDrag")

using PointerCallback = std::function<void(const PointerInfo&)>;
// Asked before a drag begins on the node, with the travel since the press as the delta: false declines
// the drag, which then goes to the next drag listener up the tree.
using DragGate = std::function<bool(const PointerInfo&)>;

class PointerTrigger : public Component {
public:
    // One subscription. The owner is any address the subscriber owns (usually itself); the slot tells
    // apart several callbacks of one owner on the same kind.
    struct Listener {
        const void* owner = nullptr;
        int slot = 0;
        PointerCallback callback;
        // Set when the listener is removed, so that a delivery already under way skips it.
        bool removed = false;
    };
    struct Entry {
        PointerEventKind kind;
        std::vector<std::shared_ptr<Listener>> listeners;
    };

    PointerTrigger() = default;
    ~PointerTrigger() override;

    const std::vector<Entry>& Entries() const { return m_entries; }
    // The node listens for a kind as soon as it has an entry of it, even one without callbacks.
    bool HasEntry(PointerEventKind kind) const;
    // Appends an empty entry of the kind and answers it.
    Entry& AddEntry(PointerEventKind kind);

    // Subscribes a callback to the first entry of the kind (appending an entry when there is none). A
    // subscription with the same owner and slot is taken out first, so it is present once, at the end.
    void AddListener(PointerEventKind kind, const void* owner, PointerCallback callback, int slot = 0);
    // Answers whether a subscription was removed.
    bool RemoveListener(PointerEventKind kind, const void* owner, int slot = 0);
    // Removes every subscription of the owner, of every kind; answers how many.
    int RemoveListeners(const void* owner);
    size_t ListenerCount(PointerEventKind kind) const;

    // A gate with the same owner and slot is replaced. RemoveListeners(owner) takes the owner's gates too.
    void AddDragGate(const void* owner, DragGate gate, int slot = 0);
    bool RemoveDragGate(const void* owner, int slot = 0);
    // True unless one of the gates declines the drag that is about to begin.
    bool AcceptsDrag(const PointerInfo& info) const;

    // Calls every callback of every entry of the kind, entries and callbacks in order. Callbacks added
    // during the delivery wait for the next one; callbacks removed during it are not called.
    void Invoke(PointerEventKind kind, const PointerInfo& info);

private:
    struct Gate {
        const void* owner = nullptr;
        int slot = 0;
        DragGate accepts;
    };

    std::vector<Entry> m_entries;
    std::vector<Gate> m_dragGates;
};

// Registers PointerTrigger for scene files and copies. It has no fields: a copied node gets an empty
// trigger, since the callbacks belong to the original's subscribers.
void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace platform
