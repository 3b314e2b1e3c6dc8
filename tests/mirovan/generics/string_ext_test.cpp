/*
 * Checks caseless comparison, case folding, the comparison kinds and how a kind is read from JSON.
 * IsEqual sets the base rule: texts are equal apart from case, and an empty text equals nothing,
 * not even another empty one. The folding test ties FoldCase and FoldInto to that rule, so
 * comparing stored folded bytes gives the same answer as calling IsEqual. Matches then runs each
 * kind with its own case rule, and ReadValue takes names, numbers and bad input. The cases sit in
 * tables walked by one loop.
 */
#include "mirovan/generics/string_ext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/content/field_json.h"

using Mirovan::ComparisonType;
using Mirovan::StringExt;

TEST(StringExt, IsEqualIgnoresCaseAndNeverMatchesEmpty) {
    struct Case {
        const char* lhs;
        const char* rhs;
        bool equal;
    };
    // The Latin A and the Cyrillic А look the same in the source but are different code points, so
    // that row has to stay false. Retyping one of them in the other script would turn it into a
    // different case without any visible change.
    const Case cases[] = {
        {"DropZoneA", "dropzonea", true},
        {"tw_show", "TW_SHOW", true},
        {"", "", false},
        {"a", "", false},
        {"", "a", false},
        {"abc", "abcd", false},
        {"abcd", "abc", false},
        {"abc", "abd", false},
        // Latin-1, Latin Extended-A, Greek and Cyrillic letters fold too.
        {"ÉCOLE", "école", true},
        {"ŁÓDŹ", "łódź", true},
        {"ΣΟΦΙΑ", "σοφια", true},
        {"Привет", "пРИВЕТ", true},
        {"ЁЖ", "ёж", true},
        {"Ÿ", "ÿ", true},
        // Signs are not letters: × and ÷ sit where a case pair would.
        {"×", "÷", false},
        // Same letter count, different letters across scripts.
        {"A", "А", false},
        // Malformed UTF-8 compares byte for byte and never equals a real letter.
        {"\xFF", "\xFF", true},
        {"\xC9", "é", false},
        {"\xC3", "\xE3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::IsEqual(c.lhs, c.rhs), c.equal) << c.lhs << " vs " << c.rhs;
}

// Matching compares folded forms as bytes, which is only sound while folding keeps each code point's
// encoded length and agrees with IsEqual, malformed bytes included.
TEST(StringExt, FoldedFormsAreEqualExactlyWhenIsEqual) {
    // The loop below runs this over the whole code point range, so a fold that changes an encoded
    // length is caught. For example İ is U+0130 and takes two bytes; folding it to a plain
    // one-byte i would fail here.
    const auto utf8Length = [](char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; };
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp)
        ASSERT_EQ(utf8Length(StringExt::FoldCase(cp)), utf8Length(cp)) << static_cast<uint32_t>(cp);

    // Each text is compared with the whole list, itself included, so one new entry is tested
    // against all the others. Some entries put an incomplete sequence right before a complete
    // two-byte letter, which exercises where folding resumes after bad bytes.
    const char* const texts[] = {"DropZoneA",
                                 "dropzonea",
                                 "DROPZONEA",
                                 "tw_show",
                                 "TW_SHOW",
                                 "ÉCOLE",
                                 "école",
                                 "ŁÓDŹ",
                                 "łódź",
                                 "ΣΟΦΙΑ",
                                 "σοφια",
                                 "σοφις",
                                 "Привет",
                                 "пРИВЕТ",
                                 "ЁЖ",
                                 "ёж",
                                 "Ÿ",
                                 "ÿ",
                                 "×",
                                 "÷",
                                 "A",
                                 "А",
                                 "\xFF",
                                 "\xC9",
                                 "é",
                                 "\xC3",
                                 "\xE3",
                                 "\xC3\xC3\xA0",
                                 "\xC3\xC3\x80",
                                 "a\xC0\x80",
                                 "A\xC0\x80",
                                 "x\xE0\xD0\x8F",
                                 "x\xE0\xD1\x9F",
                                 "\xED\xA0\x80",
                                 "İ",
                                 "i",
                                 ""};
    std::string a, b;
    for (const char* lhs : texts)
        for (const char* rhs : texts) {
            // The two buffers are reused for all pairs, so FoldInto has to replace what they held.
            // If it appended, the size check below would fail from the second call on.
            StringExt::FoldInto(lhs, a);
            StringExt::FoldInto(rhs, b);
            // Two empty texts fold to identical buffers although IsEqual calls them unequal. The
            // emptiness test carries that one exception; without it the pair of empty texts would
            // fail.
            EXPECT_EQ(!a.empty() && a == b, StringExt::IsEqual(lhs, rhs)) << lhs << " vs " << rhs;
            EXPECT_EQ(a.size(), std::string_view(lhs).size()) << lhs;
        }
}

TEST(StringExt, MatchesPerComparisonType) {
    struct Case {
        const char* text;
        const char* pattern;
        ComparisonType type;
        bool matches;
    };
    // Match and NotEqual ignore case, while Contain, StartsWith and EndsWith compare it exactly:
    // "zone" is not found in "DropZoneA", but "dropzonea" matches it. A value outside the named
    // kinds matches nothing, even when both texts are identical.
    const Case cases[] = {
        {"DropZoneA", "dropzonea", ComparisonType::Match, true},
        {"", "", ComparisonType::Match, false},
        {"DropZoneA", "Zone", ComparisonType::Contain, true},
        {"DropZoneA", "zone", ComparisonType::Contain, false},
        {"Zone", "DropZoneA", ComparisonType::Contain, false},
        {"DropZoneA", "Drop", ComparisonType::StartsWith, true},
        {"DropZoneA", "drop", ComparisonType::StartsWith, false},
        {"DropZoneA", "ZoneA", ComparisonType::StartsWith, false},
        {"DropZoneA", "ZoneA", ComparisonType::EndsWith, true},
        {"DropZoneA", "zonea", ComparisonType::EndsWith, false},
        {"DropZoneA", "dropzonea", ComparisonType::NotEqual, false},
        {"DropZoneA", "DropZoneB", ComparisonType::NotEqual, true},
        // Two empty texts are never equal, so they are "not equal".
        {"", "", ComparisonType::NotEqual, true},
        {"DropZoneA", "DropZoneA", static_cast<ComparisonType>(5), false},
        {"DropZoneA", "DropZoneA", static_cast<ComparisonType>(-1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExt::Matches(c.text, c.pattern, c.type), c.matches)
            << c.text << " / " << c.pattern << " type " << static_cast<int>(c.type);
}

TEST(ComparisonType, SceneFilesNameOrNumberTheValues) {
    struct Case {
        platform::Json json;
        ComparisonType expected;
        bool issue;
    };
    // A stored kind may be a name or a number, so renaming or renumbering the enum changes how
    // existing data reads. Number 4 is NotEqual, and 5 is already out of range.
    const Case cases[] = {
        {"Match", ComparisonType::Match, false},
        {"Contain", ComparisonType::Contain, false},
        {"StartsWith", ComparisonType::StartsWith, false},
        {"EndsWith", ComparisonType::EndsWith, false},
        {"NotEqual", ComparisonType::NotEqual, false},
        {4, ComparisonType::NotEqual, false},
        // Bad values keep the field as it was and are reported.
        {"contains", ComparisonType::Match, true},
        {5, ComparisonType::Match, true},
    };
    for (const auto& c : cases) {
        // A fresh context per row keeps an issue raised by one bad value from counting against the
        // next row.
        platform::FieldReadContext ctx;
        ComparisonType value = ComparisonType::Match;
        platform::ReadValue(c.json, value, ctx, "m_compare");
        EXPECT_EQ(value, c.expected) << c.json.dump();
        EXPECT_EQ(!ctx.issues.empty(), c.issue) << c.json.dump();
    }
}
