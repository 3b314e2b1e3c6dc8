// What each declared field holds, in words a scene author reads: the component reference in docs/ is
// printed from these, from the same field declarations the loader reads, so it cannot drift from them.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/content/fields.h"

namespace platform {

template <class T>
std::string FieldTypeName();

// The fields of a record as "`name` type" items, comma-separated.
template <Record T>
std::string RecordFieldTypes() {
    std::string out;
    auto each = [&out](const char* name, auto& value) {
        out += (out.empty() ? "`" : ", `") + std::string(name) + "` " +
               FieldTypeName<std::decay_t<decltype(value)>>();
    };
    T probe{};
    probe.Fields(each);
    return out;
}

template <class T>
std::string FieldTypeName() {
    constexpr FieldKind kind = kFieldKind<T>;
    if constexpr (kind == FieldKind::Flag) {
        return "flag";
    } else if constexpr (NamedEnum<T>) {
        std::string names;
        for (std::string_view n : EnumNamesOf(T{})) names += (names.empty() ? "" : " / ") + std::string(n);
        return "one of " + names;
    } else if constexpr (kind == FieldKind::Enumeration) {
        return "enumeration number";
    } else if constexpr (kind == FieldKind::WholeNumber) {
        return "whole number";
    } else if constexpr (kind == FieldKind::Number) {
        return "number";
    } else if constexpr (kind == FieldKind::Text) {
        return "text";
    } else if constexpr (kind == FieldKind::Point2) {
        return "[x, y]";
    } else if constexpr (kind == FieldKind::Point3) {
        return "[x, y, z]";
    } else if constexpr (kind == FieldKind::Colour) {
        return "colour";
    } else if constexpr (kind == FieldKind::NodePath) {
        return "node path";
    } else if constexpr (kind == FieldKind::ComponentPath) {
        return "component path";
    } else if constexpr (kind == FieldKind::Template) {
        return "node template";
    } else if constexpr (kind == FieldKind::List) {
        return "list of " + FieldTypeName<typename detail::IsVector<T>::Element>();
    } else if constexpr (kind == FieldKind::Nested) {
        // Records nested past a few levels (or holding lists of themselves) are named, not spelled out.
        static thread_local int depth = 0;
        if (depth >= 3) return "record";
        ++depth;
        const std::string fields = RecordFieldTypes<T>();
        --depth;
        return fields.empty() ? "record" : "record (" + fields + ")";
    } else {
        static_assert(sizeof(T) == 0, "field type without a name for the reference");
    }
}

// The type of every field of a record type, in declaration order (matching FieldNames).
template <Record T>
std::vector<std::string> FieldTypeNames() {
    std::vector<std::string> types;
    auto each = [&types](const char*, auto& value) {
        types.push_back(FieldTypeName<std::decay_t<decltype(value)>>());
    };
    T probe{};
    probe.Fields(each);
    return types;
}

}  // namespace platform
