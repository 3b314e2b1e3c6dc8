#include "mirovan/generics/string_ext.h"

#include "platform/base/utf8.h"

namespace Mirovan {

namespace {

// Decodes the code point at text[i] and advances i. A byte that does not start a well-formed sequence
// comes back as itself, tagged above the Unicode range so it never folds or equals a real letter.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    constexpr char32_t kRawByte = 0x110000;
    size_t len = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kRawByte + b0;
    }
    if (i + len > text.size()) {
        ++i;
        return kRawByte + b0;
    }
    for (size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kRawByte + b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kRawByte + b0;
    }
    i += len;
    return cp;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
}

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

}  // namespace

char32_t StringExt::FoldCase(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return cp + 0x20;
    if (cp < 0xC0) return cp;
    // Latin-1: À..Þ except the multiplication sign.
    if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 0x20;
    if (cp < 0x100) return cp;
    // Latin Extended-A: upper/lower pairs; the dotted and dotless i (0x130, 0x131) are left alone
    // because their partners are other letters.
    if (cp < 0x180) {
        if (cp == 0x178) return 0xFF;
        if (cp == 0x130 || cp == 0x131 || cp == 0x138 || cp == 0x149 || cp == 0x17F) return cp;
        const bool oddUpper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddUpper) return (cp % 2 == 1) ? cp + 1 : cp;
        return (cp % 2 == 0) ? cp + 1 : cp;
    }
    // Greek capitals Α..Ω (0x3A2 is unassigned) and the final sigma.
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 0x20;
    if (cp == 0x3C2) return 0x3C3;
    // Cyrillic: Ѐ..Џ, А..Я, then the upper/lower pairs of the extended letters.
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
    if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) || (cp >= 0x4D0 && cp <= 0x52F))
        return (cp % 2 == 0) ? cp + 1 : cp;
    if (cp == 0x4C0) return 0x4CF;
    if (cp >= 0x4C1 && cp <= 0x4CE) return (cp % 2 == 1) ? cp + 1 : cp;
    return cp;
}

void StringExt::FoldInto(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    // Ids are nearly always ASCII: lower-case byte by byte until the first other byte.
    while (i < text.size() && IsAscii(text[i])) out += AsciiLower(text[i++]);
    while (i < text.size()) {
        const size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        if (cp >= 0x110000)
            out += text[start];
        else
            platform::AppendUtf8(out, FoldCase(cp));
    }
}

bool StringExt::IsEqual(std::string_view lhs, std::string_view rhs) {
    if (lhs.empty() || rhs.empty()) return false;
    size_t i = 0, j = 0;
    // ASCII prefix first; both sides stay on code point boundaries, so the full fold can take over.
    while (i < lhs.size() && j < rhs.size() && IsAscii(lhs[i]) && IsAscii(rhs[j])) {
        if (AsciiLower(lhs[i]) != AsciiLower(rhs[j])) return false;
        ++i, ++j;
    }
    while (i < lhs.size() && j < rhs.size()) {
        if (FoldCase(NextCodePoint(lhs, i)) != FoldCase(NextCodePoint(rhs, j))) return false;
    }
    // Equal only when both ran out together: a longer text is never equal.
    return i == lhs.size() && j == rhs.size();
}

bool StringExt::Matches(std::string_view lhs, std::string_view rhs, ComparisonType type) {
    switch (type) {
        case ComparisonType::Match:
            return IsEqual(lhs, rhs);
        case ComparisonType::Contain:
            return lhs.find(rhs) != std::string_view::npos;
        case ComparisonType::StartsWith:
            return lhs.starts_with(rhs);
        case ComparisonType::EndsWith:
            return lhs.ends_with(rhs);
        case ComparisonType::NotEqual:
            return !IsEqual(lhs, rhs);
    }
    return false;
}

}  // namespace Mirovan
