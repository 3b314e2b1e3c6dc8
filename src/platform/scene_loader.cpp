/*
 * Turns JSON scene text into trees of scene nodes in two passes. BuildNode recursively creates the
 * nodes with their rectangles and components, then ResolveAll walks the finished trees so that
 * components can look up the nodes they refer to. The second pass has to wait for the first, since
 * a reference may name a node that comes later in the text. A problem in one node does not stop
 * the load: it is noted in a Build object handed down the recursion, and loading goes on with the
 * rest. The build list reader at the end is separate and stricter.
 */
#include "platform/scene_loader.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/log.h"

namespace platform {

// Empty parts are left out, so a problem with the whole file reads "a.json: cannot read the file",
// with no node or field between.
std::string SceneIssue::ToString() const {
    std::string s = file;
    if (!nodePath.empty()) s += ": node " + nodePath;
    if (!field.empty()) s += ": field " + field;
    return s + ": " + message;
}

// State of one load, passed by reference through the recursion so that issues from any depth land
// in one list under the same file label.
struct SceneLoader::Build {
    std::string file;
    std::vector<SceneIssue> issues;
    void Issue(const std::string& node, const std::string& field, std::string msg) {
        issues.push_back({file, node, field, std::move(msg)});
    }
};

namespace {

// Gives nullopt only when the file cannot be opened. An empty file gives an empty string, which
// the callers then report as bad JSON or a bad build list.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// These lists serve only to report unknown keys. A field newly read in BuildNode or ReadRect must
// be added here too, or it is reported as unknown although it works.
const std::vector<std::string> kNodeKeys = {"name", "active", "rect", "components", "children"};
const std::vector<std::string> kRectKeys = {"anchorMin", "anchorMax", "pivot",     "pos",      "size",
                                            "scale",     "rotation",  "offsetMin", "offsetMax"};

}  // namespace

SceneLoadResult SceneLoader::LoadFile(const std::string& path, bool logIssues) const {
    auto text = ReadWholeFile(path);
    if (!text) {
        SceneLoadResult r;
        // This path returns before LoadText, so it has to log its own issue. Every other issue is
        // logged at the end of LoadText.
        r.issues.push_back({path, "", "", "cannot read the file"});
        if (logIssues) Log::Error(r.issues.back().ToString());
        return r;
    }
    return LoadText(*text, path, logIssues);
}

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileLabel,
                                      bool logIssues) const {
    SceneLoadResult result;
    Build b{fileLabel, {}};
    // The false turns exceptions off: broken text gives a discarded value instead of a throw.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // Parse again with exceptions only to learn where it broke.
        std::string where = "not valid JSON";
        try {
            const Json reparsed = Json::parse(text);
            (void)reparsed;
        } catch (const Json::parse_error& e) {
            where = std::string("not valid JSON (") + e.what() + ")";
        }
        b.Issue("", "", where);
    } else if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) {
        b.Issue("", "nodes", "a scene file is an object with a \"nodes\" list");
    } else {
        // An unknown top-level key is reported but the nodes still load. "comment" is accepted
        // only at this level, not inside a node.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "nodes" && it.key() != "comment") b.Issue("", it.key(), "unknown field");
        for (const auto& desc : doc["nodes"]) {
            auto node = BuildNode(desc, "", b);
            if (node) result.roots.push_back(std::move(node));
        }
        // Resolving starts once all roots are in the result, so a component in the first root can
        // refer to a node in the last. Roots are asked in file order and the first that finds the
        // path wins.
        ResolveContext ctx;
        ctx.findAbsolute = [&](const std::string& path) -> SceneNode* {
            for (auto& r : result.roots)
                if (SceneNode* n = r->Find(path)) return n;
            return nullptr;
        };
        for (auto& r : result.roots) ResolveAll(*r, ctx, fileLabel, b.issues);
    }
    result.issues = std::move(b.issues);
    if (logIssues)
        for (const auto& i : result.issues) Log::Error(i.ToString());
    return result;
}

