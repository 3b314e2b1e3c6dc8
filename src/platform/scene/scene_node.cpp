/*
 * Keeps the scene tree in order: each node owns its children and components, and edits to the tree
 * pass ownership by unique_ptr while raw pointers lead back to the parent and the world.
 * LinkParent changes only the child's side of a link, so its callers move the owning pointer
 * between child lists or world roots themselves. Edits to a live tree report to the world through
 * TreeChanged, because frames depend on the tree's order. Joining or activating a live branch then
 * calls World::AwakeTree, after links and world pointers are set, so that Awake sees the node in
 * its place.
 */
#include "platform/scene/scene_node.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/scene/world.h"
#include "platform/services/log.h"

namespace platform {

SceneNode::SceneNode(std::string name)
    : m_name(std::move(name)), m_rect(this), m_self(std::make_shared<SceneNode*>(this)) {}

// m_self is nulled before anything else runs, so a NodeHandle already reads as empty while
// watchers, children and components are being told.
SceneNode::~SceneNode() {
    *m_self = nullptr;
    // Taken first: a watcher may stop watching from its call.
    const std::vector<INodeWatcher*> watchers = std::move(m_watchers);
    for (INodeWatcher* watcher : watchers) watcher->NodeGone(this);
    // Children go first so that a component's OnDestroy never sees a half-destroyed parent.
    m_children.clear();
    // OnDestroy runs only for a node that belongs to a world. No awake flag is checked, so it also
    // reaches components whose Awake never ran. All of them are called before the first is freed,
    // so they can still reach each other.
    if (m_world) {
        for (auto& c : m_components) c->OnDestroy();
    }
    m_components.clear();
}

void SceneNode::Watch(INodeWatcher* watcher) {
    if (std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
        m_watchers.push_back(watcher);
}

void SceneNode::Unwatch(INodeWatcher* watcher) {
    const auto it = std::find(m_watchers.begin(), m_watchers.end(), watcher);
    if (it != m_watchers.end()) m_watchers.erase(it);
}

// Nothing is cached: the walk goes up to the root, so a change on any ancestor counts at once.
bool SceneNode::ActiveInHierarchy() const {
    for (const SceneNode* n = this; n; n = n->m_parent)
        if (!n->m_active) return false;
    return true;
}

void SceneNode::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    if (m_world) m_world->TreeChanged();
    // Under an inactive ancestor nothing awakens now; activating that ancestor later walks down to
    // this node.
    if (active && m_world && ActiveInHierarchy()) m_world->AwakeTree(this);
}

SceneNode* SceneNode::Root() {
    SceneNode* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

SceneNode* SceneNode::CreateChild(std::string name) {
    return AddChild(std::make_unique<SceneNode>(std::move(name)));
}

SceneNode* SceneNode::AddChild(std::unique_ptr<SceneNode> child) {
    SceneNode* raw = child.get();
    // Parent, ownership and world are all set before AwakeTree, since an Awake may look up its
    // parent, siblings or world.
    raw->LinkParent(this);
    m_children.push_back(std::move(child));
    if (raw->m_world != m_world) raw->SetWorldRecursive(m_world);
    if (m_world && raw->ActiveInHierarchy()) m_world->AwakeTree(raw);
    return raw;
}

void SceneNode::LinkParent(SceneNode* parent) {
    if (m_parent == parent) return;
    // The frames visit the tree in its order.
    if (m_world) m_world->TreeChanged();
    // A move between worlds changes the visiting order in both, so both are told.
    if (parent && parent->m_world) parent->m_world->TreeChanged();
    m_parent = parent;
    // The rectangle is placed in the parent's: a new parent moves it and everything below.
    m_rect.Invalidate();
}

// Touches only the world pointers. Awake and started flags stay, so a component that moves to
// another world is not awakened a second time.
void SceneNode::SetWorldRecursive(World* world) {
    if (m_world) m_world->TreeChanged();
    if (world) world->TreeChanged();
    m_world = world;
    for (auto& c : m_children) c->SetWorldRecursive(world);
}

// The taken node keeps its m_world. A caller that drops it at once, as FlushDestroyQueue does,
// relies on this: the destructor calls OnDestroy only when a world is set. Returns null when the
// node is not a child of this one.
std::unique_ptr<SceneNode> SceneNode::TakeChild(SceneNode* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](auto& p) { return p.get() == child; });
    if (it == m_children.end()) return nullptr;
    std::unique_ptr<SceneNode> owned = std::move(*it);
    m_children.erase(it);
    owned->LinkParent(nullptr);
    return owned;
}

