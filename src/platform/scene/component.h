// Base of everything attached to a scene node. The node owns its components; a component's
// life cycle (awake, start, update while active in the hierarchy, destroy) is driven by the World.
#pragma once

#include <string>

namespace platform {

class SceneNode;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneNode* Node() const { return m_node; }
    // The name the component is registered under (its "type" in scene files); empty when unregistered.
    const std::string& TypeName() const { return m_typeName; }

    // Called once when the component's node is first live and active in the hierarchy.
    virtual void Awake() {}
    // Called once before the first Update.
    virtual void Start() {}
    // Called every frame while the node is active in the hierarchy.
    virtual void Update(float dt) {}
    // Called when the node goes away with the component.
    virtual void OnDestroy() {}
    // Called after the component has been copied onto a new node, with its fields copied and references
    // remapped, before it is awakened.
    virtual void OnCopied() {}

private:
    friend class SceneNode;
    friend class World;
    friend class ComponentRegistry;

    SceneNode* m_node = nullptr;
    std::string m_typeName;
    bool m_awake = false;
    bool m_started = false;
};

}  // namespace platform
