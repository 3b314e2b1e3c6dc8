#include "mirovan/generics/ordered_set.h"

#include <gtest/gtest.h>

#include <vector>

using Mirovan::Generic::OrderedSet;

// Past the few members a walk serves, the set answers from its index: the same members, once each, in the
// order they came, through adds, repeats, removals and a clear.
TEST(OrderedSetTest, AManyMemberSetKeepsItsOrderAndEachMemberOnceAsAFewMemberOneDoes) {
    for (const int count : {5, 33, 500}) {
        OrderedSet<int> set;
        for (int i = 0; i < count; ++i) EXPECT_TRUE(set.Add(i * 7));
        for (int i = 0; i < count; i += 3) EXPECT_FALSE(set.Add(i * 7)) << count;
        EXPECT_EQ(set.Count(), static_cast<size_t>(count));
        for (int i = 0; i < count; i += 2) EXPECT_TRUE(set.Remove(i * 7)) << count;
        EXPECT_FALSE(set.Remove(0)) << count;
        EXPECT_FALSE(set.Remove(1)) << count;
        std::vector<int> expected;
        for (int i = 1; i < count; i += 2) expected.push_back(i * 7);
        EXPECT_EQ(set.Items(), expected) << count;
        for (int i = 0; i < count; ++i) EXPECT_EQ(set.Contains(i * 7), i % 2 == 1) << count << " " << i;
        // Taken out, it may come back, at the end.
        EXPECT_TRUE(set.Add(0));
        EXPECT_EQ(set.Items().back(), 0);
        set.Clear();
        EXPECT_FALSE(set.Contains(7));
        EXPECT_TRUE(set.Add(7));
        EXPECT_EQ(set.Count(), 1u);
    }
}
