// Base of everything attached to a scene node. The node owns its components; a component's
// life cycle (awake, start, update while active in the hierarchy, destroy) is driven by the World.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class SceneNode;
class Component;

namespace detail {
template <class C>
C* UpdateClassOf(void (C::*)(float));
}  // namespace detail

// Whether T (or a base between it and Component) has an Update of its own: the frame never visits the
// empty one.
template <class T>
inline constexpr bool kHasOwnUpdate =
    !std::is_same_v<decltype(detail::UpdateClassOf(&T::Update)), Component*>;

// A new component of type T, told whether it has an Update of its own.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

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
    // Called every frame while the node is active in the hierarchy, unless the component rests.
    virtual void Update(float dt) {}
    // Called when the node goes away with the component.
    virtual void OnDestroy() {}
    // Called after the component has been copied onto a new node, with its fields copied and references
    // remapped, before it is awakened.
    virtual void OnCopied() {}

protected:
    // Nothing to do on the frames to come until woken: the frame does not visit Update. Only for a
    // component whose Update would do nothing meanwhile, so that visiting it or not is the same.
    void RestFrames();
    // Something it listens to happened: Update is visited again, in this very frame if its turn has not
    // come yet.
    void WakeFrames();

private:
    friend class SceneNode;
    friend class World;
    friend class ComponentRegistry;
    template <class T, class... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);

    static constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

    SceneNode* m_node = nullptr;
    std::string m_typeName;
    bool m_awake = false;
    bool m_started = false;
    // Whether Update is visited at all (a type made without MakeComponent is, to be safe).
    bool m_hasUpdate = true;
    bool m_resting = false;
    // Where the world's frame list holds it, or kNoSlot.
    uint32_t m_frameSlot = kNoSlot;
};

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->m_hasUpdate = kHasOwnUpdate<T>;
    return component;
}

}  // namespace platform
