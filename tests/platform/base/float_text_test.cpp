// The numbers in saves and scenes are written and read by our own conversions on every build; on this build
// they must give exactly what the C++ library's std::to_chars and std::from_chars give.
#include "platform/base/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/number_text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bits;
using testing_support::CollectNumbers;
using testing_support::ExpectSameRead;
using testing_support::ExpectSameText;
using testing_support::LibraryText;
using testing_support::OurText;

// Holds our number writing and reading against the C++ library's. Fixed edge values and random bit
// patterns are written both ways, awkward texts are read both ways, and the numbers collected from
// the fixture and scene files go through both directions. Doubles and floats are checked
// separately, since the shortest text that reads back depends on the type. The tests share no
// state, and the random one starts from a fixed seed.
TEST(FloatText, EdgeValuesWriteAsTheLibraryDoes) {
    // The values sit where shortest text is easily got wrong: signed zero, both sides of the
    // border between normal and subnormal, the largest finite numbers, and numbers a double cannot
    // hold. 9007199254740993 is 2^53 + 1 and is stored as 2^53, so the text has to end in 992.
    const double d[] = {0.0,
                        -0.0,
                        1.0,
                        -1.0,
                        0.1,
                        0.1 + 0.2,
                        1e-7,
                        1e21,
                        1e22,
                        1e23,
                        123456789012345680000.0,
                        0.001,
                        1e-5,
                        100.0,
                        1.5,
                        2.5e-300,
                        5e-324,
                        std::numeric_limits<double>::denorm_min(),
                        std::numeric_limits<double>::min(),
                        std::nextafter(std::numeric_limits<double>::min(), 0.0),
                        std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::lowest(),
                        std::numeric_limits<double>::epsilon(),
                        9007199254740993.0,
                        std::ldexp(1.0, 54),
                        std::ldexp(1.0, -1074),
                        std::ldexp(1.0, 1023),
                        1.0 / 3.0,
                        2.0 / 3.0,
                        1234.5678,
                        -0.000123};
    for (const double v : d) ExpectSameText(v);
    // Floats have wider gaps: 16777217 is 2^24 + 1 and is stored as 16777216.
    const float f[] = {0.f,
                       -0.f,
                       0.1f,
                       0.1f + 0.2f,
                       1e-7f,
                       1e21f,
                       3.4028235e38f,
                       std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::denorm_min(),
                       std::numeric_limits<float>::min(),
                       std::nextafter(std::numeric_limits<float>::min(), 0.f),
                       16777217.f,
                       std::ldexp(1.f, 24),
                       std::ldexp(1.f, -149),
                       1.f / 3.f,
                       0.3f,
                       640.f,
                       -12.25f,
                       9.999999e-5f};
    for (const float v : f) ExpectSameText(v);
    // Every float's shortest text reads back as that float, and ours is that text.
    for (float v = 1e-3f; v < 1e4f; v *= 1.37f) {
        // strtof serves as a third reader beside the two conversions compared here, and the
        // comparison is exact, without a tolerance.
        EXPECT_EQ(std::strtof(OurText(v).c_str(), nullptr), v);
        ExpectSameText(v);
    }
}

TEST(FloatText, RandomBitPatternsWriteAsTheLibraryDoes) {
    // The fixed seed gives the same patterns on each run, so a mismatch can be reproduced.
    std::mt19937_64 rng(20270104);
    for (int i = 0; i < 100000; ++i) {
        const uint64_t b = rng();
        double d;
        // Copying the bytes is defined behaviour where a pointer cast is not. Raw patterns spread
        // over all exponents, and roughly one in 2048 is an infinity or a NaN, so those are
        // compared too.
        std::memcpy(&d, &b, 8);
        ExpectSameText(d);
        // Takes bits 17 to 48 of the same draw. With eight exponent bits, roughly one float in 256
        // is an infinity or a NaN.
        const uint32_t b32 = static_cast<uint32_t>(b >> 17);
        float f;
        std::memcpy(&f, &b32, 4);
        ExpectSameText(f);
        // Powers of two, where the gap below is half the gap above.
        ExpectSameText(std::ldexp(1.0, static_cast<int>(b % 2098) - 1074));
        // b % 277 is 0 to 276, giving exponents -149 to 127, from the smallest subnormal to the
        // largest power of two a float holds. The double above covers -1074 to 1023 in the same
        // way.
        ExpectSameText(std::ldexp(1.f, static_cast<int>(b % 277) - 149));
    }
}

TEST(FloatText, EdgeTextsReadAsTheLibraryDoes) {
    // Several texts lie just beside a rounding border: half the smallest double is about
    // 2.47032822920623272e-324, so the text ending in 327 rounds to zero and the one ending in 328
    // to the smallest double. Others are numbers only in part: 12abc is read up to the a, 1e up to
    // the e, and std::from_chars takes no leading plus.
    const char* texts[] = {"0",
                           "-0",
                           "0.0",
                           "1",
                           "-1.5",
                           "0.1",
                           "1e-7",
                           "1E+21",
                           "1e21",
                           "5e-324",
                           "2e-324",
                           "3e-324",
                           "1e-400",
                           "-1e-400",
                           "1e400",
                           "-1e400",
                           "1.7976931348623157e308",
                           "1.7976931348623159e308",
                           "3.4028235e38",
                           "3.4028236e38",
                           "1e39",
                           "1e-46",
                           "1.4e-45",
                           "0.30000000000000004",
                           "00012",
                           "1.",
                           ".5",
                           "1e",
                           "1e+",
                           "1.e5",
                           "-",
                           "",
                           "abc",
                           "12abc",
                           "0e99999999",
                           "1e-99999999",
                           "123456789012345678901234567890",
                           "0.000000000000000000000000000000000000000000001",
                           "4.9406564584124654e-324",
                           "2.4703282292062327e-324",
                           "2.4703282292062328e-324",
                           "1x",
                           "+1"};
    for (const char* t : texts) {
        // One text can fit one type and not the other: 1e39 is an ordinary double but too large
        // for a float.
        ExpectSameRead<double>(t);
        ExpectSameRead<float>(t);
    }
}

// Every number in the save fixtures and the shipped scenes reads the same both ways, and writes back the
// same.
TEST(FloatText, FixturesAndScenesReadAndWriteAsTheLibraryDoes) {
    std::vector<std::string> numbers;
    size_t files = 0;
    const fs::path fixtures = PLAYSET_FIXTURES;
    CollectNumbers(fixtures, numbers, files);
    CollectNumbers(fixtures.parent_path().parent_path() / "content" / "scenes", numbers, files);
    // Without these floors a wrong path would yield an empty list, and the test would pass having
    // compared nothing.
    ASSERT_GT(files, 50u);
    ASSERT_GT(numbers.size(), 1000u);
    testing_support::ExpectNumbersAsTheLibrary(numbers);
}

}  // namespace
