// Reading and writing declared fields as JSON (nlohmann). The reader reports every problem with the
// field's path and keeps the field's current value; it never throws.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/content/fields.h"

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// What one field may hold (docs/scene-format.md, "Limits"). Longer strings and lists are refused, so
// that a hostile file cannot make the reader hold much more than the file itself.
inline constexpr size_t kMaxFieldStringBytes = 64 * 1024;
inline constexpr size_t kMaxFieldListItems = 10000;
// Problems kept per context; the rest are only counted.
inline constexpr size_t kMaxFieldIssues = 1000;
// A number too large for a double stands as this in the parsed text (see PrescanJson), so that the field
// holding it refuses it as out of range while the rest of the file still loads.
inline constexpr double kOverflowedNumber = 1e308;

struct FieldIssue {
    std::string field;
    std::string message;
};

class FieldReadContext {
public:
    // Unknown members of an object are reported (scene files) or ignored (persisted records).
    bool reportUnknown = true;
    std::vector<FieldIssue> issues;
    // Problems beyond kMaxFieldIssues, counted only.
    size_t droppedIssues = 0;
    // Builds a detached node from a description, for NodeTemplate fields; none when it cannot.
    std::function<std::shared_ptr<SceneNode>(const Json&, const std::string& field)> buildTemplate;

    void Issue(const std::string& field, std::string message) {
        if (issues.size() >= kMaxFieldIssues) {
            ++droppedIssues;
            return;
        }
        issues.push_back({field, std::move(message)});
    }
};

std::string JsonTypeName(const Json& j);
bool ReadRgbaText(const std::string& text, Rgba& out);
// Text from a file quoted in a message, cut to a readable length.
std::string Clip(std::string_view text, size_t maxBytes = 80);

// Checks JSON text before it is parsed. Nesting deeper than maxDepth refuses the text (error says where),
// so the parser and every walk over the parsed value stay bounded. A number too large for a double would
// fail the whole parse; it is rewritten as kOverflowedNumber (same length, so parse positions hold) and
// `rewritten` holds the new text.
struct JsonPrescan {
    std::string error;
    std::optional<std::string> rewritten;
};
JsonPrescan PrescanJson(std::string_view text, size_t maxDepth);

// Whether a parsed number fits a field of type T: finite, within float range for a float.
template <class T>
bool NumberFits(double d) {
    if (!std::isfinite(d)) return false;
    if constexpr (std::is_same_v<T, float>) return std::fabs(d) <= std::numeric_limits<float>::max();
    return std::fabs(d) < kOverflowedNumber;
}

template <class T>
void ReadValue(const Json& j, T& out, FieldReadContext& ctx, const std::string& field);

template <Record T>
void ReadRecord(const Json& obj, T& rec, FieldReadContext& ctx, const std::string& prefix);

namespace detail {

inline std::string Join(const std::string& prefix, const char* name) {
    return prefix.empty() ? std::string(name) : prefix + "." + name;
}

enum class FloatsRead { Ok, WrongShape, OutOfRange };

inline FloatsRead ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return FloatsRead::WrongShape;
    for (const auto& e : j)
        if (!e.is_number()) return FloatsRead::WrongShape;
    for (const auto& e : j)
        if (!NumberFits<float>(e.get<double>())) return FloatsRead::OutOfRange;
    for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
    return FloatsRead::Ok;
}

class JsonFieldReader {
public:
    JsonFieldReader(const Json& obj, FieldReadContext& ctx, std::string prefix)
        : m_obj(obj), m_ctx(ctx), m_prefix(std::move(prefix)) {}

    template <class T>
    void operator()(const char* name, T& value) {
        m_seen.emplace_back(name);
        auto it = m_obj.find(name);
        if (it == m_obj.end()) return;
        ReadValue(*it, value, m_ctx, Join(m_prefix, name));
    }

    void ReportUnknown(const std::vector<std::string>& alsoKnown) {
        if (!m_ctx.reportUnknown) return;
        for (auto it = m_obj.begin(); it != m_obj.end(); ++it) {
            const std::string& key = it.key();
            bool known = false;
            for (const auto& s : m_seen) known = known || s == key;
            for (const auto& s : alsoKnown) known = known || s == key;
            if (!known) m_ctx.Issue(Join(m_prefix, Clip(key).c_str()), "unknown field");
        }
    }

private:
    const Json& m_obj;
    FieldReadContext& m_ctx;
    std::string m_prefix;
    std::vector<std::string> m_seen;
};

}  // namespace detail

