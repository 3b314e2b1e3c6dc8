// The encoding of every persisted record: one compact JSON object whose members are the record's
// declared fields (Fields()), in declaration order. Reading matches members to fields by name, ignores
// members the record does not have and leaves fields without a member at their creation value.
// The reader goes straight from the text into the record, with no document in between.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "mirovan/serialization/json_text.h"
#include "platform/content/fields.h"

namespace Mirovan::Serialization {

template <class T>
void WriteJsonValue(std::string& out, const T& v);

template <platform::Record T>
void WriteJsonRecord(std::string& out, const T& rec) {
    out += '{';
    bool first = true;
    auto member = [&](const char* name, auto& value) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, name);
        out += ':';
        WriteJsonValue(out, value);
    };
    // Fields() is the one list of fields; it does not change the record.
    const_cast<T&>(rec).Fields(member);
    out += '}';
}

template <class T>
void WriteJsonValue(std::string& out, const T& v) {
    constexpr platform::FieldKind kind = platform::kFieldKind<T>;
    if constexpr (kind == platform::FieldKind::Flag) {
        out += v ? "true" : "false";
    } else if constexpr (kind == platform::FieldKind::Enumeration) {
        WriteJsonValue(out, static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (kind == platform::FieldKind::WholeNumber && std::is_signed_v<T>) {
        AppendJsonInt(out, static_cast<int64_t>(v));
    } else if constexpr (kind == platform::FieldKind::WholeNumber) {
        AppendJsonUInt(out, static_cast<uint64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        AppendJsonFloat(out, v);
    } else if constexpr (std::is_same_v<T, double>) {
        AppendJsonDouble(out, v);
    } else if constexpr (kind == platform::FieldKind::Text) {
        AppendJsonString(out, v);
    } else if constexpr (kind == platform::FieldKind::List) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            WriteJsonValue(out, v[i]);
        }
        out += ']';
    } else if constexpr (kind == platform::FieldKind::Nested) {
        WriteJsonRecord(out, v);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported in persisted records");
    }
}

// The record as its JSON text.
template <platform::Record T>
std::string EncodeRecord(const T& rec) {
    std::string out;
    out.reserve(256);
    WriteJsonRecord(out, rec);
    return out;
}

template <class T>
bool ReadJsonValue(JsonCursor& c, T& out);

template <platform::Record T>
bool ReadJsonRecord(JsonCursor& c, T& rec) {
    if (!c.Expect('{', "an object")) return false;
    if (!c.EnterNesting()) return false;
    if (!c.TryConsume('}')) {
        do {
            std::string_view name;
            if (!c.ReadMemberName(name)) return false;
            bool matched = false;
            bool ok = true;
            auto member = [&](const char* field, auto& value) {
                if (matched || name != field) return;
                matched = true;
                ok = ReadJsonValue(c, value);
            };
            rec.Fields(member);
            if (!ok) return false;
            // A member the record does not have (an older or newer file): skipped.
            if (!matched && !c.SkipValue()) return false;
        } while (c.TryConsume(','));
        if (!c.Expect('}', "a comma or the end of the object")) return false;
    }
    c.LeaveNesting();
    return true;
}

template <class T>
bool ReadJsonValue(JsonCursor& c, T& out) {
    constexpr platform::FieldKind kind = platform::kFieldKind<T>;
    if constexpr (kind == platform::FieldKind::Flag) {
        return c.ReadBool(out);
    } else if constexpr (kind == platform::FieldKind::Enumeration) {
        std::underlying_type_t<T> raw{};
        if (!ReadJsonValue(c, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (kind == platform::FieldKind::WholeNumber && std::is_signed_v<T>) {
        int64_t v = 0;
        if (!c.ReadInt(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (kind == platform::FieldKind::WholeNumber) {
        uint64_t v = 0;
        if (!c.ReadUInt(v, std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return c.ReadFloat(out);
    } else if constexpr (std::is_same_v<T, double>) {
        return c.ReadDouble(out);
    } else if constexpr (kind == platform::FieldKind::Text) {
        return c.ReadString(out);
    } else if constexpr (kind == platform::FieldKind::List) {
        if (!c.Expect('[', "a list")) return false;
        if (!c.EnterNesting()) return false;
        out.clear();
        if (!c.TryConsume(']')) {
            // Saved lists are rarely of one element; skip the first few regrowths.
            out.reserve(8);
            do {
                // Every element starts from a newly created value, so its missing members keep defaults.
                out.emplace_back();
                if (!ReadJsonValue(c, out.back())) return false;
            } while (c.TryConsume(','));
            if (!c.Expect(']', "a comma or the end of the list")) return false;
        }
        c.LeaveNesting();
        return true;
    } else if constexpr (kind == platform::FieldKind::Nested) {
        return ReadJsonRecord(c, out);
    } else {
        static_assert(sizeof(T) == 0, "field type not supported in persisted records");
        return false;
    }
}

// Reads a whole text as one record. On failure answers false with the reason (and where) in error;
// rec is then partly read, so callers decode into a record of their own and keep it only on success.
template <platform::Record T>
bool DecodeRecord(std::string_view text, T& rec, std::string* error = nullptr) {
    JsonCursor c(text);
    bool ok;
    if (c.PeekAfterWhitespace() == '\0' && c.AtEnd()) {
        ok = c.Fail("the text is empty");
    } else {
        ok = ReadJsonRecord(c, rec);
        c.SkipWhitespace();
        if (ok && !c.AtEnd()) ok = c.Fail("more text after the end of the record");
    }
    if (!ok && error) *error = c.Error();
    return ok;
}

}  // namespace Mirovan::Serialization
