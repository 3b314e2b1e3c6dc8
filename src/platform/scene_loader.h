// Builds scene graph nodes from JSON scene files. A file holds {"nodes": [...]}: root nodes, each with a
// name, an active flag, a rectangle, components ("type" plus declared fields) and children. Bad content
// is reported, naming the file, the node path and the field, and everything else still loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component_registry.h"
#include "platform/field_json.h"
#include "platform/scene_node.h"

namespace platform {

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
    std::unique_ptr<SceneNode> BuildNode(const Json& desc, const std::string& parentPath, Build& b) const;
    void ReadRect(const Json& desc, NodeRect& rect, const std::string& nodePath, Build& b) const;
    void ResolveAll(SceneNode& node, ResolveContext& ctx, const std::string& file,
                    std::vector<SceneIssue>& out) const;

    const ComponentRegistry& m_registry;
};

// The build list: content/scenes/build.json holding {"scenes": ["menu", "room", ...]}; the order is the
// build index. Answers an empty list (logged) when the file is missing or malformed.
std::vector<std::string> ReadBuildList(const std::string& buildFile);

}  // namespace platform
