// Characters of every plane up to the last (U+10FFFF) pass through the save files and the language tables
// as they are; only what lies beyond it is repaired. A child's drawing title or a table's emoji may hold
// them.
#include <gtest/gtest.h>

#include <string>

#include "mirovan/serialization/cjson.h"
#include "mirovan/serialization/record_json.h"
#include "settings_record.h"

namespace {

using namespace Mirovan::Serialization;
using serialization_test::Settings;

TEST(Utf8Planes, FourByteCharactersUpToTheLastPlaneAreKeptAndNothingBeyond) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"U+10000, the first", "\xF0\x90\x80\x80", true},
        {"U+1F600, an emoji", "\xF0\x9F\x98\x80", true},
        {"U+100000, the last plane's first", "\xF4\x80\x80\x80", true},
        {"U+10FFFF, the very last", "\xF4\x8F\xBF\xBF", true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"an overlong form", "\xF0\x8F\xBF\xBF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "a" + c.bytes + "b";
        // Written by the save files' writer.
        Settings s;
        s.m_language = text;
        const std::string saved = EncodeRecord(s);
        EXPECT_EQ(saved.find(c.bytes) != std::string::npos, c.valid) << saved;
        // Read by their reader.
        Settings back;
        ASSERT_TRUE(DecodeRecord(R"({"m_language":")" + text + R"(","m_level":1})", back));
        if (c.valid)
            EXPECT_EQ(back.m_language, text);
        else
            EXPECT_NE(back.m_language.find("\xEF\xBF\xBD"), std::string::npos) << back.m_language;
        // And by the language tables' reader.
        if (c.valid) {
            CJson reader;
            const CJson::Map map = reader.Deserialize(R"({"hi":")" + text + R"("})");
            EXPECT_EQ(map.count("hi") ? map.at("hi") : std::string("(none)"), text);
        }
    }
}

}  // namespace