// Applies the rectangle's fields in a fixed order, whatever their order in the JSON. Missing
// fields leave the node's current values alone.
void SceneLoader::ReadRect(const Json& desc, NodeRect& rect, const std::string& nodePath, Build& b) const {
    if (!desc.is_object()) {
        b.Issue(nodePath, "rect", "expected an object, found " + JsonTypeName(desc));
        return;
    }
    FieldReadContext ctx;
    auto vec2 = [&](const char* key, auto setter) {
        auto it = desc.find(key);
        if (it == desc.end()) return;
        Vec2 v;
        // A grown issue count means ReadValue rejected the value; the setter is then skipped and
        // the rectangle keeps what it had.
        const size_t before = ctx.issues.size();
        ReadValue(*it, v, ctx, std::string("rect.") + key);
        if (ctx.issues.size() == before) setter(v);
    };
    vec2("anchorMin", [&](Vec2 v) { rect.SetAnchorMin(v); });
    vec2("anchorMax", [&](Vec2 v) { rect.SetAnchorMax(v); });
    vec2("pivot", [&](Vec2 v) { rect.SetPivot(v); });
    vec2("pos", [&](Vec2 v) { rect.SetAnchoredPosition(v); });
    vec2("size", [&](Vec2 v) { rect.SetSizeDelta(v); });
    if (auto it = desc.find("scale"); it != desc.end()) {
        Vec3 s = rect.LocalScale();
        // A plain number scales x and y alike and keeps z: 2 gives {2, 2, z}. Any other value is
        // read as a vector.
        if (it->is_number()) {
            const float u = it->get<float>();
            rect.SetLocalScale({u, u, s.z});
        } else {
            ReadValue(*it, s, ctx, "rect.scale");
            rect.SetLocalScale(s);
        }
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        float r = rect.ZRotation();
        ReadValue(*it, r, ctx, "rect.rotation");
        rect.SetZRotation(r);
    }
    // Offsets come last: they are relative to the anchors and pivot given above.
    vec2("offsetMin", [&](Vec2 v) { rect.SetOffsetMin(v); });
    vec2("offsetMax", [&](Vec2 v) { rect.SetOffsetMax(v); });
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (auto& k : kRectKeys) known = known || k == it.key();
        if (!known) ctx.Issue("rect." + it.key(), "unknown field");
    }
    // The field reader knows only field names, so the node path and file are added here.
    for (auto& i : ctx.issues) b.Issue(nodePath, i.field, i.message);
}

