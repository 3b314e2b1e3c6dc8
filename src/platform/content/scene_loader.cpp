/*
 * Turns scene JSON into trees of SceneNodes plus a list of the problems met on the way. LoadFile
 * reads the text and hands it to LoadText, which checks and parses it, builds each root through
 * the recursive BuildNode, and then runs ResolveAll over the finished roots so that references can
 * reach nodes written later in the file. One Build travels by reference through the whole load, so
 * its limits and issue list cover the file as a whole, templates included. Most problems drop or
 * default just the part concerned, so a result can hold both roots and issues. ReadBuildList
 * separately reads a list of scene names.
 */
#include "platform/content/scene_loader.h"

#include <string_view>

#include "platform/services/bounded_file.h"
#include "platform/services/log.h"

namespace platform {

// Empty parts are left out: file "a.json", node "/A", field "rect" and message "bad" give "a.json:
// node /A: field rect: bad", while a problem of the file itself gives "a.json: bad".
std::string SceneIssue::ToString() const {
    std::string s = file;
    if (!nodePath.empty()) s += ": node " + nodePath;
    if (!field.empty()) s += ": field " + field;
    return s + ": " + message;
}

// A node's place while it is built: its own path segment ("/Name", or "#Type.field" where a template
// begins) below its parent's. The path text is only made when a problem is reported, so a deep file of
// long names costs no more than the file itself.
struct SceneLoader::Trail {
    // Points to a Trail further up the call stack, and segment views a string there too, so
    // neither may be kept after the BuildNode call that made them returns.
    const Trail* up;
    std::string_view segment;

    // Adds up the lengths first, then fills the string from its end, because the chain runs from
    // leaf to root. With "/B" below "/A" the size is 4: "/B" goes in at 2, then "/A" at 0, giving
    // "/A/B".
    std::string Path() const {
        size_t size = 0;
        for (const Trail* t = this; t; t = t->up) size += t->segment.size();
        std::string path(size, '\0');
        for (const Trail* t = this; t; t = t->up) {
            size -= t->segment.size();
            path.replace(size, t->segment.size(), t->segment);
        }
        return path;
    }
};

// The state of one load. The counters run over all roots, children and templates together, so
// splitting a scene into many roots does not widen the limits.
struct SceneLoader::Build {
    std::string file;
    std::vector<SceneIssue> issues;
    size_t droppedIssues = 0;
    size_t nodes = 0;
    size_t components = 0;

