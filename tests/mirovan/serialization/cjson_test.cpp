/*
 * Checks CJson, a lenient reader that turns the flat string members of a JSON object into a map.
 * The tables give a text and the map expected from it, first for texts read without complaint and
 * then for texts that stop the reader, where the members read so far are kept and one error is
 * logged.
 */
#include "mirovan/serialization/cjson.h"

#include <gtest/gtest.h>

#include "platform/services/log.h"

using Mirovan::Serialization::CJson;
using platform::LogCapture;
using platform::LogLevel;

TEST(CJson, ReadsFlatStringMembers) {
    struct Case {
        const char* name;
        const char* text;
        CJson::Map expected;
    };
    // A comma after a key also costs the string that follows it: b is lost after a, but is read
    // once z has been used up. For the number, 5 is taken as the opening character and the value
    // runs to the next quote, which leaves a comma.
    const Case cases[] = {
        {"empty text", "", {}},
        {"empty object", "{}", {}},
        {"one member", R"({"a":"1"})", {{"a", "1"}}},
        {"white space of every kind",
         "{ \"a\" \t\n: \u00a0\u3000\"x y\" ,\r\n \"b\"\u2028:\"\" }",
         {{"a", "x y"}, {"b", ""}}},
        {"comma instead of colon drops the key", R"({"a","b":"c"})", {}},
        {"a dropped key does not stop the rest", R"({"a" , "z", "b":"2"})", {{"b", "2"}}},
        {"taken literally, no escapes", R"({"p\n":"C:\dir\"})", {{"p\\n", "C:\\dir\\"}}},
        {"UTF-8 kept as it is",
         "{\"hello\":\"مرحبا\",\"k\":\"日本語\"}",
         {{"hello", "مرحبا"}, {"k", "日本語"}}},
        {"a value's first character is taken whatever it is", R"({"a":x1"})", {{"a", "1"}}},
        {"a number swallows the text up to the next quote", R"({"n":5,"o":{"i":"v"}})", {{"n", ","}}},
        {"text before the object", R"(xx {"a":"1"})", {{"a", "1"}}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        CJson reader;
        EXPECT_EQ(reader.Deserialize(c.text), c.expected) << c.name;
        EXPECT_TRUE(reader.Error().empty()) << c.name << ": " << reader.Error();
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << c.name;
    }
}

TEST(CJson, UnreadableTextIsReportedAndKeepsWhatWasRead) {
    struct Case {
        const char* text;
        const char* fragment;
        CJson::Map kept;
    };
    // A member counts only once its value is closed, so a half-read b is left out. A repeated key
    // keeps its first value and ends the reading, so c is never reached.
    const Case cases[] = {
        {R"({"a":"1","b)", "ends inside a key", {{"a", "1"}}},
        {R"({"a":"1","b")", "ends after the key \"b\"", {{"a", "1"}}},
        {"{\"a\":\"1\",\"b\"  \n", "ends after the key \"b\"", {{"a", "1"}}},
        {R"({"a":"1","b":)", "ends before the value of \"b\"", {{"a", "1"}}},
        {R"({"a":"1","b":"2)", "ends inside the value of \"b\"", {{"a", "1"}}},
        {R"({"a":"1","b":"2","a":"3","c":"4"})", "the key \"a\" is repeated", {{"a", "1"}, {"b", "2"}}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        CJson reader;
        EXPECT_EQ(reader.Deserialize(c.text, "locale/en.json"), c.kept) << c.text;
        EXPECT_NE(reader.Error().find(c.fragment), std::string::npos)
            << c.text << " gave: " << reader.Error();
        const auto errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // Finding the prefix at position 0 means that the message begins with the name given to
        // Deserialize.
        EXPECT_EQ(errors[0].rfind("locale/en.json: ", 0), 0u) << errors[0];
    }
}

TEST(CJson, OneReaderServesManyTexts) {
    LogCapture log;
    CJson reader;
    reader.Deserialize(R"({"a":"1)");
    EXPECT_FALSE(reader.Error().empty());
    // Neither the error nor the members of the failed text may carry over into the next call.
    EXPECT_EQ(reader.Deserialize(R"({"b":"2"})"), (CJson::Map{{"b", "2"}}));
    EXPECT_TRUE(reader.Error().empty());
}
