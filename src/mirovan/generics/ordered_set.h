// A set that keeps insertion order and holds each member once: small, over a vector.
#pragma once

#include <algorithm>
#include <vector>

namespace Mirovan::Generic {

template <class T>
class OrderedSet {
public:
    // Scans linearly, so T needs only operator==; a repeated value keeps its first place and
    // answers false.
    bool Add(const T& v) {
        if (Contains(v)) return false;
        m_items.push_back(v);
        return true;
    }
    bool Remove(const T& v) {
        auto it = std::find(m_items.begin(), m_items.end(), v);
        if (it == m_items.end()) return false;
        // Closes the gap, so order survives but later indices drop by one and iterators from here
        // on become invalid; do not remove inside a range-for over the set.
        m_items.erase(it);
        return true;
    }
    bool Contains(const T& v) const { return std::find(m_items.begin(), m_items.end(), v) != m_items.end(); }
    void Clear() { m_items.clear(); }
    size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    // Unchecked: i must be below Count().
    const T& operator[](size_t i) const { return m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    const std::vector<T>& Items() const { return m_items; }

private:
    std::vector<T> m_items;
};

}  // namespace Mirovan::Generic