    // Not a plain query: when the list is full it also counts the problem as dropped, so it must
    // be called once per problem.
    bool Full() {
        if (issues.size() < SceneLimits::kMaxIssues) return false;
        ++droppedIssues;
        return true;
    }
    // A problem at a node (none: the file itself).
    void Issue(const Trail* node, const std::string& field, std::string msg) {
        // Full() is asked before the path is built, so problems past the limit cost no path text.
        if (!Full()) issues.push_back({file, node ? node->Path() : std::string(), field, std::move(msg)});
    }
    // For the resolving pass, when the Trails of the build are gone and the node can give its own
    // path.
    void Issue(const SceneNode& node, const std::string& field, std::string msg) {
        if (!Full()) issues.push_back({file, node.Path(), field, std::move(msg)});
    }
};

namespace {

// The keys BuildNode accepts on a node. A key newly read there must be added here as well, or it
// is reported as an unknown field even though it works.
const std::vector<std::string> kNodeKeys = {"name", "active", "rect", "components", "children"};
const std::vector<std::string> kRectKeys = {"anchorMin", "anchorMax", "pivot",     "pos",      "size",
                                            "scale",     "rotation",  "offsetMin", "offsetMax"};

const std::string kTooDeep = "nodes nest deeper than " + std::to_string(SceneLimits::kMaxNodeDepth) +
                             " levels (children and templates together)";

}  // namespace

// A file that can't be read gives no roots and a single issue. Otherwise the path becomes the file
// label in front of each issue.
SceneLoadResult SceneLoader::LoadFile(const std::string& path, bool logIssues) const {
    std::string error;
    auto text = ReadBoundedFile(path, SceneLimits::kMaxFileBytes, error);
    if (!text) {
        SceneLoadResult r;
        r.issues.push_back({path, "", "", error});
        if (logIssues) Log::Error(r.issues.back().ToString());
        return r;
    }
    return LoadText(*text, path, logIssues);
}

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileLabel,
                                      bool logIssues) const {
    SceneLoadResult result;
    Build b{fileLabel, {}};
    // The prescan comes before the parser and is given the nesting limit; if it reports an error,
    // the text is not parsed at all. It may also supply a rewritten text, which is then parsed in
    // place of the original.
    const JsonPrescan pre = PrescanJson(text, SceneLimits::kMaxJsonDepth);
    const std::string& json = pre.rewritten ? *pre.rewritten : text;
    // Parsing without exceptions yields a discarded value on bad input. The same value stands in
    // after a prescan error, whose own message is reported by the first branch below.
    Json doc = pre.error.empty() ? Json::parse(json, nullptr, false) : Json(Json::value_t::discarded);
    if (!pre.error.empty()) {
        b.Issue(nullptr, "", "JSON " + pre.error);
    } else if (doc.is_discarded()) {
        // Parse again with exceptions only to learn where it broke.
        std::string where = "not valid JSON";
        try {
            const Json reparsed = Json::parse(json);
            (void)reparsed;
        } catch (const Json::exception& e) {
            where = std::string("not valid JSON (") + e.what() + ")";
        }
        b.Issue(nullptr, "", where);
    } else if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) {
        b.Issue(nullptr, "nodes", "a scene file is an object with a \"nodes\" list");
    } else {
        // Unknown top-level keys are reported but don't stop the load; "comment" is accepted and
        // ignored.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "nodes" && it.key() != "comment")
                b.Issue(nullptr, Clip(it.key()), "unknown field");
        for (const auto& desc : doc["nodes"]) {
            auto node = BuildNode(desc, nullptr, 1, b);
            if (node) result.roots.push_back(std::move(node));
        }
        // Resolving waits until all roots exist, so a component in the first root can refer to a
        // node in the last.
        ResolveContext ctx;
        // Asks the roots in file order, so if two of them contain the same path, the earlier one
        // wins.
        ctx.findAbsolute = [&](const std::string& path) -> SceneNode* {
            for (auto& r : result.roots)
                if (SceneNode* n = r->Find(path)) return n;
            return nullptr;
        };
        for (auto& r : result.roots) ResolveAll(*r, ctx, b);
    }
    // Pushed straight into the list, since Issue() would refuse it: problems are dropped only once
    // the list is full. The result can therefore hold kMaxIssues + 1 entries.
    if (b.droppedIssues > 0)
        b.issues.push_back(
            {fileLabel, "", "", std::to_string(b.droppedIssues) + " more problem(s) not listed"});
    result.issues = std::move(b.issues);
    if (logIssues)
        for (const auto& i : result.issues) Log::Error(i.ToString());
    return result;
}

