/*
 * Pins down the JSON text that EncodeRecord writes and the text that DecodeRecord accepts or
 * refuses. The record types list their members in a Fields template, which gives both directions
 * the names and the order. Some tests encode a record, decode the text into a second one and
 * compare the two; others decode hand-written text and check the values or the error message.
 * Defaults matter throughout, because a member absent from the text keeps the value it had before
 * decoding.
 */
#include "mirovan/serialization/record_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/services/log.h"

using namespace Mirovan::Serialization;

namespace {

struct Settings {
    std::string m_language = "en";
    float m_volume = 0.5f;
    std::vector<std::string> m_tags;
    template <class V>
    void Fields(V& f) {
        f("m_language", m_language);
        f("m_volume", m_volume);
        f("m_tags", m_tags);
    }
};

struct Pair {
    std::string k, v;
    template <class V>
    void Fields(V& f) {
        f("k", k);
        f("v", v);
    }
};

enum class Mode { A, B, C };

// Brings together the kinds of value a record can nest: whole numbers of several widths, an enum,
// a record, a list of records and a list of lists. m_count and m_pair start with values other than
// zero and empty, so a member left alone can be told from one that was cleared.
struct Everything {
    bool m_flag = false;
    int m_count = 7;
    int64_t m_time = 0;
    uint8_t m_small = 0;
    Mode m_mode = Mode::A;
    double m_precise = 0;
    Pair m_pair{"a", "b"};
    std::vector<Pair> m_pairs;
    std::vector<std::vector<int>> m_grid;
    template <class V>
    void Fields(V& f) {
        f("m_flag", m_flag);
        f("m_count", m_count);
        f("m_time", m_time);
        f("m_small", m_small);
        f("m_mode", m_mode);
        f("m_precise", m_precise);
        f("m_pair", m_pair);
        f("m_pairs", m_pairs);
        f("m_grid", m_grid);
    }
};

struct FloatBox {
    float m_f = 0;
    template <class V>
    void Fields(V& f) {
        f("m_f", m_f);
    }
};

}  // namespace

TEST(RecordJson, WritesMembersInDeclarationOrderWithoutWhitespace) {
    Settings s;
    EXPECT_EQ(EncodeRecord(s), R"({"m_language":"en","m_volume":0.5,"m_tags":[]})");

    Everything e;
    e.m_flag = true;
    e.m_count = -120;
    // Too large for 32 bits, so it shows that the full 64-bit value is written.
    e.m_time = 1798761600123;
    // The byte must come out as the number 255, not as a character; likewise Mode::C below is
    // written as its value, 2.
    e.m_small = 255;
    e.m_mode = Mode::C;
    e.m_precise = 0.1;
    e.m_pairs = {{"x", "1"}, {"", ""}};
    e.m_grid = {{1, 2}, {}};
    EXPECT_EQ(
        EncodeRecord(e),
        R"({"m_flag":true,"m_count":-120,"m_time":1798761600123,"m_small":255,"m_mode":2,"m_precise":0.1,)"
        R"("m_pair":{"k":"a","v":"b"},"m_pairs":[{"k":"x","v":"1"},{"k":"","v":""}],"m_grid":[[1,2],[]]})");
}

