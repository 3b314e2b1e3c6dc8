// The one declaration of a record's or component's fields. A type lists its fields once, in
// declaration order, through a visitor:
//     template <class V> void Fields(V& f) { f("m_id", m_id); f("m_pos", m_pos); }
// and the same list serves the scene loader, the JSON writer and reader, node copies and the validator.
// References to nodes and components are written as paths and resolved once the whole file is built.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component_handle.h"
#include "platform/scene/node_handle.h"

namespace platform {

class SceneNode;
class Component;

// A field that refers to a node: a path in the scene file, a weak handle once resolved, so it reads as
// none once the node is destroyed.
class NodeRef {
public:
    std::string path;

    NodeRef() = default;
    SceneNode* Get() const { return m_node.Get(); }
    SceneNode* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(SceneNode* node) { m_node = HandleOf(node); }
    // Whether a node was resolved or set (it may be destroyed since).
    bool IsSet() const { return m_node.WasSet(); }

private:
    NodeHandle m_node;
};

// A field that refers to a component: the path of its node, optionally followed by "#TypeName" to pick
// a registered type; without it the node's first component that is a T. Reads as none once the
// component's node is destroyed.
template <class T>
class CompRef {
public:
    std::string path;

    T* Get() const { return m_handle.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Set(T* component) { m_handle.Set(component); }

private:
    CompHandle<T> m_handle;
};

// A detached node subtree described inside a field (system templates, pool items): built with the scene
// but never live itself; live nodes are made from it by copying.
struct NodeTemplate {
    std::shared_ptr<SceneNode> node;
    SceneNode* Get() const { return node.get(); }
    explicit operator bool() const { return node != nullptr; }
};

namespace detail {
struct NullVisitor {
    template <class T>
    void operator()(const char*, T&) {}
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsCompRef : std::false_type {};
template <class T>
struct IsCompRef<CompRef<T>> : std::true_type {
    using Target = T;
};
}  // namespace detail

// A type that declares its fields.
template <class T>
concept Record = requires(T& t, detail::NullVisitor& v) {
    t.Fields(v);
};

template <class T>
inline constexpr bool kIsVector = detail::IsVector<T>::value;
template <class T>
inline constexpr bool kIsCompRef = detail::IsCompRef<T>::value;

// What a declared field holds. The scene files' reader and writer, the save files' encoding and the
// component reference all branch on this one answer, so the rules live here once: a flag is no whole
// number, an enumeration is neither, a list holds fields of one kind, and a record nests its own fields.
enum class FieldKind {
    Flag,
    Enumeration,
    WholeNumber,
    Number,
    Text,
    Point2,
    Point3,
    Colour,
    NodePath,
    ComponentPath,
    Template,
    List,
    Nested,
    Unsupported
};

template <class T>
constexpr FieldKind KindOfField() {
    if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Flag;
    else if constexpr (std::is_enum_v<T>)
        return FieldKind::Enumeration;
    else if constexpr (std::is_integral_v<T>)
        return FieldKind::WholeNumber;
    else if constexpr (std::is_floating_point_v<T>)
        return FieldKind::Number;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<T, Vec2>)
        return FieldKind::Point2;
    else if constexpr (std::is_same_v<T, Vec3>)
        return FieldKind::Point3;
    else if constexpr (std::is_same_v<T, Rgba>)
        return FieldKind::Colour;
    else if constexpr (std::is_same_v<T, NodeRef>)
        return FieldKind::NodePath;
    else if constexpr (kIsCompRef<T>)
        return FieldKind::ComponentPath;
    else if constexpr (std::is_same_v<T, NodeTemplate>)
        return FieldKind::Template;
    else if constexpr (kIsVector<T>)
        return FieldKind::List;
    else if constexpr (Record<T>)
        return FieldKind::Nested;
    else
        return FieldKind::Unsupported;
}

template <class T>
inline constexpr FieldKind kFieldKind = KindOfField<T>();

// Calls fn(name) for every field of a record type, in declaration order (validator, documentation).
template <Record T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    auto v = [&](const char* n, auto&) { names.emplace_back(n); };
    T probe{};
    probe.Fields(v);
    return names;
}

}  // namespace platform
