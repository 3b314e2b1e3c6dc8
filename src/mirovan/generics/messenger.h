// A typed broadcast channel. Observers register with a messenger; a message of type T reaches, in
// registration order, every observer that implements IObserver<T>. The messenger refers to its
// observers without owning them: an observer removes itself before it goes away.
#pragma once

#include <algorithm>
#include <vector>

namespace Mirovan::Generic {

template <class T = void>
class IObserver;

// The marker: anything that can be registered with a messenger.
template <>
class IObserver<void> {
public:
    virtual ~IObserver() = default;
};

// An observer of messages of type T. One class may implement it for several types.
template <class T>
class IObserver : public virtual IObserver<void> {
public:
    virtual void ReceiveMessage(const T& ev) = 0;
};

class CMessenger {
public:
    // Appends the observer unless it is already registered (a second add keeps its place).
    void AddObserver(IObserver<>* observer) {
        if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            m_observers.push_back(observer);
    }
    void RemoveObserver(IObserver<>* observer) {
        auto it = std::find(m_observers.begin(), m_observers.end(), observer);
        if (it != m_observers.end()) m_observers.erase(it);
    }
    void Clear() { m_observers.clear(); }
    const std::vector<IObserver<>*>& Observers() const { return m_observers; }

    // Delivers msg synchronously to every observer of T, in insertion order. Observers are taken from a
    // snapshot made when the broadcast begins, and one removed meanwhile is skipped.
    template <class T>
    void BroadcastMessage(const T& msg) {
        const std::vector<IObserver<>*> snapshot = m_observers;
        for (IObserver<>* o : snapshot) {
            if (std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end()) continue;
            if (auto* typed = dynamic_cast<IObserver<T>*>(o)) typed->ReceiveMessage(msg);
        }
    }

private:
    std::vector<IObserver<>*> m_observers;
};

}  // namespace Mirovan::Generic
