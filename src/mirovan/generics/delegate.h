// A multicast callback list. Subscribers are called in the order they subscribed; each subscription
// carries an owner token so a subscriber can remove itself (also while the list is being invoked:
// invocation walks a snapshot and skips what was removed meanwhile).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Mirovan::Generic {

template <class... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    // Adds a callback for the owner; answers a slot id that removes exactly this subscription.
    uint64_t Add(const void* owner, Fn fn) {
        auto entry = std::make_shared<Entry>(Entry{owner, ++m_nextId, std::move(fn), true});
        m_entries.push_back(entry);
        return entry->id;
    }
    // Removes every subscription of the owner.
    void RemoveOwner(const void* owner) {
        Erase([&](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        Erase([](const Entry&) { return true; });
    }
    bool Empty() const { return m_entries.empty(); }
    size_t Count() const { return m_entries.size(); }

    void Invoke(Args... args) const {
        if (m_entries.empty()) return;
        const std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
        for (const auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

private:
    struct Entry {
        const void* owner;
        uint64_t id;
        Fn fn;
        bool alive;
    };
    template <class Pred>
    void Erase(Pred pred) {
        for (auto& e : m_entries)
            if (pred(*e)) e->alive = false;
        std::erase_if(m_entries, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    uint64_t m_nextId = 0;
};

}  // namespace Mirovan::Generic
