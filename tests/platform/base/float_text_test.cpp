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

namespace {

namespace fs = std::filesystem;

template <class F>
std::string LibraryText(F v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class F>
std::string OurText(F v) {
    std::string out;
    platform::AppendShortest(out, v);
    return out;
}

template <class F>
uint64_t Bits(F v) {
    if constexpr (sizeof(F) == 8) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        return b;
    } else {
        uint32_t b;
        std::memcpy(&b, &v, 4);
        return b;
    }
}

// Reads text both ways: the same error, the same end and the same bits.
template <class F>
void ExpectSameRead(const std::string& text) {
    F ours = F(7), theirs = F(7);
    const auto a = platform::ParseFloating(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << text;
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << text;
    EXPECT_EQ(Bits(ours), Bits(theirs)) << text;
}

template <class F>
void ExpectSameText(F v) {
    if (!std::isfinite(v)) return;
    EXPECT_EQ(OurText(v), LibraryText(v)) << "bits " << std::hex << Bits(v);
}

// Every number token of the files below a folder, as written.
void CollectNumbers(const fs::path& dir, std::vector<std::string>& out, size_t& files) {
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || ext == ".png" || ext == ".wav" || ext == ".ogg" || ext == ".ttf")
            continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string s = ss.str();
        for (size_t i = 0; i < s.size();) {
            const bool starts = (s[i] >= '0' && s[i] <= '9') ||
                                (s[i] == '-' && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9');
            const bool glued =
                i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '.');
            if (!starts || glued) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < s.size() &&
                   (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.' || s[j] == 'e' ||
                    s[j] == 'E' || ((s[j] == '-' || s[j] == '+') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
                ++j;
            out.push_back(s.substr(i, j - i));
            i = j;
        }
    }
}

TEST(FloatText, EdgeValuesWriteAsTheLibraryDoes) {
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
        EXPECT_EQ(std::strtof(OurText(v).c_str(), nullptr), v);
        ExpectSameText(v);
    }
}

TEST(FloatText, RandomBitPatternsWriteAsTheLibraryDoes) {
    std::mt19937_64 rng(20270104);
    for (int i = 0; i < 100000; ++i) {
        const uint64_t b = rng();
        double d;
        std::memcpy(&d, &b, 8);
        ExpectSameText(d);
        const uint32_t b32 = static_cast<uint32_t>(b >> 17);
        float f;
        std::memcpy(&f, &b32, 4);
        ExpectSameText(f);
        // Powers of two, where the gap below is half the gap above.
        ExpectSameText(std::ldexp(1.0, static_cast<int>(b % 2098) - 1074));
        ExpectSameText(std::ldexp(1.f, static_cast<int>(b % 277) - 149));
    }
}

TEST(FloatText, EdgeTextsReadAsTheLibraryDoes) {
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
    ASSERT_GT(files, 50u);
    ASSERT_GT(numbers.size(), 1000u);
    for (const std::string& t : numbers) {
        ExpectSameRead<double>(t);
        ExpectSameRead<float>(t);
        double d = 0;
        float f = 0;
        if (std::from_chars(t.data(), t.data() + t.size(), d).ec == std::errc()) ExpectSameText(d);
        if (std::from_chars(t.data(), t.data() + t.size(), f).ec == std::errc()) ExpectSameText(f);
    }
}

}  // namespace
