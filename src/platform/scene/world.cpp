/*
 * Holds the root nodes, scene roots apart from persistent ones, and drives their components
 * through each frame. A frame applies screen scalers, runs the hooks, updates components, frees
 * queued nodes and last performs a requested scene load, so nodes are not pulled away by these two
 * steps in the middle of updates. While something waits for its Start, the whole tree is walked;
 * otherwise a kept list is used, with m_awake holding the sorted slots of components that do not
 * rest. Raw component pointers in both walks are paired with a handle to their node, which is
 * checked before the component is touched.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/scene/display.h"
#include "platform/services/log.h"
#include "platform/services/misuse.h"

namespace platform {

World::World() = default;

// Cleared here rather than by member destruction, because node destructors and OnDestroy may still
// call into the world and need its members alive.
World::~World() {
    Clear();
}

void World::Clear() {
    // Scene content goes before the persistent nodes, as it would on a load. Moved out first so that
    // an OnDestroy asking the world about its roots sees a consistent (shrinking) state.
    std::vector<std::unique_ptr<SceneNode>> scene = std::move(m_sceneRoots);
    m_sceneRoots.clear();
    scene.clear();
    std::vector<std::unique_ptr<SceneNode>> persistent = std::move(m_persistentRoots);
    m_persistentRoots.clear();
    persistent.clear();
    // Emptied after the nodes, since an OnDestroy above may still queue a destroy or change what
    // rests.
    m_destroyQueue.clear();
    m_frameList.clear();
    m_awake.clear();
    m_frameListStale = true;
}

// Does not awaken anything: callers first apply scalers or, in a load, add the remaining roots.
// The node must not be owned by a parent any more.
void World::AddRootInternal(std::unique_ptr<SceneNode> node, bool persistent) {
    TreeChanged();
    node->LinkParent(nullptr);
    node->SetWorldRecursive(this);
    (persistent ? m_persistentRoots : m_sceneRoots).push_back(std::move(node));
}

SceneNode* World::AddRoot(std::unique_ptr<SceneNode> node) {
    SceneNode* raw = node.get();
    AddRootInternal(std::move(node), false);
    // Before AwakeTree, so that Awake already sees the scaled layout.
    if (auto* scaler = raw->GetComponent<ScreenScaler>()) scaler->Apply(m_screenW, m_screenH);
    if (raw->ActiveInHierarchy()) AwakeTree(raw);
    return raw;
}

// Leaves the node's world pointer set, which lets a move within this world skip the subtree walk
// and lets a destroyed root still get its OnDestroy calls. Returns null for a node in neither
// list.
std::unique_ptr<SceneNode> World::TakeRoot(SceneNode* node) {
    TreeChanged();
    for (auto* list : {&m_sceneRoots, &m_persistentRoots}) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == node; });
        if (it != list->end()) {
            auto owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Scene roots come before persistent ones, which fixes the update order as well.
std::vector<SceneNode*> World::AllRoots() const {
    std::vector<SceneNode*> out;
    out.reserve(m_sceneRoots.size() + m_persistentRoots.size());
    for (auto& r : m_sceneRoots) out.push_back(r.get());
    for (auto& r : m_persistentRoots) out.push_back(r.get());
    return out;
}

void World::KeepAcrossLoads(SceneNode* node) {
    if (!node || node->GetWorld() != this) return;
    // Ownership across loads is held by roots, so the whole hierarchy around the node is kept, not
    // just the node.
    SceneNode* root = node->Root();
    for (auto& r : m_persistentRoots)
        if (r.get() == root) return;
    auto owned = TakeRoot(root);
    if (owned) m_persistentRoots.push_back(std::move(owned));
    TreeChanged();
}

void World::DrawOnTop(SceneNode* root) {
    const auto it = std::find_if(m_persistentRoots.begin(), m_persistentRoots.end(),
                                 [root](const std::unique_ptr<SceneNode>& r) { return r.get() == root; });
    // Moves the root to the end and keeps the others in order: a b c with a chosen becomes b c a.
    // Since AllRoots lists persistent roots last, it then comes after every other root. A scene
    // root is not found here and stays put.
    if (it != m_persistentRoots.end()) std::rotate(it, it + 1, m_persistentRoots.end());
    TreeChanged();
}

SceneNode* World::Find(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    // For "/Canvas/Room" the second slash is at 7, so the name is the 6 characters from 1,
    // "Canvas".
    const size_t slash = path.find('/', 1);
    const std::string_view first =
        path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    // Roots may share a name, so when one lacks the rest of the path the search goes on to the
    // next.
    for (SceneNode* r : AllRoots())
        if (r->Name() == first) {
            SceneNode* found = r->Find(path);
            if (found) return found;
        }
    return nullptr;
}

void World::SetScreenSize(int width, int height) {
    // At least one pixel each way, so scalers never receive a zero or negative size.
    m_screenW = std::max(1, width);
    m_screenH = std::max(1, height);
    ApplyScalers();
}

void World::ApplyScalers() {
    for (SceneNode* r : AllRoots())
        if (auto* scaler = r->GetComponent<ScreenScaler>()) scaler->Apply(m_screenW, m_screenH);
}

void World::SetBuildList(std::vector<std::string> names) {
    m_buildList = std::move(names);
}

int World::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i] == name) return static_cast<int>(i);
    return -1;
}

std::string World::ActiveSceneName() const {
    if (m_activeIndex < 0 || m_activeIndex >= static_cast<int>(m_buildList.size())) return {};
    return m_buildList[m_activeIndex];
}

// Only notes the name; the load happens at the end of a frame. A second call before then replaces
// the first.
bool World::LoadScene(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("scene " + name + " is not in the build list");
        return false;
    }
    m_pendingLoad = name;
    return true;
}

// The old scene roots are freed before this returns, including a component that calls it from one
// of them. A load noted by LoadScene stays pending.
bool World::LoadSceneNow(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("scene " + name + " is not in the build list");
        return false;
    }
    PerformLoad(name);
    return true;
}

void World::PerformLoad(const std::string& name) {
    const int index = BuildIndexOf(name);
    // The old scene goes first, as a whole, so no new node ever sees an old one.
    std::vector<std::unique_ptr<SceneNode>> old = std::move(m_sceneRoots);
    m_sceneRoots.clear();
    old.clear();
    // Handles of the old scene's nodes are empty by now. Those of persistent nodes remain, so
    // their destruction still takes place.
    m_destroyQueue.erase(
        std::remove_if(m_destroyQueue.begin(), m_destroyQueue.end(), [](const NodeHandle& h) { return !h; }),
        m_destroyQueue.end());
    // Set before the source builds the nodes, so ActiveSceneName already names the new scene there
    // and in each Awake.
    m_activeIndex = index;
    m_ambient.NewScene();
    std::vector<std::unique_ptr<SceneNode>> roots;
    if (m_source) roots = m_source(name, index);
    std::vector<SceneNode*> added;
    // Every root joins the world and is scaled before the first Awake, so an Awake can find nodes
    // in any root of the new scene.
    for (auto& r : roots) {
        added.push_back(r.get());
        AddRootInternal(std::move(r), false);
    }
    ApplyScalers();
    for (SceneNode* r : added)
        if (r->ActiveInHierarchy()) AwakeTree(r);
    // A copy, because a listener may add or remove listeners. One removed during these calls is
    // still called this time, and one added waits for the next load.
    auto listeners = m_loadedListeners;
    for (auto& [id, fn] : listeners) fn(index);
}

int World::AddSceneLoadedListener(SceneLoadedFn fn) {
    const int id = m_nextListenerId++;
    m_loadedListeners.emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_loadedListeners, [&](auto& p) { return p.first == id; });
}

int World::AddPreUpdateHook(FrameHook hook) {
    const int id = m_nextListenerId++;
    m_preUpdateHooks.emplace_back(id, std::move(hook));
    return id;
}

void World::RemovePreUpdateHook(int id) {
    std::erase_if(m_preUpdateHooks, [&](auto& p) { return p.first == id; });
}

// A node's own components come before its children's. An inactive node ends its branch; SetActive
// comes back for it later.
void World::AwakeTree(SceneNode* node) {
    if (!node->m_active) return;
    // Awake may add components or children; index loops see them and the flag keeps each call single.
    for (size_t i = 0; i < node->m_components.size(); ++i) {
        Component* c = node->m_components[i].get();
        // Awake now or before, it starts in the next frame (one taken out of the tree before its start too).
        if (!c->m_started) m_startPending = true;
        if (c->m_awake) continue;
        c->m_awake = true;
        c->Awake();
        // The Awake just called may have switched off or destroyed its own node. The remaining
        // components and children then stay asleep.
        if (!node->m_active || node->m_destroyPending) return;
    }
    for (size_t i = 0; i < node->m_children.size(); ++i) AwakeTree(node->m_children[i].get());
}

// A pending destroy or an inactive node leaves out its whole subtree, so the result is parents
// first, in child order.
void World::CollectActive(SceneNode* node, std::vector<Component*>& out) const {
    if (!node->m_active || node->m_destroyPending) return;
    for (auto& c : node->m_components) out.push_back(c.get());
    for (auto& ch : node->m_children) CollectActive(ch.get(), out);
}

std::vector<Component*> World::ActiveComponents() const {
    std::vector<Component*> out;
    for (SceneNode* r : AllRoots()) CollectActive(r, out);
    return out;
}

void World::Frame(float dt) {
    // Everything would start and update twice over, in the middle of its own update.
    if (PLATFORM_MISUSE(m_inFrame, "a frame started inside a frame")) return;
    m_inFrame = true;
    m_time += dt;
    ++m_frameCount;
    ApplyScalers();
    // Copied so that a hook can add or remove hooks while they run.
    auto hooks = m_preUpdateHooks;
    for (auto& [id, hook] : hooks) hook(dt);

    if (m_startPending)
        FullFrame(dt);
    else
        ListedFrame(dt);
    FlushDestroyQueue();
    if (!m_pendingLoad.empty()) {
        // Moved out before loading, so a LoadScene called from an Awake or listener of the new
        // scene is kept for the end of the next frame.
        std::string name = std::move(m_pendingLoad);
        m_pendingLoad.clear();
        PerformLoad(name);
    }
    m_inFrame = false;
}

void World::FullFrame(float dt) {
    // Cleared first: a component awakened during this frame sets it again, is not in the list
    // gathered below, and gets its Start next frame.
    m_startPending = false;
    // Starting components changes what CollectFrameList accepts, so the kept list must be gathered
    // again.
    TreeChanged();
    // Start runs for every component that is awake but not started, before any Update of this frame.
    std::vector<NodeHandle> owners;
    std::vector<Component*> comps = ActiveComponents();
    owners.reserve(comps.size());
    // Same index as comps. A component dies with its node, so its pointer may be followed only
    // while the handle still gives a node.
    for (Component* c : comps) owners.push_back(c->Node()->Handle());
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        SceneNode* n = owners[i].Get();
        // Checked again at each turn, because an earlier Start may have switched off or freed this
        // node.
        if (!n || !c->m_awake || c->m_started || !n->ActiveInHierarchy()) continue;
        c->m_started = true;
        c->Start();
    }
    // A resting component's Update does nothing, so one woken in mid-frame is simply updated at its turn.
    for (size_t i = 0; i < comps.size(); ++i) {
        SceneNode* n = owners[i].Get();
        Component* c = comps[i];
        if (!n || !c->m_hasUpdate || !c->m_started || n->m_destroyPending || !n->ActiveInHierarchy())
            continue;
        c->Update(dt);
    }
}

void World::ListedFrame(float dt) {
    if (m_frameListStale) {
        m_frameListStale = false;
        // Old slots are reset first, or a component that is no longer listed would keep an index
        // that now belongs to another. Entries whose node is gone are skipped, as their component
        // pointer is dead.
        for (const Visit& visit : m_frameList)
            if (visit.node) visit.component->m_frameSlot = Component::kNoSlot;
        m_frameList.clear();
        m_awake.clear();
        for (SceneNode* r : AllRoots()) CollectFrameList(r);
    }
    // The list stays as it is until the frame ends; a component that rests or wakes meanwhile only
    // changes m_awake, so the next place is looked up again after every visit.
    uint32_t next = 0;
    // With m_awake 1, 4, 6, visiting 1 sets next to 2. If that Update wakes slot 3, the search
    // finds 3 before 4; if it wakes slot 0, that place is already passed and waits for the next
    // frame.
    for (;;) {
        const auto it = std::lower_bound(m_awake.begin(), m_awake.end(), next);
        if (it == m_awake.end()) break;
        const uint32_t i = *it;
        next = i + 1;
        SceneNode* n = m_frameList[i].node.Get();
        Component* c = m_frameList[i].component;
        if (!n || n->m_destroyPending || !n->ActiveInHierarchy()) continue;
        c->Update(dt);
    }
}

void World::CollectFrameList(SceneNode* node) {
    if (!node->m_active || node->m_destroyPending) return;
    for (auto& c : node->m_components) {
        if (!c->m_hasUpdate || !c->m_started) continue;
        // Slots are handed out in rising order, so m_awake comes out sorted, as the binary
        // searches need. A resting component gets a slot too, and waking it later is one insert
        // instead of a new walk.
        c->m_frameSlot = static_cast<uint32_t>(m_frameList.size());
        if (!c->m_resting) m_awake.push_back(c->m_frameSlot);
        m_frameList.push_back({c.get(), node->Handle()});
    }
    for (auto& ch : node->m_children) CollectFrameList(ch.get());
}

void World::SetResting(Component* component, bool resting) {
    if (component->m_resting == resting) return;
    component->m_resting = resting;
    const uint32_t slot = component->m_frameSlot;
    // The slot may be unset or date from an earlier list, so the entry must name this very
    // component. Otherwise the flag alone is enough, as CollectFrameList reads it.
    if (slot >= m_frameList.size() || m_frameList[slot].component != component) return;
    // Erasing or inserting at the lower bound keeps the order: waking slot 5 in 1, 4, 6 gives 1,
    // 4, 5, 6.
    const auto it = std::lower_bound(m_awake.begin(), m_awake.end(), slot);
    const bool listed = it != m_awake.end() && *it == slot;
    if (resting && listed) m_awake.erase(it);
    if (!resting && !listed) m_awake.insert(it, slot);
}

// Without a world there is no list to update, so only the flag is set and counts once the
// component is listed. WakeFrames mirrors this.
void Component::RestFrames() {
    if (World* world = m_node ? m_node->GetWorld() : nullptr)
        world->SetResting(this, true);
    else
        m_resting = true;
}

void Component::WakeFrames() {
    if (World* world = m_node ? m_node->GetWorld() : nullptr)
        world->SetResting(this, false);
    else
        m_resting = false;
}

// Queued as a handle, since the node may be freed along with an ancestor before its turn.
void World::QueueDestroy(SceneNode* node) {
    TreeChanged();
    m_destroyQueue.push_back(node->Handle());
}

void World::FlushDestroyQueue() {
    // Destroying may queue more (a component's OnDestroy destroying another node): loop until empty.
    while (!m_destroyQueue.empty()) {
        // The batch is moved out because freeing nodes may push to m_destroyQueue, which would
        // invalidate a loop running over it.
        std::vector<NodeHandle> queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (NodeHandle& h : queue) {
            SceneNode* n = h.Get();
            // With a parent and its child both queued, freeing the parent takes the child along,
            // and the child's handle then gives null.
            if (!n) continue;
            if (n->m_parent) {
                // Unlinked before it is freed, so the parent no longer lists the node while its
                // OnDestroy calls run.
                n->m_parent->TakeChild(n).reset();
            } else {
                TakeRoot(n).reset();
            }
        }
    }
}

}  // namespace platform
