// A set that keeps insertion order and holds each member once: over a vector, with a hashed index once it
// holds more than a few members, so that a scene's thousands of objects join it in linear time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Mirovan::Generic {

template <class T>
class OrderedSet {
public:
    bool Add(const T& v) {
        if (Contains(v)) return false;
        m_items.push_back(v);
        if (!m_index.empty())
            m_index.insert(v);
        else if (m_items.size() > kFew)
            m_index.insert(m_items.begin(), m_items.end());
        return true;
    }
    bool Remove(const T& v) {
        if (!m_index.empty() && m_index.erase(v) == 0) return false;
        auto it = std::find(m_items.begin(), m_items.end(), v);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        return true;
    }
    bool Contains(const T& v) const {
        if (!m_index.empty()) return m_index.count(v) > 0;
        return std::find(m_items.begin(), m_items.end(), v) != m_items.end();
    }
    void Clear() {
        m_items.clear();
        m_index.clear();
    }
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    const T& operator[](size_t i) const { return m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    const std::vector<T>& Items() const { return m_items; }

private:
    // Up to this many members a walk through them is as quick as a hash.
    static constexpr size_t kFew = 32;

    std::vector<T> m_items;
    // Every member once there are more than kFew (kept while there are any); empty until then.
    std::unordered_set<T> m_index;
};

}  // namespace Mirovan::Generic
