#include "mirovan/generics/math_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "platform/services/log.h"
#include "platform/services/services.h"

using Mirovan::MathExtensions;
using Mirovan::Random;

namespace {

// Installs a clock service that hands out a fixed seed, and restores the previous services after.
class FixedSeedClock : public platform::IClockRandom {
public:
    // The whole service set is copied before the clock slot is overwritten, so the destructor can
    // put back exactly what was there. The object must outlive each use of the service, since the
    // slot holds a plain pointer to it.
    explicit FixedSeedClock(uint64_t seed) : m_seed(seed), m_previous(platform::Services::Get()) {
        platform::Services::Get().clockRandom = this;
    }
    ~FixedSeedClock() override { platform::Services::Get() = m_previous; }
    int64_t UtcNowSeconds() const override { return 0; }
    uint64_t NewSeed() override {
        ++calls;
        return m_seed;
    }
    // Counts the seeds handed out, so a test can tell how often a generator was seeded.
    int calls = 0;

private:
    uint64_t m_seed;
    platform::Services m_previous;
};

// Takes the generator by value, so drawing here does not advance a caller's own copy. The wide
// range makes it very unlikely that different seeds give equal lists.
std::vector<int> Draws(Random r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next(0, 1000000));
    return out;
}

}  // namespace

TEST(MathExtensions, ClampKeepsValueWithinInclusiveBounds) {
    struct Case {
        float val, lo, hi, expected;
    };
    const Case cases[] = {{-1.f, 0.f, 10.f, 0.f},
                          {0.f, 0.f, 10.f, 0.f},
                          {5.f, 0.f, 10.f, 5.f},
                          {10.f, 0.f, 10.f, 10.f},
                          {10.5f, 0.f, 10.f, 10.f}};
    for (const auto& c : cases) EXPECT_EQ(MathExtensions::Clamp(c.val, c.lo, c.hi), c.expected) << c.val;
    // The bounds take the value's type.
    EXPECT_EQ(MathExtensions::Clamp(7, 0, 3), 3);
    // The bounds are ints here, yet 0.25 must come back unchanged; converting the value to their
    // type would give 0.
    EXPECT_EQ(MathExtensions::Clamp(0.25f, 0, 1), 0.25f);
    static_assert(MathExtensions::Clamp(-4, 0, 3) == 0);
}

