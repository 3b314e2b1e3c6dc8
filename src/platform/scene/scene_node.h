// An element of the 2D scene graph. A node owns its children and its components; every other pointer
// to a node is a non-owning observer, and whatever may outlive the node holds a NodeHandle instead.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/node_handle.h"
#include "platform/scene/node_rect.h"

namespace platform {

class World;
class SceneNode;

// Told once when a node it watches is destroyed, so that something holding the node's parts by pointer need
// not check the node on every frame. A watcher may stop watching from there, but must not destroy other
// watchers of the same node.
class INodeWatcher {
public:
    virtual void NodeGone(SceneNode* node) = 0;

protected:
    ~INodeWatcher() = default;
};

class SceneNode {
public:
    explicit SceneNode(std::string name = "Node");
    ~SceneNode();
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    // Activating a live node awakens the components below it that were never awake.
    void SetActive(bool active);

    SceneNode* Parent() const { return m_parent; }
    // The topmost node of this node's hierarchy.
    SceneNode* Root();
    const std::vector<std::unique_ptr<SceneNode>>& Children() const { return m_children; }
    size_t ChildCount() const { return m_children.size(); }
    SceneNode* Child(size_t i) const { return i < m_children.size() ? m_children[i].get() : nullptr; }
    // Creates a child at the end of the children.
    SceneNode* CreateChild(std::string name);
    // Appends a node (and its subtree) as the last child, keeping its local values.
    SceneNode* AddChild(std::unique_ptr<SceneNode> child);
    // Moves this node under another parent (last sibling). With keepWorld the world position, rotation
    // and scale stay as they were; otherwise the local values do. A null parent makes it a root of its world.
    void SetParent(SceneNode* parent, bool keepWorld);
    // Takes this node out of its parent; the caller owns it.
    std::unique_ptr<SceneNode> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves these children, in this order, behind all others, which keep their order: one pass over the
    // children however many move. A node named twice takes its last place; one that is not a child stays.
    void MoveChildrenToEnd(std::span<SceneNode* const> children);
    bool IsAncestorOf(const SceneNode* other) const;

    NodeRect& Rect() { return m_rect; }
    const NodeRect& Rect() const { return m_rect; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(MakeComponent<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // The first component that is a T, in attach order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // This node's and every descendant's components that are a T, depth first, inactive ones included.
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> out;
        CollectInChildren<T>(out);
        return out;
    }

    // Finds a node by a path of child names separated by '/': ".." steps up, "." stays. A path that starts
    // with '/' begins at the root of this node's hierarchy, and its first name must be the root's own name.
    SceneNode* Find(std::string_view path);
    // Path from the root, e.g. "/Canvas/Room/Ball".
    std::string Path() const;

    // Deferred destruction: the node goes away at the end of the frame (at once when it is not live).
    void Destroy();
    bool IsDestroyPending() const { return m_destroyPending; }

    NodeHandle Handle() const { return NodeHandle(m_self); }
    // A watcher is told once when the node goes; it is held once however often it asks.
    void Watch(INodeWatcher* watcher);
    void Unwatch(INodeWatcher* watcher);
    // The world this node lives in, or none for a detached node (a template or a node being built).
    World* GetWorld() const { return m_world; }

private:
    friend class World;
    // What dynamic_cast gives, without its walk through the class tree where nothing can derive from T:
    // then only a T is a T.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (const auto& ch : m_children) ch->CollectInChildren<T>(out);
    }
    // Every change of m_parent goes through here, so the cached rectangles follow.
    void LinkParent(SceneNode* parent);
    void SetWorldRecursive(World* world);
    std::unique_ptr<SceneNode> TakeChild(SceneNode* child);

    std::string m_name;
    bool m_active = true;
    bool m_destroyPending = false;
    SceneNode* m_parent = nullptr;
    World* m_world = nullptr;
    std::vector<std::unique_ptr<SceneNode>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    NodeRect m_rect;
    std::shared_ptr<SceneNode*> m_self;
    std::vector<INodeWatcher*> m_watchers;
};

}  // namespace platform
