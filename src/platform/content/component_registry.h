// The registry of component types that scene files may name by "type". Each entry knows how to
// create its type and how to read, copy, write and resolve its declared fields.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/field_json.h"
#include "platform/content/field_types.h"
#include "platform/content/fields.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_node.h"
#include "platform/services/misuse.h"

namespace platform {

// Maps the nodes and components of a copied subtree to their copies.
struct CopyMap {
    std::unordered_map<const SceneNode*, SceneNode*> nodes;
    std::unordered_map<const Component*, Component*> components;
};

// Finds the targets of references: relative paths from the owning node, absolute ones among the roots.
struct ResolveContext {
    std::function<SceneNode*(const std::string& absolutePath)> findAbsolute;
    std::vector<FieldIssue> issues;
    // Problems beyond kMaxFieldIssues, counted only.
    size_t droppedIssues = 0;

    void Issue(const std::string& field, std::string message) {
        if (issues.size() >= kMaxFieldIssues) {
            ++droppedIssues;
            return;
        }
        issues.push_back({field, std::move(message)});
    }
};

using TemplateVisitor = std::function<void(const std::string& field, const SceneNode& root)>;
using TextVisitor = std::function<void(const std::string& text)>;

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::vector<std::string> fieldNames;
        // What each field holds, in the order of fieldNames (for the component reference).
        std::vector<std::string> fieldTypes;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, const Json&, FieldReadContext&)> read;
        std::function<void(const Component&, Component&, const CopyMap&)> copy;
        std::function<void(Component&, ResolveContext&)> resolve;
        std::function<OrderedJson(const Component&)> write;
        // Refuses values the type cannot work with, after its fields are read from a scene file: reports
        // them and puts the type's defaults back. Most types need none.
        std::function<void(Component&, FieldReadContext&)> check;
        // Calls the visitor for every node template the component's fields hold, with the field's name.
        std::function<void(const Component&, const TemplateVisitor&)> templates;
        // Calls the visitor with every text the component's fields hold, in records and lists too.
        std::function<void(const Component&, const TextVisitor&)> texts;
    };

    // The registry the game, the tools and the tests share.
    static ComponentRegistry& Global();

    // The same type under the same name again changes nothing (its check stays). A name that is taken by
    // another type, or a type that has a name already, is a misuse: the first registration stays.
    template <class T>
    void Register(const std::string& name);
    // Sets the check of a registered type (see Entry::check).
    void SetCheck(const std::string& name, std::function<void(Component&, FieldReadContext&)> check);

    const Entry* Find(const std::string& name) const;
    const Entry* FindByType(const std::type_info& type) const;
    // The entry of the component's own (most derived) type.
    const Entry* FindFor(const Component& component) const;
    std::vector<std::string> Names() const;
    // A new component of the named type, or none when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;

private:
    std::map<std::string, Entry> m_entries;
    std::unordered_map<std::type_index, std::string> m_byType;
};

// A ScreenScaler's reference resolution, per side in design units; the loader refuses others.
inline constexpr float kMinReferenceSide = 1.f;
inline constexpr float kMaxReferenceSide = 16384.f;

// Registers the platform's display components (ImageView, FadeGroup, TextLabel, ScreenScaler, ClipMask).
void RegisterDisplayComponents(ComponentRegistry& registry);

// Deep-copies a node subtree with its components (their declared fields) and children; references that
// point inside the copied subtree are remapped to the copies, others keep their targets. The copy is
// detached: add it to a parent to make it live. Unregistered components are not copied (logged).
std::unique_ptr<SceneNode> CopyNode(const SceneNode& source,
                                    const ComponentRegistry& registry = ComponentRegistry::Global());

// Copies a template under a parent. With keepWorld the copy keeps its world placement, otherwise the
// template's local values. The copy is awakened as soon as it is live and active.
SceneNode* Instantiate(const SceneNode& source, SceneNode* parent, bool keepWorld = false,
                       const ComponentRegistry& registry = ComponentRegistry::Global());

namespace detail {

// Resolves a node path relative to an owner.
SceneNode* FindRef(SceneNode* owner, const std::string& path, ResolveContext& ctx);
// The "#TypeName" suffix of a component path, split off.
std::string SplitTypeSuffix(std::string& path);
const std::string& ComponentTypeName(const Component& c);

template <class T>
void CopyValue(const T& src, T& dst, const CopyMap& map);

template <class T>
void CopyRecord(const T& src, T& dst, const CopyMap& map) {
    std::vector<const void*> ptrs;
    auto gather = [&ptrs](const char*, auto& v) { ptrs.push_back(&v); };
    const_cast<T&>(src).Fields(gather);
    size_t i = 0;
    auto assign = [&](const char*, auto& v) {
        using F = std::decay_t<decltype(v)>;
        CopyValue(*static_cast<const F*>(ptrs[i++]), v, map);
    };
    dst.Fields(assign);
}

template <class T>
void CopyValue(const T& src, T& dst, const CopyMap& map) {
    if constexpr (std::is_same_v<T, NodeRef>) {
        dst.path = src.path;
        auto it = map.nodes.find(src.Get());
        dst.Set(it != map.nodes.end() ? it->second : src.Get());
    } else if constexpr (kIsCompRef<T>) {
        dst.path = src.path;
        dst.Set(src.Get());
        if (src.Get()) {
            auto* base = dynamic_cast<const Component*>(src.Get());
            auto it = base ? map.components.find(base) : map.components.end();
            if (it != map.components.end())
                dst.Set(dynamic_cast<typename detail::IsCompRef<T>::Target*>(it->second));
        }
    } else if constexpr (kIsVector<T>) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) CopyValue(src[i], dst[i], map);
    } else if constexpr (Record<T>) {
        CopyRecord(src, dst, map);
    } else {
        dst = src;
    }
}

