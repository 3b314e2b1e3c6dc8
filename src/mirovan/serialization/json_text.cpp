/*
 * Turns values into JSON text and reads JSON tokens back without building a document. The Append
 * functions add to the end of a string. JsonCursor moves one position through a text, and its
 * inline fast paths hand over to the slower readers here when they meet white space, escapes or
 * multi-byte characters. The first fault goes through Fail, which records the place and keeps the
 * cursor failed, so a caller may make several calls and look at the error afterwards. Invalid
 * UTF-8 is repaired in both directions, while broken JSON structure is refused.
 */
#include "mirovan/serialization/json_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/float_text.h"
#include "platform/base/utf8.h"
#include "platform/services/log.h"

namespace Mirovan::Serialization {

using platform::AppendUtf8;

namespace {

constexpr const char* kHex = "0123456789abcdef";
// U+FFFD, the Unicode replacement character, stands in for bytes and surrogates that form no
// character.
constexpr char32_t kReplacement = 0xFFFD;

bool IsJsonWhitespace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The two-character escape of a byte, or none.
const char* ShortEscape(unsigned char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        default:
            return nullptr;
    }
}

}  // namespace

// The lead byte fixes the length, and each following byte must be present and have the form
// 10xxxxxx. Leads 0xC0 and 0xC1 are left out because they could only encode ASCII in an overlong
// form, and those above 0xF4 because they lie beyond U+10FFFF.
size_t Utf8SequenceLength(const unsigned char* p, size_t available) {
    if (available == 0) return 0;
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    auto cont = [&](size_t i) { return i < available && (p[i] & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        // No overlong forms and no surrogates.
        if (c == 0xE0 && p[1] < 0xA0) return 0;
        if (c == 0xED && p[1] >= 0xA0) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        // After 0xF0 a second byte below 0x90 would be an overlong form; after 0xF4 one of 0x90 or
        // more would pass U+10FFFF, the last code point.
        if (c == 0xF0 && p[1] < 0x90) return 0;
        if (c == 0xF4 && p[1] >= 0x90) return 0;
        return 4;
    }
    return 0;
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    // Each round copies a run of plain bytes in one go and then deals with the single byte or
    // sequence that stopped it, so every round moves forward.
    while (i < n) {
        size_t run = i;
        run = detail::PlainRunEnd(p, run, n);
        out.append(s.data() + i, run - i);
        i = run;
        if (i >= n) break;
        const unsigned char c = p[i];
        if (const char* escape = ShortEscape(c)) {
            out += escape;
            ++i;
            continue;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
            continue;
        }
        const size_t len = Utf8SequenceLength(p + i, n - i);
        // Only one byte is skipped, so a valid character right after a bad byte is kept. A
        // three-byte sequence cut off after two bytes becomes two replacement characters.
        if (len == 0) {
            AppendUtf8(out, kReplacement);
            ++i;
        } else {
            out.append(s.data() + i, len);
            i += len;
        }
    }
    out += '"';
}

void AppendJsonInt(std::string& out, int64_t v) {
    // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
    // room. It writes no closing zero, which is why the end pointer is used.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendJsonUInt(std::string& out, uint64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

namespace {
// Replaces what JSON cannot express before the number is formatted. The type stays F throughout,
// so a float infinity becomes the largest float and not the largest double.
template <class F>
void AppendFinite(std::string& out, F v) {
    if (std::isnan(v)) {
        platform::Log::Warning("a number that is not a number was saved as 0");
        v = 0;
    } else if (std::isinf(v)) {
        platform::Log::Warning("an infinite number was saved as the largest finite number");
        v = v > 0 ? std::numeric_limits<F>::max() : std::numeric_limits<F>::lowest();
    }
    platform::AppendShortest(out, v);
}
}  // namespace

void AppendJsonFloat(std::string& out, float v) {
    AppendFinite(out, v);
}
void AppendJsonDouble(std::string& out, double v) {
    AppendFinite(out, v);
}

JsonCursor::JsonCursor(std::string_view text) : m_text(text) {
    // A byte-order mark is not written by this system, but an editor may add one.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
}

void JsonCursor::SkipWhitespace() {
    while (m_pos < m_text.size() && IsJsonWhitespace(m_text[m_pos])) ++m_pos;
}

// White space stays consumed even when c is not there. ExpectAfterWhitespace relies on this: its
// end test and the position in its message then refer to the next real character.
bool JsonCursor::TryConsumeAfterWhitespace(char c) {
    SkipWhitespace();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

bool JsonCursor::ExpectAfterWhitespace(char c, const char* what) {
    if (Failed()) return false;
    if (TryConsumeAfterWhitespace(c)) return true;
    if (AtEnd()) return Fail(std::string("the text ends where ") + what + " was expected");
    return Fail(std::string("expected ") + what);
}

// A zero byte in the text looks the same as the end, so callers that must tell them apart ask
// AtEnd.
char JsonCursor::PeekAfterWhitespace() {
    SkipWhitespace();
    return m_pos < m_text.size() ? m_text[m_pos] : '\0';
}

bool JsonCursor::Fail(std::string_view message) {
    if (m_error.empty()) {
        size_t line = 1, column = 1;
        const size_t end = std::min(m_pos, m_text.size());
        for (size_t i = 0; i < end; ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        m_error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                  std::string(message);
    }
    return false;
}

// Level 128 is still accepted and level 129 fails. SkipValue calls itself for each level, so this
// limit also bounds its use of the stack.
bool JsonCursor::EnterNesting() {
    if (++m_depth > kMaxDepth) return Fail("nested too deeply");
    return true;
}

bool JsonCursor::ReadMemberNameSlow(std::string_view& name) {
    if (!Expect('"', "a member name")) return false;
    // Names are plain ASCII almost always: answer a view into the text then.
    const size_t start = m_pos;
    // The position stays at the start of the name during this scan. If the run ends at anything
    // but the closing quote, ReadStringInto can then read the whole name again from there.
    size_t i = start;
    i = detail::PlainRunEnd(reinterpret_cast<const unsigned char*>(m_text.data()), i, m_text.size());
    if (i - start > kMaxStringBytes) return FailLongString();
    if (i < m_text.size() && m_text[i] == '"') {
        name = m_text.substr(start, i - start);
        m_pos = i + 1;
    } else {
        // The view then points into m_scratch, so the next name that needs the buffer overwrites
        // it.
        m_scratch.clear();
        if (!ReadStringInto(m_scratch)) return false;
        name = m_scratch;
    }
    return Expect(':', "a colon after the member name");
}

bool JsonCursor::ReadStringSlow(std::string& out) {
    if (!Expect('"', "a string")) return false;
    out.clear();
    return ReadStringInto(out);
}

// Starts just after the opening quote and consumes the closing one. It appends to out without
// clearing it, so callers must pass an empty string for the length limit to count this string
// alone.
bool JsonCursor::ReadStringInto(std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(m_text.data());
    const size_t n = m_text.size();
    for (;;) {
        size_t run = m_pos;
        run = detail::PlainRunEnd(p, run, n);
        // Checked before each run is taken, so also right after an escape or a multi-byte character.
        if (out.size() + (run - m_pos) > kMaxStringBytes) return FailLongString();
        out.append(m_text.data() + m_pos, run - m_pos);
        m_pos = run;
        if (m_pos >= n) return Fail("the text ends inside a string");
        const unsigned char c = p[m_pos];
        if (c == '"') {
            ++m_pos;
            return true;
        }
        if (c == '\\') {
            if (!ReadEscape(out)) return false;
            continue;
        }
        if (c < 0x20) return Fail("a control character inside a string");
        // Bytes that are not UTF-8 are repaired, not refused: the rest of the record is still good.
        const size_t len = Utf8SequenceLength(p + m_pos, n - m_pos);
        if (len == 0) {
            AppendUtf8(out, kReplacement);
            ++m_pos;
        } else {
            out.append(m_text.data() + m_pos, len);
            m_pos += len;
        }
    }
}

bool JsonCursor::FailLongString() {
    return Fail("a string longer than " + std::to_string(kMaxStringBytes) + " bytes");
}

// Starts at the first digit and moves on only when all four are good, so a fault is reported where
// the digits begin. "00e9" builds up as 0, 0, 14 and then 14 * 16 + 9 = 233.
bool JsonCursor::ReadHex4(uint32_t& out) {
    if (m_pos + 4 > m_text.size()) return Fail("the text ends inside a \\u escape");
    out = 0;
    for (int k = 0; k < 4; ++k) {
        const char c = m_text[m_pos + k];
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else
            return Fail("a \\u escape needs four hexadecimal digits");
        out = out * 16 + d;
    }
    m_pos += 4;
    return true;
}

bool JsonCursor::ReadEscape(std::string& out) {
    ++m_pos;  // the backslash
    if (m_pos >= m_text.size()) return Fail("the text ends inside an escape");
    const char c = m_text[m_pos++];
    switch (c) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            // Steps back so that the reported position is that of the unknown letter.
            --m_pos;
            return Fail("an unknown escape");
    }
    uint32_t cp;
    if (!ReadHex4(cp)) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A high surrogate counts only together with the low one that follows it.
        if (m_pos + 6 <= m_text.size() && m_text[m_pos] == '\\' && m_text[m_pos + 1] == 'u') {
            const size_t save = m_pos;
            m_pos += 2;
            uint32_t low;
            if (!ReadHex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                return true;
            }
            m_pos = save;
        }
        AppendUtf8(out, kReplacement);
        return true;
    }
    // A low surrogate arriving here had no high one before it, so it is replaced too.
    AppendUtf8(out, (cp >= 0xDC00 && cp <= 0xDFFF) ? kReplacement : static_cast<char32_t>(cp));
    return true;
}

// White space must already be skipped. What follows the word is not looked at: in "truex" the x is
// left for the caller's next Expect to refuse.
bool JsonCursor::ReadLiteral(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) return Fail("expected a value");
    m_pos += word.size();
    return true;
}

bool JsonCursor::ReadBool(bool& out) {
    if (Failed()) return false;
    const char c = PeekAfterWhitespace();
    if (c == 't' && m_text.substr(m_pos, 4) == "true") {
        m_pos += 4;
        out = true;
        return true;
    }
    if (c == 'f' && m_text.substr(m_pos, 5) == "false") {
        m_pos += 5;
        out = false;
        return true;
    }
    return AtEnd() ? Fail("the text ends where true or false was expected") : Fail("expected true or false");
}

// Follows the JSON grammar and does not convert anything. isWhole describes the spelling, not the
// value: "1e3" is not whole, although it equals 1000.
bool JsonCursor::ScanNumber(std::string_view& token, bool& isWhole) {
    SkipWhitespace();
    const size_t start = m_pos;
    const size_t n = m_text.size();
    auto digits = [&] {
        const size_t from = m_pos;
        while (m_pos < n && IsDigit(m_text[m_pos])) ++m_pos;
        return m_pos > from;
    };
    if (m_pos < n && m_text[m_pos] == '-') ++m_pos;
    // A leading zero stands alone, as JSON requires. "012" yields the token "0" and leaves "12"
    // behind, where the caller's next token check meets it.
    if (m_pos < n && m_text[m_pos] == '0') {
        ++m_pos;
    } else if (!digits()) {
        // Goes back over a lone minus sign, so that the message points at the start of the bad
        // number.
        m_pos = start;
        return AtEnd() ? Fail("the text ends where a number was expected") : Fail("expected a number");
    }
    isWhole = true;
    if (m_pos < n && m_text[m_pos] == '.') {
        ++m_pos;
        isWhole = false;
        if (!digits()) return Fail("a number needs digits after its decimal point");
    }
    if (m_pos < n && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        ++m_pos;
        isWhole = false;
        if (m_pos < n && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
        if (!digits()) return Fail("a number needs digits in its exponent");
    }
    token = m_text.substr(start, m_pos - start);
    return true;
}

bool JsonCursor::ReadInt(int64_t& out, int64_t min, int64_t max) {
    if (Failed()) return false;
    std::string_view token;
    bool whole = false;
    if (!ScanNumber(token, whole)) return false;
    if (!whole) return Fail("expected a whole number");
    int64_t v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    // The first test catches values beyond 64 bits, the other two the caller's own limits. out is
    // written only after all of them pass, so a failed read leaves it unchanged.
    if (r.ec != std::errc() || v < min || v > max) return Fail("a whole number out of range");
    out = v;
    return true;
}

bool JsonCursor::ReadUInt(uint64_t& out, uint64_t max) {
    if (Failed()) return false;
    std::string_view token;
    bool whole = false;
    if (!ScanNumber(token, whole)) return false;
    if (!whole) return Fail("expected a whole number");
    // Minus zero is a valid JSON number equal to 0, but from_chars takes no sign for an unsigned
    // type. Any other negative number is refused below.
    if (token == "-0") token = "0";
    uint64_t v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    if (token[0] == '-' || r.ec != std::errc() || v > max) return Fail("a whole number out of range");
    out = v;
    return true;
}

namespace {
// When a number does not fit: true when it is too small (it reads as zero), false when too large.
bool IsUnderflow(std::string_view token) {
    const size_t e = token.find_first_of("eE");
    if (e != std::string_view::npos) return e + 1 < token.size() && token[e + 1] == '-';
    const std::string_view whole = token.substr(0, token.find('.'));
    return whole == "0" || whole == "-0";
}

template <class F>
bool ParseFloating(std::string_view token, F& out) {
    F v{};
    const auto r = platform::ParseFloating(token.data(), token.data() + token.size(), v);
    if (r.ec == std::errc()) {
        out = v;
        return true;
    }
    if (r.ec == std::errc::result_out_of_range && IsUnderflow(token)) {
        // Keeps the sign, so "-1e-400" reads as minus zero.
        out = token[0] == '-' ? -F(0) : F(0);
        return true;
    }
    return false;
}
}  // namespace

bool JsonCursor::ReadFloat(float& out) {
    if (Failed()) return false;
    std::string_view token;
    bool whole = false;
    if (!ScanNumber(token, whole)) return false;
    // The token is parsed as a float directly, so "1e39" fails here, above the largest float of
    // about 3.4e38, while ReadDouble can take it.
    if (!ParseFloating(token, out)) return Fail("a number too large for a float");
    return true;
}

bool JsonCursor::ReadDouble(double& out) {
    if (Failed()) return false;
    std::string_view token;
    bool whole = false;
    if (!ScanNumber(token, whole)) return false;
    if (!ParseFloating(token, out)) return Fail("a number too large");
    return true;
}

// Checks what it skips as strictly as what is read, with the same string and nesting limits, so a
// fault inside an unknown member still fails the record.
bool JsonCursor::SkipValue() {
    if (Failed()) return false;
    const char c = PeekAfterWhitespace();
    switch (c) {
        case '"': {
            ++m_pos;
            // The text is decoded and thrown away, because escapes and the length limit are
            // checked only while reading.
            std::string ignored;
            return ReadStringInto(ignored);
        }
        case 't':
            return ReadLiteral("true");
        case 'f':
            return ReadLiteral("false");
        case 'n':
            return ReadLiteral("null");
        case '{': {
            ++m_pos;
            if (!EnterNesting()) return false;
            // The empty object is tested for first, because the loop demands a member after each
            // comma. A trailing comma, as in {"a":1,}, therefore fails at the missing name.
            if (!TryConsume('}')) {
                do {
                    std::string_view name;
                    if (!ReadMemberName(name) || !SkipValue()) return false;
                } while (TryConsume(','));
                if (!Expect('}', "a comma or the end of the object")) return false;
            }
            // The early returns above skip this on purpose of no consequence: the cursor has
            // failed by then, and its depth no longer matters.
            LeaveNesting();
            return true;
        }
        case '[': {
            ++m_pos;
            if (!EnterNesting()) return false;
            if (!TryConsume(']')) {
                do {
                    // In "[1,]" this call meets the closing bracket and fails with "expected a
                    // value".
                    if (!SkipValue()) return false;
                } while (TryConsume(','));
                if (!Expect(']', "a comma or the end of the list")) return false;
            }
            LeaveNesting();
            return true;
        }
        default:
            break;
    }
    if (c == '-' || IsDigit(c)) {
        std::string_view token;
        bool whole;
        return ScanNumber(token, whole);
    }
    return AtEnd() ? Fail("the text ends where a value was expected") : Fail("expected a value");
}

}  // namespace Mirovan::Serialization
