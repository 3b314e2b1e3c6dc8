// A weak reference to a component: a component goes away only with its node, so the node's weak handle
// tells whether the pointer is still good. Whatever may outlive a component it refers to holds one.
#pragma once

#include "platform/scene/node_handle.h"

namespace platform {

class Component;

// The weak handle of a component's node, or none.
NodeHandle HandleOf(const Component* component);
NodeHandle HandleOf(const SceneNode* node);

template <class T>
class CompHandle {
public:
    CompHandle() = default;
    // T must be a Component, or an interface that a Component implements.
    explicit CompHandle(T* component) { Set(component); }

    T* Get() const { return m_node ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* component) {
        m_ptr = component;
        m_node = component ? HandleOf(dynamic_cast<const Component*>(component)) : NodeHandle();
    }

private:
    NodeHandle m_node;
    T* m_ptr = nullptr;
};

}  // namespace platform