// Answers null only when the description is not an object; callers then skip that node and go on
// with its siblings. Every other problem still yields a node.
std::unique_ptr<SceneNode> SceneLoader::BuildNode(const Json& desc, const std::string& parentPath,
                                                  Build& b) const {
    if (!desc.is_object()) {
        b.Issue(parentPath.empty() ? "/" : parentPath, "",
                "a node is an object, found " + JsonTypeName(desc));
        return nullptr;
    }
    std::string name = "Node";
    if (auto it = desc.find("name"); it != desc.end()) {
        // A '/' would be mistaken for a separator in node paths. A bad name is reported and the
        // node is still built as "Node"; a missing name gives "Node" without an issue.
        if (it->is_string() && !it->get<std::string>().empty() &&
            it->get<std::string>().find('/') == std::string::npos)
            name = it->get<std::string>();
        else
            b.Issue(parentPath + "/?", "name", "a node name is a non-empty string without '/'");
    }
    // Roots get an empty parentPath, so a root "Room" is "/Room" and its child "Door" is
    // "/Room/Door".
    const std::string path = parentPath + "/" + name;
    auto node = std::make_unique<SceneNode>(name);
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (auto& k : kNodeKeys) known = known || k == it.key();
        if (!known) b.Issue(path, it.key(), "unknown field");
    }
    if (auto it = desc.find("active"); it != desc.end()) {
        if (it->is_boolean())
            node->SetActive(it->get<bool>());
        else
            b.Issue(path, "active", "expected true or false, found " + JsonTypeName(*it));
    }
    if (auto it = desc.find("rect"); it != desc.end()) ReadRect(*it, node->Rect(), path, b);
    if (auto it = desc.find("components"); it != desc.end()) {
        if (!it->is_array()) {
            b.Issue(path, "components", "expected a list, found " + JsonTypeName(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& cdesc = (*it)[i];
                const std::string where = "components[" + std::to_string(i) + "]";
                if (!cdesc.is_object() || !cdesc.contains("type") || !cdesc["type"].is_string()) {
                    b.Issue(path, where + ".type", "a component is an object with a \"type\" name");
                    continue;
                }
                const std::string type = cdesc["type"].get<std::string>();
                // Looked up before creation, so an unknown type costs only this component; the
                // rest of the list still loads.
                const auto* entry = m_registry.Find(type);
                if (!entry) {
                    b.Issue(path, where + ".type", "unknown component type \"" + type + "\"");
                    continue;
                }
                auto comp = m_registry.Create(type);
                FieldReadContext ctx;
                // Captures the type name and the issue list by reference, so it may be called only
                // while read runs below. For a field "item" of type "List" on "/Room", issues
                // inside the template start at "/Room#List.item".
                ctx.buildTemplate = [&, path](const Json& tdesc,
                                              const std::string& field) -> std::shared_ptr<SceneNode> {
                    // A template is its own little hierarchy: references inside it resolve within it.
                    std::unique_ptr<SceneNode> t = BuildNode(tdesc, path + "#" + type + "." + field, b);
                    if (!t) return nullptr;
                    ResolveContext rctx;
                    // Resolved here because the pass in LoadText walks only the scene's roots and
                    // their children, and a template is neither.
                    ResolveAll(*t, rctx, b.file, b.issues);
                    return std::shared_ptr<SceneNode>(std::move(t));
                };
                entry->read(*comp, cdesc, ctx);
                for (auto& issue : ctx.issues) b.Issue(path, type + "." + issue.field, issue.message);
                // A component with field issues is still added, holding whatever read could set.
                node->AddComponent(std::move(comp));
            }
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) {
            b.Issue(path, "children", "expected a list, found " + JsonTypeName(*it));
        } else {
            for (const auto& cdesc : *it) {
                auto child = BuildNode(cdesc, path, b);
                if (child) node->AddChild(std::move(child));
            }
        }
    }
    return node;
}

// Visits a node's components before its children. Components whose type is not in the registry are
// passed over.
void SceneLoader::ResolveAll(SceneNode& node, ResolveContext& ctx, const std::string& file,
                             std::vector<SceneIssue>& out) const {
    for (const auto& c : node.Components()) {
        const auto* entry = m_registry.FindByType(typeid(*c));
        if (!entry) continue;
        // The context is shared by the whole walk; without the clearing, issues of earlier
        // components would be reported again under this one.
        ctx.issues.clear();
        entry->resolve(*c, ctx);
        for (auto& i : ctx.issues) out.push_back({file, node.Path(), entry->name + "." + i.field, i.message});
    }
    for (const auto& ch : node.Children()) ResolveAll(*ch, ctx, file, out);
}

std::vector<std::string> ReadBuildList(const std::string& buildFile) {
    auto text = ReadWholeFile(buildFile);
    if (!text) {
        Log::Error(buildFile + ": cannot read the build list");
        return {};
    }
    Json doc = Json::parse(*text, nullptr, false);
    std::vector<std::string> names;
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error(buildFile + ": a build list is an object with a \"scenes\" list of names");
        return {};
    }
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) {
            // One bad entry rejects the whole list, because a scene's position is its build index.
            // Skipping the 5 in ["menu", 5, "room"] would move "room" from index 2 to 1.
            Log::Error(buildFile + ": field scenes: every entry is a scene name");
            return {};
        }
        names.push_back(s.get<std::string>());
    }
    return names;
}

}  // namespace platform
