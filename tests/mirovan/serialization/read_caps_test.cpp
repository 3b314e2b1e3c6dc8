// The readers' caps, each tried just over its limit: strings in records and member names, and the flat
// tables' text size and string length.
#include <gtest/gtest.h>

#include "mirovan/serialization/cjson.h"
#include "mirovan/serialization/record_json.h"
#include "platform/services/log.h"

using namespace Mirovan::Serialization;
using platform::LogCapture;
using platform::LogLevel;

namespace {

struct Named {
    std::string m_name;
    template <class V>
    void Fields(V& f) {
        f("m_name", m_name);
    }
};

}  // namespace

TEST(ReadCaps, RecordStringsAndMemberNamesStopAtTheStringCap) {
    const size_t cap = JsonCursor::kMaxStringBytes;
    struct Case {
        const char* name;
        std::string text;
        bool reads;
    };
    // Named has only m_name, so the last two cases use names that match no field: the cap holds
    // for them even though their values are skipped. In the escape case, cap letters and a \n come
    // to cap + 1 decoded bytes.
    const Case cases[] = {
        {"value at the cap", "{\"m_name\":\"" + std::string(cap, 'x') + "\"}", true},
        {"value over the cap", "{\"m_name\":\"" + std::string(cap + 1, 'x') + "\"}", false},
        {"value over the cap through escapes", "{\"m_name\":\"" + std::string(cap, 'x') + "\\n\"}", false},
        {"skipped member name over the cap", "{\"" + std::string(cap + 1, 'k') + "\":1}", false},
        {"escaped member name over the cap", "{\"\\t" + std::string(cap, 'k') + "\":1}", false},
    };
    for (const Case& c : cases) {
        Named rec;
        std::string error;
        EXPECT_EQ(DecodeRecord(c.text, rec, &error), c.reads) << c.name << ": " << error;
        if (!c.reads) {
            // The length must be the stated reason, so a refusal for some other fault in the text
            // does not pass.
            EXPECT_NE(error.find("a string longer than 1048576 bytes"), std::string::npos)
                << c.name << ": " << error;
        }
    }
}

TEST(ReadCaps, FlatTablesStopAtTheirTextAndStringCaps) {
    {
        // Over the text cap nothing at all is read, even a good first entry.
        std::string text = R"({"a":"1"})";
        // The padding is spaces after the closing brace, so the JSON stays well formed and its
        // size is the only thing wrong with it.
        text.resize(CJson::kMaxTextBytes + 1, ' ');
        LogCapture log;
        CJson reader;
        EXPECT_TRUE(reader.Deserialize(text, "locale/en.json").empty());
        EXPECT_TRUE(
            log.Has(LogLevel::Error,
                    "locale/en.json: the text is 16777217 bytes, more than the 16777216 a flat table may "
                    "hold; nothing was read"));
        // One byte shorter, the text is exactly at the cap and is read. The same reader is used
        // again, so the refusal before must not affect this call.
        text.resize(CJson::kMaxTextBytes);
        EXPECT_EQ(reader.Deserialize(text, "locale/en.json"), (CJson::Map{{"a", "1"}}));
    }
    const std::string over(CJson::kMaxStringBytes + 1, 'x');
    const std::string at(CJson::kMaxStringBytes, 'x');
    struct Case {
        const char* name;
        std::string text;
        CJson::Map kept;
        std::string error;
    };
    // Each text opens with a good entry for "a". When a later key or value is too long, the
    // entries read before it are kept, unlike the oversized text above, which yields nothing.
    const Case cases[] = {
        {"key and value at the cap",
         "{\"a\":\"1\",\"" + at + "\":\"" + at + "\"}",
         {{"a", "1"}, {at, at}},
         ""},
        {"key over the cap",
         "{\"a\":\"1\",\"" + over + "\":\"2\"}",
         {{"a", "1"}},
         "a key longer than 1048576 bytes"},
        {"value over the cap",
         "{\"a\":\"1\",\"b\":\"" + over + "\"}",
         {{"a", "1"}},
         "the value of \"b\" is longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        CJson reader;
        EXPECT_EQ(reader.Deserialize(c.text, "t.json"), c.kept) << c.name;
        // An empty expected error needs its own branch, because searching for an empty string
        // succeeds in any message.
        if (c.error.empty()) {
            EXPECT_TRUE(reader.Error().empty()) << c.name << ": " << reader.Error();
        } else {
            EXPECT_NE(reader.Error().find(c.error), std::string::npos) << c.name << ": " << reader.Error();
            EXPECT_TRUE(log.HasContaining(LogLevel::Error, "t.json: " + c.error)) << c.name;
        }
    }
}
