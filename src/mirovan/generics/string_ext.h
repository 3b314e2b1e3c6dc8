// String comparisons shared by ids, events and save keys. Stateless; the texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "mirovan/generics/comparison_type.h"

namespace Mirovan {

struct StringExt {
    // Equal ignoring letter case; an empty text is never equal to anything, not even another empty one.
    // Case is folded per code point: ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic letters.
    // Bytes that are not valid UTF-8 are compared as they stand.
    static bool IsEqual(std::string_view lhs, std::string_view rhs);

    // lhs is the text being tested, rhs the configured pattern. Match is IsEqual, NotEqual its negation;
    // Contain, StartsWith and EndsWith are case-sensitive. A value outside the enumeration gives false.
    static bool Matches(std::string_view lhs, std::string_view rhs, ComparisonType type);

    // The lower-case form of one code point under the same folding as IsEqual.
    static char32_t FoldCase(char32_t cp);

    // The text with every code point replaced by FoldCase of it; bytes that are not valid UTF-8 stay as
    // they are. Folding never changes a code point's encoded length, so two non-empty texts are IsEqual
    // exactly when their folded forms are the same bytes (and texts of different byte lengths never are).
    static void FoldInto(std::string_view text, std::string& out);
};

}  // namespace Mirovan
