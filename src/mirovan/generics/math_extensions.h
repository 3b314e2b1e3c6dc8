// Stateless number helpers: clamping, rounding to two decimals, random draws, nearest values and angles.
#pragma once

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "mirovan/generics/random.h"

namespace Mirovan {

struct MathExtensions {
    // val held between lower and upper: lower when val < lower, upper when val > upper.
    // The bounds take val's type, so Clamp(f, 0, 1) clamps a float.
    template <class T>
    static constexpr T Clamp(T val, std::type_identity_t<T> lower, std::type_identity_t<T> upper) {
        if (val < lower) return lower;
        if (val <= upper) return val;
        return upper;
    }

    // f to two decimals: f times 100 rounded to the nearest integer, halves to the even one, over 100.
    static float Round(float f);
    // f to the nearest whole number, halves to the even one, whatever the floating-point rounding mode.
    static float RoundToEven(float f);

    // A new generator with a fresh seed, so that generators made in the same instant differ.
    static Random GetRandom();

    // count whole numbers in [min, max) from one new generator, repeats allowed.
    static std::vector<int> GetRandomValue(int min, int max, int count);
    // Distinct whole numbers in [min, max) that are not in exception, in the order they were drawn.
    // count is first clamped to 0..max; it is then limited to the admissible values the range holds
    // (logged as an error), so an impossible request answers fewer values instead of never returning.
    static std::vector<int> GetUniqueRandomValue(int min, int max, int count,
                                                 std::span<const int> exception = {});
    // The same values; an array of the (clamped) count in draw order.
    static std::vector<int> GetUniqueRandomValueArr(int min, int max, int count,
                                                    std::span<const int> exception = {});

    // The element nearest to candidate; on ties the earliest. An empty list answers candidate.
    static float GetNearestPointf(float candidate, std::span<const float> list);
    static int GetNearestPointi(int candidate, std::span<const int> list);

    // atan2(y, x) in degrees plus angleOffset; 360 added when negative; then modulo 360.
    static float AngleBetween(float x, float y, float angleOffset);
    // A negative angle gets 360 added, one above 360 gets 360 taken off; then clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

    static constexpr int Flip(int i) { return -i; }
    static constexpr float Flip(float f) { return -f; }
    // lower <= val <= upper.
    template <class T>
    static constexpr bool IsWithin(T val, std::type_identity_t<T> lower, std::type_identity_t<T> upper) {
        return lower <= val && val <= upper;
    }

    // "m:ss": minutes within the hour (no leading zero) and seconds, from whole seconds.
    static std::string SecToString(int sec);
};

}  // namespace Mirovan