template <Record T>
void ReadRecordFields(const Json& obj, T& rec, FieldReadContext& ctx, const std::string& prefix,
                      const std::vector<std::string>& alsoKnown) {
    detail::JsonFieldReader reader(obj, ctx, prefix);
    rec.Fields(reader);
    reader.ReportUnknown(alsoKnown);
}

template <Record T>
void ReadRecord(const Json& obj, T& rec, FieldReadContext& ctx, const std::string& prefix) {
    if (!obj.is_object()) {
        ctx.Issue(prefix, "expected an object, found " + JsonTypeName(obj));
        return;
    }
    ReadRecordFields(obj, rec, ctx, prefix, {});
}

template <class T>
void ReadValue(const Json& j, T& out, FieldReadContext& ctx, const std::string& field) {
    auto wrong = [&](const char* expected) {
        ctx.Issue(field, std::string("expected ") + expected + ", found " + JsonTypeName(j));
    };
    constexpr FieldKind kind = kFieldKind<T>;
    if constexpr (kind == FieldKind::Flag) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            wrong("true or false");
    } else if constexpr (kind == FieldKind::Enumeration) {
        using U = std::underlying_type_t<T>;
        if (j.is_number_integer()) {
            const auto v = j.get<long long>();
            if constexpr (NamedEnum<T>) {
                if (v < 0 || v >= static_cast<long long>(EnumNamesOf(T{}).size())) {
                    ctx.Issue(field, "enumeration value " + std::to_string(v) + " out of range");
                    return;
                }
            }
            out = static_cast<T>(static_cast<U>(v));
        } else if (j.is_string()) {
            if constexpr (NamedEnum<T>) {
                const auto names = EnumNamesOf(T{});
                const std::string s = j.get<std::string>();
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == s) {
                        out = static_cast<T>(static_cast<U>(i));
                        return;
                    }
                std::string all;
                for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
                ctx.Issue(field, "unknown enumeration name \"" + Clip(s) + "\" (one of: " + all + ")");
            } else {
                wrong("a number");
            }
        } else {
            wrong("an enumeration name or number");
        }
    } else if constexpr (kind == FieldKind::WholeNumber) {
        // Checked in double: a whole number out of the field's range is refused, never wrapped.
        const bool whole = j.is_number_integer() || (j.is_number_float() && std::isfinite(j.get<double>()) &&
                                                     std::floor(j.get<double>()) == j.get<double>());
        if (!whole) {
            wrong("a whole number");
            return;
        }
        const double d =
            j.is_number_unsigned() ? static_cast<double>(j.get<unsigned long long>()) : j.get<double>();
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max())) {
            ctx.Issue(field, "whole number out of range");
            return;
        }
        out = j.is_number_integer() ? static_cast<T>(j.get<long long>()) : static_cast<T>(d);
    } else if constexpr (kind == FieldKind::Number) {
        if (!j.is_number())
            wrong("a number");
        else if (!NumberFits<T>(j.get<double>()))
            ctx.Issue(field, "number out of range");
        else
            out = static_cast<T>(j.get<double>());
    } else if constexpr (kind == FieldKind::Text) {
        if (!j.is_string())
            wrong("a string");
        else if (j.get_ref<const std::string&>().size() > kMaxFieldStringBytes)
            ctx.Issue(field, "a string longer than " + std::to_string(kMaxFieldStringBytes / 1024) + " KiB");
        else
            out = j.get<std::string>();
    } else if constexpr (kind == FieldKind::Point2) {
        float v[2];
        const auto got = detail::ReadFloats(j, v, 2, 2);
        if (got == detail::FloatsRead::Ok)
            out = {v[0], v[1]};
        else if (got == detail::FloatsRead::OutOfRange)
            ctx.Issue(field, "number out of range");
        else
            wrong("[x, y]");
    } else if constexpr (kind == FieldKind::Point3) {
        float v[3] = {0.f, 0.f, out.z};
        const auto got = detail::ReadFloats(j, v, 2, 3);
        if (got == detail::FloatsRead::Ok)
            out = {v[0], v[1], v[2]};
        else if (got == detail::FloatsRead::OutOfRange)
            ctx.Issue(field, "number out of range");
        else
            wrong("[x, y] or [x, y, z]");
    } else if constexpr (kind == FieldKind::Colour) {
        float v[4] = {1.f, 1.f, 1.f, 1.f};
        if (j.is_string()) {
            if (!ReadRgbaText(j.get<std::string>(), out))
                ctx.Issue(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        } else if (const auto got = detail::ReadFloats(j, v, 3, 4); got == detail::FloatsRead::Ok) {
            out = {v[0], v[1], v[2], v[3]};
        } else if (got == detail::FloatsRead::OutOfRange) {
            ctx.Issue(field, "number out of range");
        } else {
            wrong("[r, g, b] or [r, g, b, a] or \"#RRGGBBAA\"");
        }
    } else if constexpr (kind == FieldKind::NodePath || kind == FieldKind::ComponentPath) {
        if (j.is_null()) {
            out.path.clear();
        } else if (!j.is_string()) {
            wrong("a node path");
        } else if (j.get_ref<const std::string&>().size() > kMaxFieldStringBytes) {
            ctx.Issue(field, "a path longer than " + std::to_string(kMaxFieldStringBytes / 1024) + " KiB");
        } else {
            out.path = j.get<std::string>();
        }
    } else if constexpr (kind == FieldKind::Template) {
        if (!j.is_object()) {
            wrong("a node description");
        } else if (ctx.buildTemplate) {
            out.node = ctx.buildTemplate(j, field);
        } else {
            ctx.Issue(field, "node descriptions are not allowed here");
        }
    } else if constexpr (kind == FieldKind::List) {
        if (!j.is_array()) {
            wrong("a list");
            return;
        }
        if (j.size() > kMaxFieldListItems) {
            ctx.Issue(field, "a list of more than " + std::to_string(kMaxFieldListItems) + " items");
            return;
        }
        T result;
        result.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            ReadValue(j[i], result[i], ctx, field + "[" + std::to_string(i) + "]");
        out = std::move(result);
    } else if constexpr (kind == FieldKind::Nested) {
        ReadRecord(j, out, ctx, field);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by the JSON reader");
    }
}

