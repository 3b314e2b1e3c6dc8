// A pointer to a screen, a listener or another interface held by something that may outlive it: when
// the object is a scene component, the pointer reads as none once its node is gone; any other object is
// held as it is, and its owner takes it out before it goes.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/component_handle.h"

namespace Mirovan::UI {

template <class T>
class HeldRef {
public:
    HeldRef() = default;
    explicit HeldRef(T* ptr)
        : m_ptr(ptr), m_node(platform::HandleOf(dynamic_cast<const platform::Component*>(ptr))) {}

    T* Get() const { return m_node.WasSet() && !m_node ? nullptr : m_ptr; }
    // Compares the pointers, also once the object is gone.
    bool Is(const T* ptr) const { return m_ptr == ptr; }

private:
    T* m_ptr = nullptr;
    platform::NodeHandle m_node;
};

}  // namespace Mirovan::UI
