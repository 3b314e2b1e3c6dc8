// A weak reference to a scene node: whoever may outlive a node (systems, queued callbacks, references in
// fields, the lists of play controllers) holds one and reads none once the node is destroyed.
#pragma once

#include <memory>

namespace platform {

class SceneNode;

class NodeHandle {
public:
    NodeHandle() = default;
    SceneNode* Get() const { return m_cell ? *m_cell : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const NodeHandle& o) const { return Get() == o.Get(); }
    // Whether this handle was ever given a node (it may be gone since).
    bool WasSet() const { return m_cell != nullptr; }

private:
    friend class SceneNode;
    explicit NodeHandle(std::shared_ptr<SceneNode*> cell) : m_cell(std::move(cell)) {}
    std::shared_ptr<SceneNode*> m_cell;
};

}  // namespace platform