template <class T>
void ResolveValue(T& v, SceneNode* owner, ResolveContext& ctx, const std::string& field);

template <class T>
void ResolveRecord(T& rec, SceneNode* owner, ResolveContext& ctx, const std::string& prefix) {
    auto visit = [&](const char* name, auto& v) {
        ResolveValue(v, owner, ctx, prefix.empty() ? std::string(name) : prefix + "." + name);
    };
    rec.Fields(visit);
}

template <class T>
void ResolveValue(T& v, SceneNode* owner, ResolveContext& ctx, const std::string& field) {
    if constexpr (std::is_same_v<T, NodeRef>) {
        v.Set(nullptr);
        if (v.path.empty()) return;
        v.Set(FindRef(owner, v.path, ctx));
        if (!v.Get()) ctx.Issue(field, "refers to a node that does not exist: " + Clip(v.path, 256));
    } else if constexpr (kIsCompRef<T>) {
        using Target = typename detail::IsCompRef<T>::Target;
        v.Set(nullptr);
        if (v.path.empty()) return;
        std::string path = v.path;
        const std::string typeName = SplitTypeSuffix(path);
        SceneNode* node = FindRef(owner, path, ctx);
        if (!node) {
            ctx.Issue(field, "refers to a node that does not exist: " + Clip(path, 256));
            return;
        }
        for (const auto& c : node->Components()) {
            if (!typeName.empty() && ComponentTypeName(*c) != typeName) continue;
            if (auto* t = dynamic_cast<Target*>(c.get())) {
                v.Set(t);
                return;
            }
        }
        ctx.Issue(field, "node " + Clip(path, 256) + " has no component of the needed kind" +
                             (typeName.empty() ? std::string() : " " + Clip(typeName)));
    } else if constexpr (kIsVector<T>) {
        for (size_t i = 0; i < v.size(); ++i)
            ResolveValue(v[i], owner, ctx, field + "[" + std::to_string(i) + "]");
    } else if constexpr (Record<T>) {
        ResolveRecord(v, owner, ctx, field);
    }
}

template <class T>
void VisitTemplates(const T& v, const std::string& field, const TemplateVisitor& visit) {
    if constexpr (std::is_same_v<T, NodeTemplate>) {
        if (v.node) visit(field, *v.node);
    } else if constexpr (kIsVector<T>) {
        for (size_t i = 0; i < v.size(); ++i)
            VisitTemplates(v[i], field + "[" + std::to_string(i) + "]", visit);
    } else if constexpr (Record<T>) {
        auto each = [&](const char* name, auto& f) {
            VisitTemplates(f, field.empty() ? std::string(name) : field + "." + name, visit);
        };
        const_cast<T&>(v).Fields(each);
    }
}

template <class T>
void VisitTexts(const T& v, const TextVisitor& visit) {
    if constexpr (std::is_same_v<T, std::string>) {
        visit(v);
    } else if constexpr (kIsVector<T>) {
        for (const auto& e : v) VisitTexts(e, visit);
    } else if constexpr (Record<T>) {
        auto each = [&](const char*, auto& f) { VisitTexts(f, visit); };
        const_cast<T&>(v).Fields(each);
    }
}

}  // namespace detail

template <class T>
void ComponentRegistry::Register(const std::string& name) {
    if (const auto it = m_byType.find(typeid(T)); it != m_byType.end()) {
        (void)PLATFORM_MISUSE(it->second != name,
                              "component type " + it->second + " registered a second time, as " + name);
        return;
    }
    if (PLATFORM_MISUSE(m_entries.count(name) > 0,
                        "component name " + name + " registered for a second type"))
        return;
    Entry e;
    e.name = name;
    e.type = typeid(T);
    e.create = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
    if constexpr (Record<T>) {
        e.fieldNames = FieldNames<T>();
        e.fieldTypes = FieldTypeNames<T>();
        e.read = [](Component& c, const Json& j, FieldReadContext& ctx) {
            ReadRecordFields(j, static_cast<T&>(c), ctx, "", {"type"});
        };
        e.copy = [](const Component& s, Component& d, const CopyMap& map) {
            detail::CopyRecord(static_cast<const T&>(s), static_cast<T&>(d), map);
        };
        e.resolve = [](Component& c, ResolveContext& ctx) {
            detail::ResolveRecord(static_cast<T&>(c), c.Node(), ctx, "");
        };
        e.templates = [](const Component& c, const TemplateVisitor& visit) {
            detail::VisitTemplates(static_cast<const T&>(c), "", visit);
        };
        e.texts = [](const Component& c, const TextVisitor& visit) {
            detail::VisitTexts(static_cast<const T&>(c), visit);
        };
        e.write = [name](const Component& c) {
            OrderedJson j = OrderedJson::object();
            j["type"] = name;
            OrderedJson fields = WriteRecord(static_cast<const T&>(c));
            for (auto& [k, v] : fields.items()) j[k] = v;
            return j;
        };
    } else {
        e.read = [](Component&, const Json& j, FieldReadContext& ctx) {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "type" && ctx.reportUnknown) ctx.Issue(it.key(), "unknown field");
        };
        e.copy = [](const Component&, Component&, const CopyMap&) {};
        e.resolve = [](Component&, ResolveContext&) {};
        e.templates = [](const Component&, const TemplateVisitor&) {};
        e.texts = [](const Component&, const TextVisitor&) {};
        e.write = [name](const Component&) { return OrderedJson{{"type", name}}; };
    }
    m_byType[typeid(T)] = name;
    m_entries[name] = std::move(e);
}

}  // namespace platform
