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

#include "platform/math.h"

namespace platform {

class SceneNode;
class Component;

// A field that refers to a node: a path in the scene file, a pointer once resolved.
struct NodeRef {
    SceneNode* node = nullptr;
    std::string path;

    SceneNode* Get() const { return node; }
    SceneNode* operator->() const { return node; }
    explicit operator bool() const { return node != nullptr; }
};

// A field that refers to a component: the path of its node, optionally followed by "#TypeName" to pick
// a registered type; without it the node's first component that is a T.
template <class T>
struct CompRef {
    T* ptr = nullptr;
    std::string path;

    T* Get() const { return ptr; }
    T* operator->() const { return ptr; }
    explicit operator bool() const { return ptr != nullptr; }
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