// Applies the keys that are present and leaves the rest of the rect as it was. Problems gather in
// a local context and are passed on under the node's path at the end.
void SceneLoader::ReadRect(const Json& desc, NodeRect& rect, const Trail& node, Build& b) const {
    if (!desc.is_object()) {
        b.Issue(&node, "rect", "expected an object, found " + JsonTypeName(desc));
        return;
    }
    FieldReadContext ctx;
    auto vec2 = [&](const char* key, auto setter) {
        auto it = desc.find(key);
        if (it == desc.end()) return;
        Vec2 v;
        // The setter runs only if reading added no issue, so a value reported as bad does not
        // overwrite what the rect already has.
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
        // A single number scales x and y alike and keeps z: 2 on a scale of (1, 1, 1) gives (2, 2,
        // 1).
        if (it->is_number()) {
            float u = s.x;
            const size_t before = ctx.issues.size();
            ReadValue(*it, u, ctx, "rect.scale");
            if (ctx.issues.size() == before) rect.SetLocalScale({u, u, s.z});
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
        if (!known) ctx.Issue("rect." + Clip(it.key()), "unknown field");
    }
    for (auto& i : ctx.issues) b.Issue(&node, i.field, i.message);
}

// Builds one node with its components and children, calling itself for children and, through
// buildTemplate, for templates. Returns null if the node limit is reached or the description is
// not an object, so callers must test the result. Other problems are reported and the node is
// still built.
std::unique_ptr<SceneNode> SceneLoader::BuildNode(const Json& desc, const Trail* parent, int depth,
                                                  Build& b) const {
    // Used before the name is known: the empty segment makes a problem show the parent's path, or
    // "/" for a root.
    const Trail here{parent, parent ? std::string_view() : std::string_view("/")};
    if (b.nodes >= SceneLimits::kMaxNodes) {
        // The increment makes the message appear once: the first node over the limit finds the
        // counter equal to it and moves it past, so later ones return silently.
        if (b.nodes++ == SceneLimits::kMaxNodes)
            b.Issue(&here, "",
                    "more than " + std::to_string(SceneLimits::kMaxNodes) +
                        " nodes in the scene; the rest are left out");
        return nullptr;
    }
    // Counted before the type check, so entries that are not objects use up the limit too.
    ++b.nodes;
    if (!desc.is_object()) {
        b.Issue(&here, "", "a node is an object, found " + JsonTypeName(desc));
        return nullptr;
    }
    // Stays in use when the name is missing or rejected, so a bad name costs the node its name but
    // not its components or children.
    std::string name = "Node";
    if (auto it = desc.find("name"); it != desc.end()) {
        // Shows "/?" as the last path part, as the given name can't be used there.
        const Trail unnamed{parent, "/?"};
        const std::string* given = it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
        if (given && given->size() > SceneLimits::kMaxNameBytes)
            b.Issue(&unnamed, "name",
                    "a node name is at most " + std::to_string(SceneLimits::kMaxNameBytes) + " bytes");
        else if (given && !given->empty() && given->find('/') == std::string::npos)
            name = *given;
        else
            b.Issue(&unnamed, "name", "a node name is a non-empty string without '/'");
    }
    // A named local, because the Trail holds just a view of it and is used until this call ends,
    // including by the recursive calls below.
    const std::string segment = "/" + name;
    const Trail trail{parent, segment};
    auto node = std::make_unique<SceneNode>(name);
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        bool known = false;
        for (auto& k : kNodeKeys) known = known || k == it.key();
        if (!known) b.Issue(&trail, Clip(it.key()), "unknown field");
    }
    if (auto it = desc.find("active"); it != desc.end()) {
        if (it->is_boolean())
            node->SetActive(it->get<bool>());
        else
            b.Issue(&trail, "active", "expected true or false, found " + JsonTypeName(*it));
    }
    if (auto it = desc.find("rect"); it != desc.end()) ReadRect(*it, node->Rect(), trail, b);
    if (auto it = desc.find("components"); it != desc.end()) {
        if (!it->is_array()) {
            b.Issue(&trail, "components", "expected a list, found " + JsonTypeName(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string where = "components[" + std::to_string(i) + "]";
                // Reported once, like the node limit. The break ends this node's list only; its
                // children are still built, and their components stop at the same counter without
                // a further message.
                if (b.components >= SceneLimits::kMaxComponents) {
                    if (b.components++ == SceneLimits::kMaxComponents)
                        b.Issue(&trail, where,
                                "more than " + std::to_string(SceneLimits::kMaxComponents) +
                                    " components in the scene; the rest are left out");
                    break;
                }
                ++b.components;
                const Json& cdesc = (*it)[i];
                if (!cdesc.is_object() || !cdesc.contains("type") || !cdesc["type"].is_string()) {
                    b.Issue(&trail, where + ".type", "a component is an object with a \"type\" name");
                    continue;
                }
                const std::string& type = cdesc["type"].get_ref<const std::string&>();
                const auto* entry = m_registry.Find(type);
                if (!entry) {
                    b.Issue(&trail, where + ".type", "unknown component type \"" + Clip(type) + "\"");
                    continue;
                }
                auto comp = m_registry.Create(type);
                FieldReadContext ctx;
                // Lets a field reader build a node subtree without knowing the loader. It captures
                // locals of this loop pass by reference, so it may be called only while the
                // component is being read.
                ctx.buildTemplate = [&](const Json& tdesc,
                                        const std::string& field) -> std::shared_ptr<SceneNode> {
                    // A template counts as one level below its owner, just as a child does, so
                    // alternating children and templates cannot get past the depth limit.
                    if (depth >= SceneLimits::kMaxNodeDepth) {
                        ctx.Issue(field, kTooDeep + "; the template is left out");
                        return nullptr;
                    }
                    // A template is its own little hierarchy: references inside it resolve within it.
                    const std::string at = "#" + type + "." + field;
                    const Trail templateTrail{&trail, at};
                    std::unique_ptr<SceneNode> t = BuildNode(tdesc, &templateTrail, depth + 1, b);
                    if (!t) return nullptr;
                    // A fresh context without findAbsolute, so the lookup over the scene's roots
                    // is not offered to the template. Its references are settled here, before the
                    // enclosing tree is complete.
                    ResolveContext rctx;
                    ResolveAll(*t, rctx, b);
                    return std::shared_ptr<SceneNode>(std::move(t));
                };
                entry->read(*comp, cdesc, ctx);
                // Runs after the read, so it sees the final field values, and also when the read
                // reported problems. Its own findings go into the same context and are passed on
                // together.
                if (entry->check) entry->check(*comp, ctx);
                for (auto& issue : ctx.issues) b.Issue(&trail, type + "." + issue.field, issue.message);
                if (ctx.droppedIssues > 0)
                    b.Issue(
                        &trail, type,
                        std::to_string(ctx.droppedIssues) + " more problem(s) in this component not listed");
                // The component is attached even if some of its fields had problems.
                node->AddComponent(std::move(comp));
            }
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) {
            // Roots have depth 1, so a node at kMaxNodeDepth is still built and only its children
            // are refused. An empty list there passes without a report.
            b.Issue(&trail, "children", "expected a list, found " + JsonTypeName(*it));
        } else if (depth >= SceneLimits::kMaxNodeDepth && !it->empty()) {
            b.Issue(&trail, "children", kTooDeep + "; these children are left out");
        } else {
            for (const auto& cdesc : *it) {
                auto child = BuildNode(cdesc, &trail, depth + 1, b);
                if (child) node->AddChild(std::move(child));
            }
        }
    }
    return node;
}

// Resolves the references of all components at and below root. The tree must be complete by then,
// and the caller decides through ctx whether paths can also be looked up across roots.
void SceneLoader::ResolveAll(SceneNode& root, ResolveContext& ctx, Build& b) const {
    // Depth first, in sibling order, without recursion.
    std::vector<SceneNode*> stack{&root};
    while (!stack.empty()) {
        SceneNode& node = *stack.back();
        stack.pop_back();
        for (const auto& c : node.Components()) {
            const auto* entry = m_registry.FindFor(*c);
            if (!entry) continue;
            // One context serves all components, so its issues are cleared each time; otherwise a
            // problem would be reported again under the next component. findAbsolute is kept.
            ctx.issues.clear();
            ctx.droppedIssues = 0;
            entry->resolve(*c, ctx);
            for (auto& i : ctx.issues) b.Issue(node, entry->name + "." + i.field, i.message);
            if (ctx.droppedIssues > 0)
                b.Issue(node, entry->name,
                        std::to_string(ctx.droppedIssues) + " more reference problem(s) not listed");
        }
        const auto& children = node.Children();
        // Pushed in reverse because the stack hands back the last entry first: for children A and
        // B, B goes in before A, so A and everything below it is handled before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
}

// Returns the scene names in file order, duplicates included. It is all or nothing: any failure is
// logged and gives an empty list, which looks the same to the caller as an empty "scenes" list.
std::vector<std::string> ReadBuildList(const std::string& buildFile) {
    std::string error;
    auto text = ReadBoundedFile(buildFile, SceneLimits::kMaxBuildListBytes, error);
    if (!text) {
        // This exact text adds nothing to the sentence logged below, so it is left out; other
        // errors are appended in brackets. The comparison depends on the wording ReadBoundedFile
        // uses.
        const bool plain = error == "cannot read the file";
        Log::Error(buildFile + ": cannot read the build list" + (plain ? "" : " (" + error + ")"));
        return {};
    }
    const JsonPrescan pre = PrescanJson(*text, SceneLimits::kMaxJsonDepth);
    if (!pre.error.empty()) {
        Log::Error(buildFile + ": JSON " + pre.error);
        return {};
    }
    Json doc = Json::parse(pre.rewritten ? *pre.rewritten : *text, nullptr, false);
    std::vector<std::string> names;
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error(buildFile + ": a build list is an object with a \"scenes\" list of names");
        return {};
    }
    for (const auto& s : doc["scenes"]) {
        // One entry that is not a string discards the names already collected, so a caller never
        // gets a partial list.
        if (!s.is_string()) {
            Log::Error(buildFile + ": field scenes: every entry is a scene name");
            return {};
        }
        names.push_back(s.get<std::string>());
    }
    return names;
}

}  // namespace platform