TEST(MathExtensions, RoundToTwoDecimalsHalvesToEven) {
    struct Case {
        float in, expected;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths goes to the even
    // 12 and 37.5 to the even 38.
    const Case cases[] = {
        {0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {2.5f, 2.5f},
        {1.234f, 1.23f}, {1.236f, 1.24f}, {99.999f, 100.f},  {0.f, 0.f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathExtensions::Round(c.in), c.expected) << c.in;
}

TEST(MathExtensions, RoundToEvenWholeNumbers) {
    struct Case {
        float in, expected;
    };
    // Ties go to the even neighbour, while 2.4999 and 2.5001 simply go to the nearer one. Rounding
    // -0.5 may yield negative zero, which compares equal to 0.
    const Case cases[] = {{0.5f, 0.f},   {1.5f, 2.f},   {2.5f, 2.f},    {-0.5f, 0.f},  {-1.5f, -2.f},
                          {44.5f, 44.f}, {45.5f, 46.f}, {2.4999f, 2.f}, {2.5001f, 3.f}};
    for (const auto& c : cases) EXPECT_EQ(MathExtensions::RoundToEven(c.in), c.expected) << c.in;
}

TEST(MathExtensions, NearestPointPrefersEarliestOnTies) {
    const int a[] = {3, 7, 6};
    const int b[] = {3, 7};
    // The distance from INT_MAX - 1 to INT_MIN does not fit in an int, so a plain int subtraction
    // would overflow and could pick the wrong end.
    const int c[] = {INT_MIN, INT_MAX};
    EXPECT_EQ(MathExtensions::GetNearestPointi(5, a), 6);
    EXPECT_EQ(MathExtensions::GetNearestPointi(5, b), 3);
    // Far-apart values must not overflow the difference.
    EXPECT_EQ(MathExtensions::GetNearestPointi(INT_MAX - 1, c), INT_MAX);
    EXPECT_EQ(MathExtensions::GetNearestPointi(9, {}), 9);

    const float f[] = {0.f, 1.f, 0.4f};
    const float g[] = {1.f, 0.f};
    EXPECT_EQ(MathExtensions::GetNearestPointf(0.5f, f), 0.4f);
    // Both points are 0.5 away, and 1 wins because it is listed first, not because of its size.
    EXPECT_EQ(MathExtensions::GetNearestPointf(0.5f, g), 1.f);
    EXPECT_EQ(MathExtensions::GetNearestPointf(2.f, {}), 2.f);
}

TEST(MathExtensions, AnglesAndSmallHelpers) {
    struct AngleCase {
        float x, y, offset, expected;
    };
    // Angles are in degrees, counted from the positive x axis towards positive y, with the offset
    // added before wrapping into one turn: 0 - 90 becomes 270, and 0 + 450 becomes 90.
    const AngleCase angles[] = {{1, 0, 0, 0},     {0, 1, 0, 90},   {-1, 0, 0, 180}, {0, -1, 0, 270},
                                {1, 0, -90, 270}, {1, 0, 450, 90}, {1, 1, 0, 45}};
    for (const auto& c : angles)
        EXPECT_NEAR(MathExtensions::AngleBetween(c.x, c.y, c.offset), c.expected, 1e-4f) << c.x << "," << c.y;

    struct ClampCase {
        float angle, min, max, expected;
    };
    // The angle is wrapped into one turn before the limits apply: -30 becomes 330 and passes,
    // whereas 200 is already in the turn and is cut to 90.
    const ClampCase clamps[] = {{-30, 0, 360, 330}, {400, 0, 360, 40}, {200, 0, 90, 90}, {10, 20, 90, 20}};
    for (const auto& c : clamps)
        EXPECT_FLOAT_EQ(MathExtensions::ClampAngle(c.angle, c.min, c.max), c.expected);

    EXPECT_EQ(MathExtensions::Flip(3), -3);
    EXPECT_EQ(MathExtensions::Flip(-2.5f), 2.5f);
    EXPECT_TRUE(MathExtensions::IsWithin(1, 1, 3));
    EXPECT_TRUE(MathExtensions::IsWithin(3.f, 1, 3));
    EXPECT_FALSE(MathExtensions::IsWithin(3.01f, 1, 3));
    EXPECT_FALSE(MathExtensions::IsWithin(0, 1, 3));
}

TEST(MathExtensions, SecToStringShowsMinutesWithinTheHour) {
    struct Case {
        int sec;
        const char* text;
    };
    // Hours are dropped, not carried into the minutes: 3725 is one hour and 125 seconds, shown as
    // 2:05. Seconds are padded to two digits, minutes are not.
    const Case cases[] = {{0, "0:00"},     {5, "0:05"},    {65, "1:05"},  {600, "10:00"},
                          {3599, "59:59"}, {3600, "0:00"}, {3725, "2:05"}};
    for (const auto& c : cases) EXPECT_EQ(MathExtensions::SecToString(c.sec), c.text) << c.sec;
}

TEST(Random, StaysInRangeAndReachesBothEnds) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Next(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range answers its minimum; the widest range does not overflow.
    EXPECT_EQ(r.Next(5, 5), 5);
    // A reversed range is treated like an empty one and also answers its first argument.
    EXPECT_EQ(r.Next(5, 1), 5);
    EXPECT_EQ(r.Next(0), 0);
    // This range is 2^32 - 1 values wide, more than an int can hold, and its upper end must still
    // be excluded.
    for (int i = 0; i < 100; ++i) {
        const int v = r.Next(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
    for (int i = 0; i < 1000; ++i) {
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(Random, DrawsAreRoughlyUniform) {
    Random r(7);
    int buckets[4] = {};
    double sum = 0;
    for (int i = 0; i < 8000; ++i) {
        ++buckets[r.Next(0, 4)];
        sum += r.NextDouble();
    }
    // Each bucket expects 2000 hits with a standard deviation near 39, so 200 allows about five
    // deviations. The seed is fixed, so the outcome is the same on each run.
    for (int b : buckets) EXPECT_NEAR(b, 2000, 200);
    EXPECT_NEAR(sum / 8000, 0.5, 0.02);
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(Random(1), 20), Draws(Random(1), 20));
    EXPECT_NE(Draws(Random(1), 20), Draws(Random(2), 20));
    // Seed 0 is a usable seed too.
    const auto zero = Draws(Random(0), 20);
    // A generator stuck on a zero state would repeat itself; more than 15 different values in 20
    // draws rules that out.
    EXPECT_GT(std::set<int>(zero.begin(), zero.end()).size(), 15u);
}

TEST(MathExtensions, GetRandomSeedsFromTheClockServiceWhenInstalled) {
    {
        // The inner block bounds the clock's life: its destructor restores the services before the
        // check without a clock. Two calls mean one seed for each generator and none for the
        // draws.
        FixedSeedClock clock(1234);
        const auto a = Draws(MathExtensions::GetRandom(), 10);
        const auto b = Draws(MathExtensions::GetRandom(), 10);
        EXPECT_EQ(clock.calls, 2);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a, Draws(Random(1234), 10));
    }
    // Without a clock service, generators made one after the other still differ.
    ASSERT_EQ(platform::Services::Get().clockRandom, nullptr);
    EXPECT_NE(Draws(MathExtensions::GetRandom(), 10), Draws(MathExtensions::GetRandom(), 10));
}

TEST(MathExtensions, GetRandomValueDrawsCountValuesInRange) {
    // Fifty values from a range of three must repeat, so this function, unlike the unique one,
    // draws with replacement.
    const auto values = MathExtensions::GetRandomValue(3, 6, 50);
    ASSERT_EQ(values.size(), 50u);
    for (int v : values) {
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
    }
    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, 0).empty());
    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, -3).empty());
}

TEST(MathExtensions, UniqueRandomValuesAreDistinctAndSkipExceptions) {
    const int exception[] = {2, 4};
    for (int round = 0; round < 20; ++round) {
        // Leaving 2 and 4 out of 0..5 keeps exactly four candidates, so asking for four allows
        // just one possible set, and a repeat or an excluded value would show at once.
        const auto values = MathExtensions::GetUniqueRandomValue(0, 6, 4, exception);
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(std::set<int>(values.begin(), values.end()), (std::set<int>{0, 1, 3, 5}));
    }
    // count is clamped to 0..max first: a request for 10 from [0, 3) answers all three.
    const auto all = MathExtensions::GetUniqueRandomValueArr(0, 3, 10);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(MathExtensions::GetUniqueRandomValue(0, 3, -1).empty());
}

TEST(MathExtensions, ImpossibleUniqueRequestIsLoggedAndAnswersWhatExists) {
    struct Case {
        int min, max, count;
        std::vector<int> exception;
        size_t expected;
    };
    // In the second case the doubled 6 removes one value and 100 lies outside the range, so 3 - 1
    // = 2 remain. In the third the exceptions cover the whole range and nothing is left.
    const Case cases[] = {
        // count 6 survives the clamp to max 8, but [5, 8) holds only three values.
        {5, 8, 6, {}, 3},
        {5, 8, 6, {6, 6, 100}, 2},
        {0, 4, 4, {0, 1, 2, 3}, 0},
        // An empty range draws its minimum, once.
        {3, 3, 2, {}, 1},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so every impossible request has to log its own error.
        platform::LogCapture log;
        const auto values = MathExtensions::GetUniqueRandomValue(c.min, c.max, c.count, c.exception);
        EXPECT_EQ(values.size(), c.expected) << c.min << ".." << c.max;
        EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "distinct values but only"));
        for (int v : values) EXPECT_EQ(std::count(c.exception.begin(), c.exception.end(), v), 0);
    }
}
