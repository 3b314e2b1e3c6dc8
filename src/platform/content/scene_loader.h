// Builds scene graph nodes from JSON scene files. A file holds {"nodes": [...]}: root nodes, each with a
// name, an active flag, a rectangle, components ("type" plus declared fields) and children. Bad content
// is reported, naming the file, the node path and the field, and everything else still loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/content/field_json.h"
#include "platform/scene/scene_node.h"

namespace platform {

// What one scene file may hold (docs/scene-format.md, "Limits"); field-level limits are in field_json.h.
// The shipped scenes are far inside all of them.
struct SceneLimits {
    static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
    static constexpr size_t kMaxBuildListBytes = 1024 * 1024;
    // JSON nesting, checked before parsing.
    static constexpr size_t kMaxJsonDepth = 512;
    // Levels of children and of templates together: a root is at level 1, its children and the roots of
    // templates held by its components at level 2.
    static constexpr int kMaxNodeDepth = 64;
    static constexpr size_t kMaxNodes = 50000;
    static constexpr size_t kMaxComponents = 100000;
    static constexpr size_t kMaxNameBytes = 256;
    // Problems listed per file; the rest are counted in one last line.
    static constexpr size_t kMaxIssues = 1000;
};

struct SceneIssue {
    std::string file;
    std::string nodePath;
    std::string field;
    std::string message;

    // "file: node /A/B: field f: message"
    std::string ToString() const;
};

struct SceneLoadResult {
    std::vector<std::unique_ptr<SceneNode>> roots;
    std::vector<SceneIssue> issues;
    bool ok() const { return issues.empty(); }
};

class SceneLoader {
public:
    explicit SceneLoader(const ComponentRegistry& registry = ComponentRegistry::Global())
        : m_registry(registry) {}

    // Each issue is also logged at error level unless logIssues is false (the validator prints its own).
    SceneLoadResult LoadFile(const std::string& path, bool logIssues = true) const;
    SceneLoadResult LoadText(const std::string& text, const std::string& fileLabel,
                             bool logIssues = true) const;

private:
    struct Build;
    struct Trail;
    std::unique_ptr<SceneNode> BuildNode(const Json& desc, const Trail* parent, int depth, Build& b) const;
    void ReadRect(const Json& desc, NodeRect& rect, const Trail& node, Build& b) const;
    void ResolveAll(SceneNode& node, ResolveContext& ctx, Build& b) const;

    const ComponentRegistry& m_registry;
};

// The build list: content/scenes/build.json holding {"scenes": ["menu", "room", ...]}; the order is the
// build index. Answers an empty list (logged) when the file is missing, malformed or over its size cap.
std::vector<std::string> ReadBuildList(const std::string& buildFile);

}  // namespace platform
