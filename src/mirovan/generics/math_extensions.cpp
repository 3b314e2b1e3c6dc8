/*
 * Number helpers for rounding, random draws, nearest values, angles and time text. The random
 * functions take a fresh generator from GetRandom on each call, so no generator state is shared
 * between calls. The integer ranges include min and exclude max.
 */
#include "mirovan/generics/math_extensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/services/log.h"
#include "platform/services/services.h"

namespace Mirovan {

namespace {

bool Contains(std::span<const int> values, int v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

}  // namespace

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, so
// it gives -2.
float MathExtensions::RoundToEven(float x) {
    const float down = std::floor(x);
    const float diff = x - down;
    if (diff < 0.5f) return down;
    if (diff > 0.5f) return down + 1.f;
    return std::fmod(down, 2.f) == 0.f ? down : down + 1.f;
}

// Keeps two decimals, with ties to even: 0.125 becomes 12.5, then 12, then 0.12.
float MathExtensions::Round(float f) {
    return RoundToEven(f * 100.f) / 100.f;
}

Random MathExtensions::GetRandom() {
    if (platform::IClockRandom* clock = platform::Services::Get().clockRandom)
        return Random(clock->NewSeed());
    std::random_device device;
    // Without the platform's clock, two draws from the device are combined to fill a 64-bit seed.
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return Random(seed);
}

std::vector<int> MathExtensions::GetRandomValue(int min, int max, int count) {
    std::vector<int> values;
    if (count <= 0) return values;
    values.reserve(static_cast<size_t>(count));
    Random random = GetRandom();
    for (int i = 0; i < count; ++i) values.push_back(random.Next(min, max));
    return values;
}

std::vector<int> MathExtensions::GetUniqueRandomValue(int min, int max, int count,
                                                      std::span<const int> exception) {
    count = Clamp(count, 0, max);
    std::vector<int> values;
    if (count == 0) return values;

    // Drawing until the set is full would never end when the range holds too few admissible values.
    // An empty range draws min, as Random::Next does.
    int64_t admissible = 0;
    if (max <= min) {
        admissible = Contains(exception, min) ? 0 : 1;
    } else {
        // Widened to 64 bits first, since max - min can overflow an int. Exceptions are then
        // counted once each and only inside the range: for 2 to 6 with exceptions 3, 3 and 9, the
        // width 4 drops to 3.
        admissible = static_cast<int64_t>(max) - min;
        std::vector<int> excluded(exception.begin(), exception.end());
        std::sort(excluded.begin(), excluded.end());
        excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
        for (int e : excluded)
            if (e >= min && e < max) --admissible;
    }
    if (admissible < count) {
        platform::Log::Error("MathExtensions.GetUniqueRandomValue: asked for " + std::to_string(count) +
                             " distinct values but only " + std::to_string(admissible) +
                             " are admissible in [" + std::to_string(min) + ", " + std::to_string(max) + ")");
        // The caller gets a shorter list instead of an endless loop, possibly an empty one, so the
        // size of the result must be checked.
        count = static_cast<int>(admissible);
    }

    values.reserve(static_cast<size_t>(count));
    Random random = GetRandom();
    // Draws again on an excluded or repeated value. This can finish because count no longer
    // exceeds the admissible values, but it needs more draws the closer the two are.
    while (static_cast<int>(values.size()) < count) {
        const int draw = random.Next(min, max);
        if (Contains(exception, draw) || Contains(values, draw)) continue;
        values.push_back(draw);
    }
    return values;
}

std::vector<int> MathExtensions::GetUniqueRandomValueArr(int min, int max, int count,
                                                         std::span<const int> exception) {
    return GetUniqueRandomValue(min, max, count, exception);
}

float MathExtensions::GetNearestPointf(float candidate, std::span<const float> list) {
    if (list.empty()) return candidate;
    float best = list[0];
    float bestDiff = std::fabs(candidate - best);
    for (size_t i = 1; i < list.size(); ++i) {
        const float diff = std::fabs(candidate - list[i]);
        // The strict comparison keeps the earlier entry on a tie: candidate 2 in the list 1, 3
        // gives 1.
        if (diff < bestDiff) {
            best = list[i];
            bestDiff = diff;
        }
    }
    return best;
}

int MathExtensions::GetNearestPointi(int candidate, std::span<const int> list) {
    if (list.empty()) return candidate;
    // Differences in 64 bits so that far-apart values cannot overflow.
    int best = list[0];
    int64_t bestDiff = std::llabs(static_cast<int64_t>(candidate) - best);
    for (size_t i = 1; i < list.size(); ++i) {
        const int64_t diff = std::llabs(static_cast<int64_t>(candidate) - list[i]);
        if (diff < bestDiff) {
            best = list[i];
            bestDiff = diff;
        }
    }
    return best;
}

float MathExtensions::AngleBetween(float x, float y, float angleOffset) {
    constexpr float kRadToDeg = 180.f / 3.14159265358979323846f;
    float angle = std::atan2(y, x) * kRadToDeg + angleOffset;
    // atan2 answers -180 to 180 degrees, so straight down (x 0, y -1) comes out as -90 and is
    // lifted to 270. The fmod then brings sums past a full turn back, such as 450 to 90.
    if (angle < 0.f) angle += 360.f;
    return std::fmod(angle, 360.f);
}

float MathExtensions::ClampAngle(float angle, float min, float max) {
    // Shifts by one turn at most before clamping, so min and max are compared on the 0 to 360
    // scale: -30 is clamped as 330, and 370 as 10.
    if (angle < 0.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return Clamp(angle, min, max);
}

std::string MathExtensions::SecToString(int sec) {
    // Whole hours are dropped: 3725 leaves 125 seconds and reads "2:05".
    const int minutes = (sec % 3600) / 60;
    const int seconds = sec % 60;
    std::string secondsText = std::to_string(std::abs(seconds));
    if (secondsText.size() < 2) secondsText.insert(0, "0");
    // The sign goes on after the padding, so the zero stays next to the digit: -5 reads "0:-05".
    if (seconds < 0) secondsText.insert(0, "-");
    return std::to_string(minutes) + ":" + secondsText;
}

}  // namespace Mirovan
