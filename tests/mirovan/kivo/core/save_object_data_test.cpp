/*
 * Checks the save record of one object: an ordered list of text pairs, `kv`, searched by key
 * without regard to letter case. Numbers are stored as decimal text and parsed again when read.
 * The same key may occur more than once, so the tests pin down which calls touch only the first
 * match and which see them all.
 */
#include "mirovan/kivo/core/save_object_data.h"

#include <gtest/gtest.h>

#include "mirovan/kivo/core/save_keys.h"

using namespace Mirovan::Kivo;

TEST(KVData, MadeFromAKeyATextOrANumber) {
    EXPECT_EQ(KVData("x"), KVData("x", ""));
    EXPECT_EQ(KVData("x", -120).v, "-120");
    EXPECT_EQ(KVData("x", "Shelf").v, "Shelf");
    KVData d("x", "old");
    d.Add(7);
    EXPECT_EQ(d.v, "7");
    d.Add("seven");
    EXPECT_EQ(d.v, "seven");
    EXPECT_EQ(SaveKeys::ForComponent(SaveKeys::IsActive, "2"), "active2");
}

TEST(SaveObjectData, TryGetIntReadsOnlyWholeDecimalNumbers) {
    struct Case {
        const char* value;
        bool found;
        int result;
    };
    const Case cases[] = {
        {"12", true, 12},
        {"-120", true, -120},
        {"0", true, 0},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"x1", false, 0},
        {"", false, 0},
        {"1.5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"2147483648", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SaveObjectData d("obj");
        d.AddPair(KVData("n", c.value));
        // 99 is no case's expected result, so a call that left the output untouched would fail.
        // Unreadable text such as "1.5" must overwrite it with 0.
        int v = 99;
        EXPECT_EQ(d.TryGetInt("n", v), c.found) << '"' << c.value << '"';
        EXPECT_EQ(v, c.result) << '"' << c.value << '"';
    }
    SaveObjectData empty("obj");
    int v = 99;
    EXPECT_FALSE(empty.TryGetInt("n", v));
    // A missing key gives -1, unlike a present but unreadable value, which gives 0.
    EXPECT_EQ(v, -1);
}

TEST(SaveObjectData, KeysMatchIgnoringCaseAndAnEmptyKeyIsNeverFound) {
    SaveObjectData d("obj");
    d.AddPair(KVData("", "lost"));
    d.AddPair(KVData("Active0", "1"));
    // The pair with the empty key is stored and counted, even though no lookup by key reaches it.
    EXPECT_EQ(d.Count(), 2);
    std::string s = "junk";
    EXPECT_FALSE(d.TryGetString("", s));
    EXPECT_EQ(s, "");
    EXPECT_TRUE(d.TryGetString("ACTIVE0", s));
    EXPECT_EQ(s, "1");
    EXPECT_EQ(d.TryGetPair("active0"), &d.kv[1]);
    // Removing by the empty key matches nothing, so the count stays at 2.
    d.RemovePair("");
    EXPECT_EQ(d.Count(), 2);
    d.RemovePair("active0");
    EXPECT_EQ(d.Count(), 1);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
}

TEST(SaveObjectData, InsertPairChangesOnlyTheFirstOccurrence) {
    SaveObjectData d("obj");
    d.AddPair(KVData("x", 1));
    d.AddPair(KVData("y", 2));
    d.AddPair(KVData("X", 3));
    // "x" also matches the third pair's "X", but only index 0 is overwritten; 3 survives.
    d.InsertPair(KVData("x", 10));
    EXPECT_EQ(d.kv, (std::vector<KVData>{{"x", "10"}, {"y", "2"}, {"X", "3"}}));
    d.InsertPair(KVData("z", "new"));
    EXPECT_EQ(d.Count(), 4);
    EXPECT_EQ(d.kv.back(), KVData("z", "new"));
    EXPECT_EQ(d.GetStrings("x"), (std::vector<std::string>{"10", "3"}));
}

TEST(SaveObjectData, PairsWithValueFormASetUnderOneKey) {
    SaveObjectData d("pool");
    d.AddPairWithValue("pool_release0", "Ball");
    d.AddPairWithValue("pool_release0", "Cup");
    d.AddPairWithValue("POOL_RELEASE0", "ball");  // already there, letter case aside
    EXPECT_EQ(d.GetStrings("pool_release0"), (std::vector<std::string>{"Ball", "Cup"}));
    // The result points into `kv` itself, so growing the vector can invalidate it.
    EXPECT_EQ(d.TryGetPairWithValue("pool_release0", "CUP"), &d.kv[1]);
    EXPECT_EQ(d.TryGetPairWithValue("pool_release0", "Plate"), nullptr);
    // Takes out the stored "Ball"; the repeat finds no match and returns false, leaving "Cup".
    EXPECT_TRUE(d.RemovePairWithValue("pool_release0", "ball"));
    EXPECT_FALSE(d.RemovePairWithValue("pool_release0", "ball"));
    EXPECT_EQ(d.GetStrings("pool_release0"), (std::vector<std::string>{"Cup"}));
}