// Writes declared fields in declaration order. References write their path; templates are left out.
template <class T>
void WriteValue(const T& v, OrderedJson& out);

template <Record T>
OrderedJson WriteRecord(const T& rec) {
    OrderedJson obj = OrderedJson::object();
    auto w = [&obj](const char* name, auto& value) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, NodeTemplate>)
            WriteValue(value, obj[name]);
    };
    const_cast<T&>(rec).Fields(w);
    return obj;
}

template <class T>
void WriteValue(const T& v, OrderedJson& out) {
    constexpr FieldKind kind = kFieldKind<T>;
    if constexpr (kind == FieldKind::Enumeration) {
        out = static_cast<long long>(v);
    } else if constexpr (kind == FieldKind::Flag || kind == FieldKind::WholeNumber ||
                         kind == FieldKind::Number || kind == FieldKind::Text) {
        out = v;
    } else if constexpr (kind == FieldKind::Point2) {
        out = OrderedJson::array({v.x, v.y});
    } else if constexpr (kind == FieldKind::Point3) {
        out = OrderedJson::array({v.x, v.y, v.z});
    } else if constexpr (kind == FieldKind::Colour) {
        out = OrderedJson::array({v.r, v.g, v.b, v.a});
    } else if constexpr (kind == FieldKind::NodePath || kind == FieldKind::ComponentPath) {
        out = v.path;
    } else if constexpr (kind == FieldKind::Template) {
        out = nullptr;
    } else if constexpr (kind == FieldKind::List) {
        out = OrderedJson::array();
        for (const auto& e : v) {
            OrderedJson item;
            WriteValue(e, item);
            out.push_back(std::move(item));
        }
    } else if constexpr (kind == FieldKind::Nested) {
        out = WriteRecord(v);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported by the JSON writer");
    }
}

}  // namespace platform
