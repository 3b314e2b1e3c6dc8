// The easing curves of the tween engine: functions from the elapsed fraction of a step to the fraction
// of the way from start to end, and the one entry point that picks a curve by its Easing number.
// Stateless and allocation-free; every value is single precision and returned raw (unclamped).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/base/enum_names.h"

namespace Mirovan::Tween {

enum class Easing : int32_t {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuart = 7,
    OutQuart = 8,
    InOutQuart = 9,
    InExpo = 10,
    OutExpo = 11,
    InOutExpo = 12,
    InCirc = 13,
    OutCirc = 14,
    InOutCirc = 15,
    InQuint = 16,
    OutQuint = 17,
    InOutQuint = 18,
    InBounce = 19,
    OutBounce = 20,
    InOutBounce = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
};
PLATFORM_ENUM_NAMES(Easing, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
                    "InQuart", "OutQuart", "InOutQuart", "InExpo", "OutExpo", "InOutExpo", "InCirc",
                    "OutCirc", "InOutCirc", "InQuint", "OutQuint", "InOutQuint", "InBounce", "OutBounce",
                    "InOutBounce", "InBack", "OutBack", "InOutBack")

// Approximately equal: the difference is below a millionth of the larger magnitude, or below eight times
// the smallest positive float (so near 0 it means exactly 0).
inline bool Approximately(float a, float b) {
    const float larger = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(0.000001f * larger, std::numeric_limits<float>::denorm_min() * 8.f);
}

// Each curve family takes and returns a float; none is ever instantiated.
#define MIROVAN_EASING_FAMILY(Name)  \
    struct Name {                    \
        Name() = delete;             \
        static float In(float k);    \
        static float Out(float k);   \
        static float InOut(float k); \
    };
MIROVAN_EASING_FAMILY(Quadratic)
MIROVAN_EASING_FAMILY(Cubic)
MIROVAN_EASING_FAMILY(Quartic)
MIROVAN_EASING_FAMILY(Quintic)
MIROVAN_EASING_FAMILY(Sinusoidal)
MIROVAN_EASING_FAMILY(Exponential)
MIROVAN_EASING_FAMILY(Circular)
MIROVAN_EASING_FAMILY(Elastic)
MIROVAN_EASING_FAMILY(Bounce)
#undef MIROVAN_EASING_FAMILY

struct Back {
    Back() = delete;
    // The overshoot of In and Out, and the larger one of InOut (1.70158 x 1.525).
    static constexpr float s = 1.70158005f;
    static constexpr float s2 = 2.59490943f;
    static float In(float k);
    static float Out(float k);
    static float InOut(float k);
};

struct CEasings {
    CEasings() = delete;

    // Runs once per value per frame for every running tween, so the polynomial and circular curves are
    // evaluated here inline. 0 and every number outside 1..24 give t unchanged.
    static float GetEasing(float t, int32_t easeType) {
        switch (easeType) {
            case 1:
                return t * t;
            case 2:
                return (2.f - t) * t;
            case 3: {
                const float u = 2.f * t;
                if (u < 1.f) return 0.5f * u * u;
                return -0.5f * ((u - 1.f) * (u - 3.f) - 1.f);
            }
            case 4:
                return t * t * t;
            case 5: {
                const float v = t - 1.f;
                return v * v * v + 1.f;
            }
            case 6: {
                const float u = 2.f * t;
                if (u < 1.f) return 0.5f * u * u * u;
                const float v = u - 2.f;
                return 0.5f * (v * v * v + 2.f);
            }
            case 7:
                return t * t * t * t;
            case 8: {
                const float v = t - 1.f;
                return 1.f - v * v * v * v;
            }
            case 9: {
                const float u = 2.f * t;
                if (u < 1.f) return 0.5f * u * u * u * u;
                const float v = u - 2.f;
                return -0.5f * (v * v * v * v - 2.f);
            }
            case 10:
                return Exponential::In(t);
            case 11:
                return Exponential::Out(t);
            case 12:
                return Exponential::InOut(t);
            case 13:
                return 1.f - std::sqrt(1.f - t * t);
            case 14: {
                const float v = t - 1.f;
                return std::sqrt(1.f - v * v);
            }
            case 15: {
                const float u = 2.f * t;
                if (u < 1.f) return -0.5f * (std::sqrt(1.f - u * u) - 1.f);
                const float v = u - 2.f;
                return 0.5f * (std::sqrt(1.f - v * v) + 1.f);
            }
            case 16:
                return t * t * t * t * t;
            case 17: {
                const float v = t - 1.f;
                return v * v * v * v * v + 1.f;
            }
            case 18: {
                const float u = 2.f * t;
                if (u < 1.f) return 0.5f * u * u * u * u * u;
                const float v = u - 2.f;
                return 0.5f * (v * v * v * v * v + 2.f);
            }
            case 19:
                return 1.f - Bounce::Out(1.f - t);
            case 20:
                return Bounce::Out(t);
            case 21:
                return Bounce::InOut(t);
            case 22:
                return Back::In(t);
            case 23:
                return Back::Out(t);
            case 24:
                return Back::InOut(t);
            default:
                return t;
        }
    }
    static float GetEasing(float t, Easing easeType) { return GetEasing(t, static_cast<int32_t>(easeType)); }
};

}  // namespace Mirovan::Tween
