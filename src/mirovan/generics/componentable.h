// An ordered registry of components of an element type T, optionally refusing duplicates: the list
// behind a play object's ComponentSystem, through which controllers look components up by kind.
#pragma once

#include <algorithm>
#include <vector>

namespace Mirovan::Generic {

template <class T>
class CComponentable {
public:
    explicit CComponentable(bool allowDuplicate = false) : m_allowDuplicate(allowDuplicate) {}

    const std::vector<T*>& Components() const { return m_components; }

    bool AddComponent(T* comp) {
        if (!m_allowDuplicate &&
            std::find(m_components.begin(), m_components.end(), comp) != m_components.end())
            return false;
        m_components.push_back(comp);
        return true;
    }
    void AddComponents(const std::vector<T*>& comps) {
        for (T* c : comps) AddComponent(c);
    }
    bool RemoveComponent(T* comp) {
        auto it = std::find(m_components.begin(), m_components.end(), comp);
        if (it == m_components.end()) return false;
        m_components.erase(it);
        return true;
    }
    // The first element that is a U, or none.
    template <class U>
    U* GetComponent() const {
        for (T* c : m_components)
            if (auto* u = dynamic_cast<U*>(c)) return u;
        return nullptr;
    }
    // Every element that is a U, in list order (each once).
    template <class U>
    std::vector<U*> GetComponents() const {
        std::vector<U*> out;
        for (T* c : m_components)
            if (auto* u = dynamic_cast<U*>(c))
                if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
        return out;
    }

private:
    std::vector<T*> m_components;
    bool m_allowDuplicate;
};

}  // namespace Mirovan::Generic
