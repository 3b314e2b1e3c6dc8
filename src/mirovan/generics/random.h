// A small pseudo-random generator (xoshiro128**, seeded through splitmix64). Each owner keeps its own;
// MathExtensions::GetRandom() makes a freshly seeded one. Not for anything that needs secrecy.
#pragma once

#include <cstdint>

namespace Mirovan {

class Random {
public:
    explicit Random(uint64_t seed);

    // A whole number from minInclusive up to but excluding maxExclusive; minInclusive when the range
    // is empty (maxExclusive at most minInclusive).
    int Next(int minInclusive, int maxExclusive);
    // A whole number from 0 up to but excluding maxExclusive (0 when maxExclusive is at most 0).
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    // Uniform in [0, 1).
    double NextDouble();
    // 32 raw random bits.
    uint32_t NextUInt();

private:
    uint32_t m_s[4];
};

}  // namespace Mirovan
