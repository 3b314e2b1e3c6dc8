#include "platform/input/pointer_trigger.h"

#include <algorithm>

#include "platform/content/component_registry.h"

namespace platform {

PointerTrigger::~PointerTrigger() {
    // A delivery in progress holds its own snapshot; it must stop calling into a trigger that is gone.
    for (auto& e : m_entries)
        for (auto& l : e.listeners) l->removed = true;
}

bool PointerTrigger::HasEntry(PointerEventKind kind) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.kind == kind; });
}

// The reference points into the entry vector, so it is valid only until another entry is appended.
PointerTrigger::Entry& PointerTrigger::AddEntry(PointerEventKind kind) {
    m_entries.push_back(Entry{kind, {}});
    return m_entries.back();
}

void PointerTrigger::AddListener(PointerEventKind kind, const void* owner, PointerCallback callback,
                                 int slot) {
    auto listener = std::make_shared<Listener>();
    listener->owner = owner;
    listener->slot = slot;
    listener->callback = std::move(callback);
    for (auto& e : m_entries) {
        if (e.kind != kind) continue;
        std::erase_if(e.listeners, [&](const std::shared_ptr<Listener>& l) {
            const bool same = l->owner == owner && l->slot == slot;
            // The flag reaches a delivery under way, which may still hold the old listener: the
            // replaced callback is skipped there, and the new one waits for the next delivery.
            if (same) l->removed = true;
            return same;
        });
        e.listeners.push_back(std::move(listener));
        return;
    }
    AddEntry(kind).listeners.push_back(std::move(listener));
}

// Goes through all entries of the kind, because AddEntry can append more than one.
bool PointerTrigger::RemoveListener(PointerEventKind kind, const void* owner, int slot) {
    bool removed = false;
    for (auto& e : m_entries) {
        if (e.kind != kind) continue;
        std::erase_if(e.listeners, [&](const std::shared_ptr<Listener>& l) {
            const bool same = l->owner == owner && l->slot == slot;
            if (same) l->removed = removed = true;
            return same;
        });
    }
    return removed;
}

// Gates are removed but not counted: an owner with two listeners and one gate gets 2.
int PointerTrigger::RemoveListeners(const void* owner) {
    std::erase_if(m_dragGates, [&](const Gate& g) { return g.owner == owner; });
    int count = 0;
    for (auto& e : m_entries)
        std::erase_if(e.listeners, [&](const std::shared_ptr<Listener>& l) {
            if (l->owner != owner) return false;
            l->removed = true;
            ++count;
            return true;
        });
    return count;
}

void PointerTrigger::AddDragGate(const void* owner, DragGate gate, int slot) {
    // Removing first means that a replaced gate moves to the end and is asked last.
    RemoveDragGate(owner, slot);
    m_dragGates.push_back(Gate{owner, slot, std::move(gate)});
}

bool PointerTrigger::RemoveDragGate(const void* owner, int slot) {
    return std::erase_if(m_dragGates, [&](const Gate& g) { return g.owner == owner && g.slot == slot; }) != 0;
}

bool PointerTrigger::AcceptsDrag(const PointerInfo& info) const {
    // A copy: a gate may add or remove gates while it is asked.
    const std::vector<Gate> gates = m_dragGates;
    // The first refusal ends the search, so later gates are not asked. An empty gate function
    // counts as consent.
    for (const Gate& g : gates)
        if (g.accepts && !g.accepts(info)) return false;
    return true;
}

size_t PointerTrigger::ListenerCount(PointerEventKind kind) const {
    size_t n = 0;
    for (const auto& e : m_entries)
        if (e.kind == kind) n += e.listeners.size();
    return n;
}

// Members are read only while the snapshot is filled; the loop after it must not use them, since a
// callback may have destroyed this object.
void PointerTrigger::Invoke(PointerEventKind kind, const PointerInfo& info) {
    std::vector<std::shared_ptr<Listener>> snapshot;
    for (const auto& e : m_entries)
        if (e.kind == kind) snapshot.insert(snapshot.end(), e.listeners.begin(), e.listeners.end());
    // Only the snapshot is touched from here on: a callback may remove listeners or even the trigger.
    for (const auto& l : snapshot)
        if (!l->removed && l->callback) l->callback(info);
}

void RegisterInputComponents(ComponentRegistry& registry) {
    registry.Register<PointerTrigger>("PointerTrigger");
}

}  // namespace platform