std::unique_ptr<SceneNode> SceneNode::Detach() {
    if (m_parent) return m_parent->TakeChild(this);
    if (m_world) {
        auto owned = m_world->TakeRoot(this);
        if (owned) owned->SetWorldRecursive(nullptr);
        return owned;
    }
    return nullptr;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorld) {
    // A node placed below itself would form a ring that no root owns, and every walk up the
    // parents would never end.
    if (parent == this || (parent && IsAncestorOf(parent))) {
        Log::Error("cannot make node " + m_name + " a child of itself or of its own descendant");
        return;
    }
    // Read before any link changes, as it is worked out from the old parent.
    const WorldPlacement placement = m_rect.GetWorldPlacement();
    World* world = m_world;
    std::unique_ptr<SceneNode> self;
    if (m_parent) {
        self = m_parent->TakeChild(this);
    } else if (world) {
        self = world->TakeRoot(this);
    }
    // Neither a parent nor the world's root lists gave up ownership, so there is nothing to move
    // and the links stay as they were.
    if (!self) {
        Log::Error("cannot re-parent node " + m_name + ": it is owned outside the scene graph");
        return;
    }
    if (parent) {
        self->LinkParent(parent);
        // Pushed directly instead of through AddChild, which would awaken the subtree before the
        // kept placement is restored below.
        parent->m_children.push_back(std::move(self));
        if (m_world != parent->m_world) SetWorldRecursive(parent->m_world);
    } else {
        if (world) world->AddRootInternal(std::move(self), false);
    }
    if (keepWorld) m_rect.SetWorldPlacement(placement);
    if (m_world && ActiveInHierarchy()) m_world->AwakeTree(this);
}

int SceneNode::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& sib = m_parent->m_children;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Roots are left alone and the index is clamped to the list. For children a b c d e, moving b from
// 1 to 3 rotates b c d into c d b, giving a c d b e.
void SceneNode::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    const int cur = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == cur) return;
    if (m_world) m_world->TreeChanged();
    // One pass over the children between the two places.
    if (index > cur)
        std::rotate(sib.begin() + cur, sib.begin() + cur + 1, sib.begin() + index + 1);
    else
        std::rotate(sib.begin() + index, sib.begin() + cur, sib.begin() + cur + 1);
}

// With children a b c d and the request c, a, c, the places are a at 1 and c at 2; b and d stay,
// and the result is b d a c.
void SceneNode::MoveChildrenToEnd(std::span<SceneNode* const> children) {
    if (children.empty()) return;
    // Each moved child's last place in the list; looked up by address.
    std::vector<std::pair<const SceneNode*, size_t>> places;
    places.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] && children[i]->m_parent == this) places.emplace_back(children[i], i);
    // Stable, so equal addresses keep rising places and the loop below can overwrite with the
    // later one. std::less gives unrelated pointers a total order, which a plain < does not
    // promise.
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    // A node named twice keeps its last place.
    std::vector<std::pair<const SceneNode*, size_t>> last;
    last.reserve(places.size());
    for (const auto& place : places) {
        if (!last.empty() && last.back().first == place.first)
            last.back().second = place.second;
        else
            last.push_back(place);
    }
    const auto placeOf = [&last](const SceneNode* node) -> const size_t* {
        const auto it =
            std::lower_bound(last.begin(), last.end(), node,
                             [](const auto& p, const SceneNode* n) { return std::less<>()(p.first, n); });
        return it != last.end() && it->first == node ? &it->second : nullptr;
    };
    // One slot for each requested place; slots of strangers, nulls and earlier duplicates stay
    // empty and are skipped when appending.
    std::vector<std::unique_ptr<SceneNode>> stay, moved(children.size());
    stay.reserve(m_children.size());
    for (auto& child : m_children) {
        if (const size_t* place = placeOf(child.get()))
            moved[*place] = std::move(child);
        else
            stay.push_back(std::move(child));
    }
    for (auto& child : moved)
        if (child) stay.push_back(std::move(child));
    m_children = std::move(stay);
    if (m_world) m_world->TreeChanged();
}

void SceneNode::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

// Starts at the parent, so a node is not its own ancestor; SetParent tests that case separately.
// Null gives false.
bool SceneNode::IsAncestorOf(const SceneNode* other) const {
    for (const SceneNode* n = other ? other->m_parent : nullptr; n; n = n->m_parent)
        if (n == this) return true;
    return false;
}

Component* SceneNode::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_node = this;
    m_components.push_back(std::move(component));
    // On a detached or inactive node the component waits for AwakeTree. Here the flag is set
    // before the call, so an Awake that leads back into AwakeTree does not run twice.
    if (m_world && ActiveInHierarchy() && !raw->m_awake) {
        m_world->m_startPending = true;
        raw->m_awake = true;
        raw->Awake();
    }
    return raw;
}

// An empty path gives this node, and empty parts are skipped, so "Room//Ball" equals "Room/Ball".
// Each step takes the first child of that name and does not go back to try a namesake. Stepping
// above the root gives null. Inactive nodes are found too.
SceneNode* SceneNode::Find(std::string_view path) {
    SceneNode* cur = this;
    if (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
        cur = Root();
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        if (first != cur->m_name) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->m_parent;
            continue;
        }
        SceneNode* next = nullptr;
        for (auto& c : cur->m_children)
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return cur;
}

std::string SceneNode::Path() const {
    std::string path;
    for (const SceneNode* n = this; n; n = n->m_parent) path = "/" + n->m_name + path;
    return path;
}

// The flag lets a node be queued only once. A live node stays in the tree until FlushDestroyQueue,
// and the frame walks skip it meanwhile. A node with neither world nor parent is only marked; its
// owner frees it.
void SceneNode::Destroy() {
    if (m_destroyPending) return;
    m_destroyPending = true;
    if (m_world) {
        m_world->QueueDestroy(this);
        return;
    }
    // Not live: nothing can be walking it, so a parented node goes at once.
    if (m_parent) m_parent->TakeChild(this).reset();
}

}  // namespace platform