TEST(RecordJson, RoundTripKeepsEveryValue) {
    Everything e;
    e.m_flag = true;
    // The lowest int has no positive counterpart in an int, and the highest int64_t has more
    // digits than a double can hold exactly, so neither survives a careless conversion on the way.
    e.m_count = std::numeric_limits<int>::min();
    e.m_time = std::numeric_limits<int64_t>::max();
    e.m_small = 200;
    e.m_mode = Mode::B;
    // One third has no finite binary or decimal form; it comes back equal only if enough digits
    // are written.
    e.m_precise = 1.0 / 3.0;
    e.m_pair = {"ключ", "\"quoted\"\\ \n\t\x01 é 😀"};
    e.m_pairs = {{"a", "b"}, {"c", "d"}};
    e.m_grid = {{}, {-1}, {3, 4, 5}};
    Everything back;
    // Moved away from the defaults, so the comparisons below rest on what was decoded.
    back.m_count = 0;
    back.m_pair = {};
    std::string error;
    ASSERT_TRUE(DecodeRecord(EncodeRecord(e), back, &error)) << error;
    EXPECT_EQ(back.m_flag, e.m_flag);
    EXPECT_EQ(back.m_count, e.m_count);
    EXPECT_EQ(back.m_time, e.m_time);
    EXPECT_EQ(back.m_small, e.m_small);
    EXPECT_EQ(back.m_mode, e.m_mode);
    EXPECT_EQ(back.m_precise, e.m_precise);
    EXPECT_EQ(back.m_pair.k, e.m_pair.k);
    EXPECT_EQ(back.m_pair.v, e.m_pair.v);
    ASSERT_EQ(back.m_pairs.size(), 2u);
    EXPECT_EQ(back.m_pairs[1].v, "d");
    EXPECT_EQ(back.m_grid, e.m_grid);
}

TEST(RecordJson, FloatsReadBackBitForBit) {
    // Covers both zeros, the ends of the normal range, the smallest subnormal and the neighbour of
    // 1, where one missing digit would give another float.
    const float cases[] = {0.f,
                           -0.f,
                           0.1f,
                           1.f / 3.f,
                           1.f,
                           -120.75f,
                           16777217.f,
                           1e-7f,
                           3.4e38f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::nextafter(1.f, 2.f)};
    for (float f : cases) {
        FloatBox box{f};
        const std::string text = EncodeRecord(box);
        // 123 is not among the cases, so a decode that left the member untouched would be noticed.
        FloatBox back{123.f};
        ASSERT_TRUE(DecodeRecord(text, back)) << text;
        // Compares bits because 0.f == -0.f is true, and a lost sign would otherwise go unseen.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.m_f), std::bit_cast<uint32_t>(f)) << text;
    }
    // The shortest form, not the double's digits.
    EXPECT_EQ(EncodeRecord(FloatBox{0.1f}), R"({"m_f":0.1})");
}

TEST(RecordJson, NonFiniteFloatsAreWrittenAsReadableNumbers) {
    platform::LogCapture log;
    FloatBox back;
    // JSON has no spelling for NaN or infinity. NaN is written as something that reads back as 0
    // and minus infinity as the lowest finite float, with one warning for each.
    ASSERT_TRUE(DecodeRecord(EncodeRecord(FloatBox{std::nanf("")}), back));
    EXPECT_EQ(back.m_f, 0.f);
    ASSERT_TRUE(DecodeRecord(EncodeRecord(FloatBox{-INFINITY}), back));
    EXPECT_EQ(back.m_f, std::numeric_limits<float>::lowest());
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 2u);
}

TEST(RecordJson, NumbersOutsideAFloatUnderflowToZeroButOverflowIsAnError) {
    FloatBox back{5.f};
    // Far below the smallest subnormal float, about 1.4e-45, so it becomes zero but keeps its
    // sign. Only signbit can tell that zero from a positive one.
    ASSERT_TRUE(DecodeRecord(R"({"m_f":-1e-60})", back));
    EXPECT_TRUE(back.m_f == 0.f && std::signbit(back.m_f));
    ASSERT_TRUE(DecodeRecord(R"({"m_f":0.0000000000000000000000000000000000000000000000001})", back));
    EXPECT_EQ(back.m_f, 0.f);
    std::string error;
    // 1e39 fits a double but not a float, whose maximum is about 3.4e38, so the limit of the
    // member's own type decides.
    EXPECT_FALSE(DecodeRecord(R"({"m_f":1e39})", back, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(RecordJson, MissingMembersKeepCreationValuesAndExtraMembersAreIgnored) {
    Settings s;
    ASSERT_TRUE(DecodeRecord(R"({"m_tags":["a","b"]})", s));
    EXPECT_EQ(s.m_language, "en");
    EXPECT_EQ(s.m_volume, 0.5f);
    EXPECT_EQ(s.m_tags, (std::vector<std::string>{"a", "b"}));

    // Unknown members of every kind, before, between and after the known ones, also in list elements.
    Everything e;
    std::string error;
    // The skipped member holds a string with a closing brace in it, which must not be taken for
    // the end of the object.
    ASSERT_TRUE(DecodeRecord(R"( {"old": {"deep": [1, 2.5e3, {"x": null}], "s": "}"}, "m_count": 3,
        "m_pairs": [{"k": "x", "extra": [true, false]}, {}], "tail": -0.0 } )",
                             e, &error))
        << error;
    EXPECT_EQ(e.m_count, 3);
    EXPECT_EQ(e.m_pair.k, "a");
    ASSERT_EQ(e.m_pairs.size(), 2u);
    EXPECT_EQ(e.m_pairs[0].k, "x");
    // List elements start from a fresh Pair with empty strings, while m_pair above keeps the "a"
    // that Everything gives it.
    EXPECT_EQ(e.m_pairs[0].v, "");
    EXPECT_EQ(e.m_pairs[1].k, "");
}

