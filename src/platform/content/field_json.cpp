/*
 * Holds the parts of the JSON field reader that need no templates: wording for messages, colours
 * from text, and a scan of raw JSON before it is parsed. The scan goes through the text once,
 * steps over strings, counts open brackets and hands each number to OverflowsDouble. It does not
 * validate the text: malformed input passes through unchanged for the parser to report.
 */
#include "platform/content/field_json.h"

#include <cctype>
#include <charconv>
#include <climits>

#include "platform/base/float_text.h"

namespace platform {

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        // Reached by the library's binary and discarded values.
        default:
            return "something else";
    }
}

// The '#' is optional and out is written only on success. "#FF8000" gives 1, 128/255 (about
// 0.502), 0 and, with no alpha digits, an alpha of 1.
bool ReadRgbaText(const std::string& text, Rgba& out) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Checked before converting, because std::stoi throws on "zz" and would accept a sign, as in
    // "+F".
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    auto byte = [&](size_t i) {
        return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.f;
    };
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
    return true;
}

std::string Clip(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // Cut before a UTF-8 continuation byte, never inside a character.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // The dots come on top of maxBytes, so the result may be three bytes longer. With maxBytes 2,
    // "aé" (three bytes) would be cut inside the é, so the cut moves back to 1 and gives "a...".
    return std::string(text.substr(0, cut)) + "...";
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a JSON number (checked against the grammar first: only valid numbers are rewritten) is too
// large for a double. The decimal order of magnitude decides most cases; near the edge the conversion does.
bool OverflowsDouble(std::string_view tok) {
    size_t i = 0;
    if (i < tok.size() && tok[i] == '-') ++i;
    const size_t intStart = i;
    // The grammar allows no digit after a leading zero: "012" stops here and is turned down by the
    // check for leftover characters.
    if (i < tok.size() && tok[i] == '0') {
        ++i;
    } else {
        if (i >= tok.size() || tok[i] < '1' || tok[i] > '9') return false;
        while (i < tok.size() && IsDigit(tok[i])) ++i;
    }
    const size_t intEnd = i;
    // Without a decimal point the fraction stays an empty range, which the zero test below relies
    // on.
    size_t fracStart = i, fracEnd = i;
    if (i < tok.size() && tok[i] == '.') {
        fracStart = ++i;
        while (i < tok.size() && IsDigit(tok[i])) ++i;
        fracEnd = i;
        if (fracEnd == fracStart) return false;
    }
    long long exponent = 0;
    if (i < tok.size() && (tok[i] == 'e' || tok[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) negative = tok[i++] == '-';
        const size_t expStart = i;
        while (i < tok.size() && IsDigit(tok[i])) {
            // Saturates: any exponent this large is far past a double either way.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (tok[i] - '0');
            ++i;
        }
        if (i == expStart) return false;
        if (negative) exponent = -exponent;
    }
    // Leftovers such as the "-2" in "1-2" mean it is no valid number, so it is left as it stands.
    if (i != tok.size()) return false;
    // The position of the first significant digit relative to the decimal point.
    long long order = 0;
    if (!(intEnd - intStart == 1 && tok[intStart] == '0')) {
        // Counts the digits before the point: 123.4 gives 3. Below 1 it is minus the zeros after
        // the point: 0.05 gives -1.
        order = static_cast<long long>(intEnd - intStart);
    } else {
        size_t z = fracStart;
        while (z < fracEnd && tok[z] == '0') ++z;
        if (z == fracEnd) return false;  // zero
        order = -static_cast<long long>(z - fracStart);
    }
    // A magnitude m puts the value from 10^(m-1) up to, but not including, 10^m. So 1e400 has 401
    // and overflows, 1e300 has 301 and fits, and 1e308 and 1e309, with 309 and 310, go to the
    // conversion.
    const long long magnitude = order + exponent;
    if (magnitude < 308) return false;
    if (magnitude > 310) return true;
    double value = 0;
    const auto [ptr, ec] = ParseFloating(tok.data(), tok.data() + tok.size(), value);
    (void)ptr;
    return ec == std::errc::result_out_of_range || !std::isfinite(value);
}

}  // namespace

JsonPrescan PrescanJson(std::string_view text, size_t maxDepth) {
    JsonPrescan out;
    size_t depth = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            // Strings may hold anything, brackets included; an unterminated one is the parser's to report.
            ++i;
            while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            // A backslash steps over two bytes, so an escaped quote does not end the string. This
            // may leave i beyond n, which the loop conditions allow for.
            ++i;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" is refused at byte 2.
            if (++depth > maxDepth) {
                out.error = "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                            std::to_string(i) + ")";
                out.rewritten.reset();
                return out;
            }
            ++i;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket must not wrap the unsigned depth round to a huge value.
            if (depth > 0) --depth;
            ++i;
        } else if (c == '-' || IsDigit(c)) {
            const size_t start = i;
            // Gathers loosely, so "1-2" is one token; OverflowsDouble applies the grammar.
            while (i < n && (IsDigit(text[i]) || text[i] == '-' || text[i] == '+' || text[i] == '.' ||
                             text[i] == 'e' || text[i] == 'E'))
                ++i;
            const std::string_view tok = text.substr(start, i - start);
            // No shorter number can overflow: "1e309" already takes five bytes.
            if (tok.size() >= 5 && OverflowsDouble(tok)) {
                // The copy is made at the first overflow only. The scan goes on over the original
                // text, whose offsets fit the copy because the lengths are equal.
                if (!out.rewritten) out.rewritten = std::string(text);
                // Every overflowing number is at least as long as its stand-in; pad with spaces.
                std::string stand = tok.front() == '-' ? "-1e308" : "1e308";
                // "-1.5e999" becomes "-1e308" and two spaces, which JSON allows after a number.
                stand.resize(tok.size(), ' ');
                out.rewritten->replace(start, tok.size(), stand);
            }
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace platform
