// Checks that our own number conversions give what the C++ library's std::to_chars and std::from_chars give,
// on any text the game reads or writes: the float test's tables and files, and the saves a playthrough
// leaves.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/float_text.h"

namespace testing_support {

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
inline void CollectNumbers(const fs::path& dir, std::vector<std::string>& out, size_t& files) {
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

// Each number token reads the same both ways, as a double and as a float, and writes back the same.
inline void ExpectNumbersAsTheLibrary(const std::vector<std::string>& numbers) {
    for (const std::string& t : numbers) {
        ExpectSameRead<double>(t);
        ExpectSameRead<float>(t);
        double d = 0;
        float f = 0;
        if (std::from_chars(t.data(), t.data() + t.size(), d).ec == std::errc()) ExpectSameText(d);
        if (std::from_chars(t.data(), t.data() + t.size(), f).ec == std::errc()) ExpectSameText(f);
    }
}

}  // namespace testing_support