TEST(RecordJson, EscapesAreDecodedAndBadBytesRepaired) {
    Pair p;
    std::string error;
    // An escaped member name still names the field; lone surrogates and bytes that are not UTF-8 become
    // U+FFFD.
    ASSERT_TRUE(DecodeRecord(R"({"\u006b":"caf\u00e9 \ud83d\ude00 \/ \ud800x \udc00","v":")"
                             "a\xff\xc3"
                             "b\"}",
                             p, &error))
        << error;
    EXPECT_EQ(p.k, "caf\xc3\xa9 \xf0\x9f\x98\x80 / \xef\xbf\xbdx \xef\xbf\xbd");
    // \xff can never occur in UTF-8, and \xc3 lacks its second byte because a b follows; each
    // gives one U+FFFD and the b survives. The literal is split so that the b is not read as part
    // of the hex escape.
    EXPECT_EQ(p.v,
              "a\xef\xbf\xbd\xef\xbf\xbd"
              "b");

    // The writer never produces text the reader refuses.
    Pair odd{"\x01\x1f\x7f", "\xed\xa0\x80\xc0\xaf"};
    const std::string text = EncodeRecord(odd);
    // The five bytes of v are an encoded surrogate and an overlong form, and each byte is replaced
    // separately. 0x7f is no control character to JSON, so it is written as it stands.
    EXPECT_EQ(text,
              "{\"k\":\"\\u0001\\u001f\x7f\",\"v\":"
              "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"}");
    Pair back;
    ASSERT_TRUE(DecodeRecord(text, back));
    // Only k is compared, since v was repaired on writing and cannot match the original.
    EXPECT_EQ(back.k, odd.k);
}

// Strings are scanned sixteen bytes at a time, then eight: whatever lane of a block holds the byte that
// ends the plain run (the closing quote, an escape, a byte of a multi-byte character, a control
// character), the text reads back as the writer wrote it, and a raw control character is refused wherever
// it stands.
TEST(RecordJson, EveryLaneOfAScannedWordEndsAPlainRunInTheRightPlace) {
    // Every byte value at every place of two blocks and a word ends the run exactly where a byte-by-byte
    // scan ends it.
    for (size_t at = 0; at < 44; ++at)
        for (int byte = 0; byte < 256; ++byte) {
            std::string text(48, 'a');
            text[at] = static_cast<char>(byte);
            const auto* p = reinterpret_cast<const unsigned char*>(text.data());
            // From a start and up to an end of the text short of the whole block as well.
            for (const auto& [from, end] : {std::pair<size_t, size_t>{0, text.size()}, {1, at + 1}}) {
                // The slow scan gives the expected answer. With a quote at 20, both ranges must
                // stop at 20; with a plain letter there, the first runs to 48 and the second to
                // its end at 21. For at = 0 the second range is empty and the answer is its start,
                // 1.
                size_t expected = from;
                while (expected < end && detail::IsPlainStringByte(p[expected])) ++expected;
                ASSERT_EQ(detail::PlainRunEnd(p, from, end), expected) << at << " " << byte << " " << end;
            }
        }
    for (size_t at = 0; at < 40; ++at)
        for (const char* special : {"", "\\", "\"", "\xc3\xa9", "\x7f", "\t"}) {
            // Lengthening the run of letters moves the special byte through the lanes. With the
            // empty special, the closing quote is what ends the run.
            Pair original{std::string(at, 'a') + special + "tail", std::string(at, 'b')};
            Pair back;
            std::string error;
            ASSERT_TRUE(DecodeRecord(EncodeRecord(original), back, &error)) << at << " " << error;
            EXPECT_EQ(back.k, original.k) << at;
            EXPECT_EQ(back.v, original.v) << at;
            Pair refused;
            const std::string raw = "{\"k\":\"" + std::string(at, 'a') + "\x01\"}";
            EXPECT_FALSE(DecodeRecord(raw, refused, &error)) << at;
            EXPECT_NE(error.find("control character"), std::string::npos) << at << " " << error;
        }
}

