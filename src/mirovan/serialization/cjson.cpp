/*
 * Scans flat key/value text in one forward pass and gathers the pairs in a map. Deserialize skips
 * to a quote, takes the key up to the next quote, expects a colon, then takes the value the same
 * way. Single characters go through CharReader, which decodes UTF-8, while strings are cut out by
 * a byte search. A fault ends the loop through Fail and the entries gathered so far are returned,
 * so a caller that must know of a fault has to look at Error().
 */
#include "mirovan/serialization/cjson.h"

#include "mirovan/serialization/json_text.h"
#include "platform/services/log.h"

namespace Mirovan::Serialization {

namespace {

// The Unicode White_Space property.
bool IsUnicodeWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

char32_t CJson::CharReader::Peek(size_t* length) const {
    if (AtEnd()) {
        if (length) *length = 0;
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data() + pos);
    const size_t len = Utf8SequenceLength(p, text.size() - pos);
    char32_t cp;
    switch (len) {
        case 1:
            cp = p[0];
            break;
        case 2:
            // The two bytes carry 5 and 6 bits: C3 A9 gives (3 << 6) | 0x29, which is U+00E9.
            cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
            break;
        case 3:
            cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            break;
        case 4:
            cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
            break;
        default:
            cp = 0xFFFD;
            break;
    }
    // A bad byte still counts as one, or Read would stay in place and the scanning loops would
    // never end.
    if (length) *length = len == 0 ? 1 : len;
    return cp;
}

char32_t CJson::CharReader::Read() {
    size_t len = 0;
    const char32_t c = Peek(&len);
    pos += len;
    return c;
}

bool CJson::Fail(std::string message, const Map& map, std::string_view source) {
    m_error = std::move(message) + " at byte " + std::to_string(m_jsonReader.pos);
    platform::Log::Error((source.empty() ? std::string("flat key/value text") : std::string(source)) + ": " +
                         m_error + "; kept the " + std::to_string(map.size()) + " entries read before it");
    return false;
}

CJson::Map CJson::Deserialize(std::string_view json, std::string_view source) {
    Map map;
    m_error.clear();
    // The reader keeps a view of the caller's text, which need not outlive the call: the next call
    // replaces the view before reading.
    m_jsonReader = CharReader{json, 0};
    CharReader& r = m_jsonReader;
    if (json.size() > kMaxTextBytes) {
        m_error = "the text is " + std::to_string(json.size()) + " bytes, more than the " +
                  std::to_string(kMaxTextBytes) + " a flat table may hold";
        platform::Log::Error((source.empty() ? std::string("flat key/value text") : std::string(source)) +
                             ": " + m_error + "; nothing was read");
        return map;
    }

    // Takes every byte up to the next quote literally, then the quote; false at the end of the text or
    // past the longest string (tooLong then says so, and the position stays at the string's start).
    bool tooLong = false;
    auto collect = [&](std::string& out) {
        // The byte 0x22 never occurs inside a multi-byte UTF-8 character, so a byte search is
        // enough.
        const size_t end = r.text.find('"', r.pos);
        if (end == std::string_view::npos) {
            r.pos = r.text.size();
            return false;
        }
        if (end - r.pos > kMaxStringBytes) {
            tooLong = true;
            return false;
        }
        out.assign(r.text.substr(r.pos, end - r.pos));
        r.pos = end + 1;
        return true;
    };
    const std::string longer = " longer than " + std::to_string(kMaxStringBytes) + " bytes";
    auto skipWhitespace = [&] {
        while (!r.AtEnd() && IsUnicodeWhitespace(r.Peek())) r.Read();
    };

    for (;;) {
        // Takes one character without testing it, so the text must not start with a key's quote;
        // normally this is the opening brace. In {"a":"b"} it takes byte 0, the key is cut from
        // byte 2 and the value from byte 6, and the position reaches 8, then goes back to 7.
        r.Read();
        if (r.AtEnd()) break;
        if (r.Peek() != Quotes) continue;
        r.Read();
        std::string key;
        if (!collect(key)) {
            Fail(tooLong ? "a key" + longer : "the text ends inside a key", map, source);
            break;
        }
        skipWhitespace();
        if (r.AtEnd()) {
            Fail("the text ends after the key \"" + key + "\"", map, source);
            break;
        }
        if (r.Read() != KvSeparator) continue;
        skipWhitespace();
        if (r.AtEnd()) {
            Fail("the text ends before the value of \"" + key + "\"", map, source);
            break;
        }
        // Normally the value's opening quote; taken whatever it is.
        r.Read();
        std::string value;
        if (!collect(value)) {
            Fail(tooLong ? "the value of \"" + key + "\" is" + longer
                         : "the text ends inside the value of \"" + key + "\"",
                 map, source);
            break;
        }
        // The first value stays and the repeated one is dropped, along with the rest of the text.
        if (map.count(key)) {
            Fail("the key \"" + key + "\" is repeated", map, source);
            break;
        }
        map.emplace(std::move(key), std::move(value));
        // Step back onto the value's closing quote, which the loop's first read consumes.
        --r.pos;
    }
    return map;
}

}  // namespace Mirovan::Serialization
