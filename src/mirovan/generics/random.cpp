/*
 * Expands one 64-bit seed into four 32-bit state words, then steps them to produce random bits,
 * bounded integers and doubles. Next and NextDouble both draw through NextUInt, so they share and
 * advance one state, and inserting a draw shifts the results that follow.
 */
#include "mirovan/generics/random.h"

namespace Mirovan {

namespace {

// Advances the caller's state, which is why two calls in a row give the constructor different
// words.
uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, since shifting by 32 is undefined.
uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) over the whole state, which must not be all zero.
    const uint64_t a = SplitMix64(seed);
    const uint64_t b = SplitMix64(seed);
    m_s[0] = static_cast<uint32_t>(a);
    m_s[1] = static_cast<uint32_t>(a >> 32);
    m_s[2] = static_cast<uint32_t>(b);
    m_s[3] = static_cast<uint32_t>(b >> 32);
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = RotateLeft(m_s[1] * 5, 7) * 9;
    const uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = RotateLeft(m_s[3], 11);
    return result;
}

int Random::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value of the range equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    // For a range of 10 the limit is 4294967290: the top 6 draws are redrawn, or remainders 0 to 5
    // would come up slightly more often.
    uint64_t draw = NextUInt();
    while (draw >= limit) draw = NextUInt();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % range));
}

double Random::NextDouble() {
    // 53 random bits over 2^53: uniform in [0, 1), never 1.
    const uint64_t bits = (static_cast<uint64_t>(NextUInt()) << 21) ^ (NextUInt() >> 11);
    // One draw fills bits 21 to 52, the other's top 21 bits fill the rest.
    return static_cast<double>(bits & ((uint64_t{1} << 53) - 1)) / static_cast<double>(uint64_t{1} << 53);
}

}  // namespace Mirovan