TEST(RecordJson, MalformedTextIsRefusedWithWhere) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The fragment names the rule that was broken. In 01 the number ends after the 0, so the
    // complaint is about a missing comma. 3000000000 is a valid whole number but exceeds the int
    // maximum of 2147483647. The cases with "x" show that values of unknown members are checked
    // even though they are skipped.
    const Case cases[] = {
        {"", "empty"},
        {"   \n ", "empty"},
        {R"([1,2])", "expected an object"},
        {R"({"m_count":1)", "ends"},
        {R"({"m_count":1,})", "member name"},
        {R"({"m_count" 1})", "colon"},
        {R"({"m_count":"1"})", "number"},
        {R"({"m_count":1.5})", "whole number"},
        {R"({"m_count":3000000000})", "out of range"},
        {R"({"m_small":256})", "out of range"},
        {R"({"m_small":-1})", "out of range"},
        {R"({"m_flag":1})", "true or false"},
        {R"({"m_pair":[]})", "expected an object"},
        {R"({"m_pairs":{}})", "expected a list"},
        {R"({"m_pair":{"k":"a)", "ends inside a string"},
        {"{\"m_pair\":{\"k\":\"a\nb\"}}", "control character"},
        {R"({"m_pair":{"k":"\q"}})", "unknown escape"},
        {R"({"m_pair":{"k":"\u12"}})", "four hexadecimal"},
        {R"({"m_count":01})", "comma"},
        {R"({"m_count":-})", "number"},
        {R"({"m_count":1e})", "exponent"},
        {R"({"x":tru})", "expected a value"},
        {R"({"x":nul)", "expected a value"},
        {R"({"m_count":1} x)", "more text"},
        {R"({"m_count":1}{})", "more text"},
    };
    for (const Case& c : cases) {
        Everything e;
        std::string error;
        EXPECT_FALSE(DecodeRecord(c.text, e, &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " gave: " << error;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(RecordJson, ErrorsSayLineAndColumn) {
    Settings s;
    std::string error;
    EXPECT_FALSE(DecodeRecord("{\n  \"m_volume\": 1,\n  \"m_tags\": [1]\n}", s, &error));
    // Both counts start at 1: on the third line two spaces, the quoted name, the colon, a space
    // and the bracket fill columns 1 to 13, which puts the offending 1 in column 14.
    EXPECT_EQ(error, "line 3, column 14: expected a string");
}

TEST(RecordJson, DeepNestingInSkippedMembersIsRefusedNotOverflowed) {
    // The brackets balance, so depth is the only fault. A skip that recursed once for each of
    // 100000 levels without a limit could exhaust the stack.
    std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Settings s;
    std::string error;
    EXPECT_FALSE(DecodeRecord(deep, s, &error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
    // Within the limit it is simply skipped.
    std::string fine = R"({"x":)" + std::string(100, '[') + std::string(100, ']') + "}";
    EXPECT_TRUE(DecodeRecord(fine, s, &error)) << error;
}
