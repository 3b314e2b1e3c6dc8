// The live scene graph: the current scene's root nodes and the nodes kept across scene loads, the
// scene manager (build list, load by name, loaded notification) and the frame loop that drives the
// component life cycle. Owns every live node.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ambient_rest.h"
#include "platform/scene/scene_node.h"

namespace platform {

class World {
public:
    // Builds the root nodes of a scene; answers an empty list (and logs) when it cannot.
    using SceneSource =
        std::function<std::vector<std::unique_ptr<SceneNode>>(const std::string& name, int index)>;
    using SceneLoadedFn = std::function<void(int buildIndex)>;
    using FrameHook = std::function<void(float dt)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Destroys every node, scene content first, calling OnDestroy as a load would.
    void Clear();

    // Adds a root node to the current scene; a live, active node is awakened at once.
    SceneNode* AddRoot(std::unique_ptr<SceneNode> node);
    const std::vector<std::unique_ptr<SceneNode>>& SceneRoots() const { return m_sceneRoots; }
    const std::vector<std::unique_ptr<SceneNode>>& PersistentRoots() const { return m_persistentRoots; }
    // Scene roots first, then the persistent ones: the draw order of the roots.
    std::vector<SceneNode*> AllRoots() const;
    // Marks the hierarchy that holds the node to survive scene loads.
    void KeepAcrossLoads(SceneNode* node);
    // Moves a root kept across loads after the others, so that it is drawn over everything.
    void DrawOnTop(SceneNode* root);
    // Finds a node by "/Root/Child/..." over every root.
    SceneNode* Find(std::string_view path) const;

    // Screen size in pixels; every root with a ScreenScaler is re-scaled to it.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return m_screenW; }
    int ScreenHeight() const { return m_screenH; }
    // Pixels per inch when the display tells, else 0.
    float ScreenDpi() const { return m_dpi; }
    void SetScreenDpi(float dpi) { m_dpi = dpi; }

    // Scene manager.
    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& BuildList() const { return m_buildList; }
    int BuildIndexOf(const std::string& name) const;
    void SetSceneSource(SceneSource source) { m_source = std::move(source); }
    // Requests a load that completes at the end of the frame; false (logged) for a name not in the build
    // list.
    bool LoadScene(const std::string& name);
    // Loads at once (the first scene of a run).
    bool LoadSceneNow(const std::string& name);
    int ActiveSceneIndex() const { return m_activeIndex; }
    std::string ActiveSceneName() const;
    int AddSceneLoadedListener(SceneLoadedFn fn);
    void RemoveSceneLoadedListener(int id);

    // Runs once per frame before any component's Start and Update (input dispatch lives here).
    int AddPreUpdateHook(FrameHook hook);
    void RemovePreUpdateHook(int id);

    // One frame: re-scale roots, pre-update hooks, Start for new components, Update for all active ones
    // that have an Update and do not rest, then deferred destruction and a requested scene load. A frame
    // asked for inside a frame is a misuse and does not run.
    void Frame(float dt);
    uint64_t FrameCount() const { return m_frameCount; }
    // Seconds of frame time since the world was made.
    double Time() const { return m_time; }
    // When the current scene's ambient animations rest (touches since its load, its quiet time).
    AmbientRest& Ambient() { return m_ambient; }
    const AmbientRest& Ambient() const { return m_ambient; }

    // Every live, active component in draw order (tree order, roots in AllRoots order).
    std::vector<Component*> ActiveComponents() const;

    // Life-cycle entry points used by SceneNode.
    void AwakeTree(SceneNode* node);
    void QueueDestroy(SceneNode* node);
    void ApplyScalers();

    // How many components the frames visit now (started, with an Update of their own, in the tree as it
    // was at the last frame's start); and how many of them rest.
    size_t FrameListSize() const { return m_frameList.size(); }
    size_t RestingInFrameList() const { return m_frameList.size() - m_awake.size(); }
    // How many times the tree has changed (a node added, moved, reordered, shown, hidden or destroyed).
    uint64_t TreeChanges() const { return m_treeChanges; }

private:
    friend class Component;
    // A component of the frame list, with its node's handle: a node taken away in mid-frame is skipped.
    struct Visit {
        Component* component;
        NodeHandle node;
    };
    void CollectActive(SceneNode* node, std::vector<Component*>& out) const;
    // The frame of a world in which something awaits its Start: every active component, as collected now.
    void FullFrame(float dt);
    // Any other frame: the components of the frame list that do not rest, in tree order.
    void ListedFrame(float dt);
    void CollectFrameList(SceneNode* node);
    void SetResting(Component* component, bool resting);
    // The tree changed (nodes, parents, order, activity, destruction): the frame list is made again
    // before the next frame's updates.
    void TreeChanged() {
        m_frameListStale = true;
        ++m_treeChanges;
    }
    void FlushDestroyQueue();
    void PerformLoad(const std::string& name);
    std::unique_ptr<SceneNode> TakeRoot(SceneNode* node);
    void AddRootInternal(std::unique_ptr<SceneNode> node, bool persistent);
    friend class SceneNode;

    std::vector<std::unique_ptr<SceneNode>> m_sceneRoots;
    // In tree order, every started component with an Update of its own on an active node; m_awake holds
    // the places of those that do not rest, ascending.
    std::vector<Visit> m_frameList;
    std::vector<uint32_t> m_awake;
    bool m_frameListStale = true;
    uint64_t m_treeChanges = 0;
    // Something was awakened that has not started: the next frame collects everything, as Start needs.
    bool m_startPending = true;
    std::vector<std::unique_ptr<SceneNode>> m_persistentRoots;
    std::vector<NodeHandle> m_destroyQueue;
    std::vector<std::string> m_buildList;
    SceneSource m_source;
    std::vector<std::pair<int, SceneLoadedFn>> m_loadedListeners;
    std::vector<std::pair<int, FrameHook>> m_preUpdateHooks;
    int m_nextListenerId = 1;
    std::string m_pendingLoad;
    int m_activeIndex = -1;
    int m_screenW = 1280;
    int m_screenH = 720;
    float m_dpi = 0.f;
    double m_time = 0.0;
    uint64_t m_frameCount = 0;
    bool m_inFrame = false;
    AmbientRest m_ambient{*this};
};

}  // namespace platform
