/*
 * Maps a progress k to an eased amount, going from about 0 at k = 0 to about 1 at k = 1. The
 * polynomial and circular families pass k on to CEasings::GetEasing, while the others compute
 * their formula here. Nothing in these functions clamps k, and results may leave the 0 to 1 range
 * on the way, as in Elastic.
 */
#include "mirovan/tween/core/easing.h"

#include <cmath>

namespace Mirovan::Tween {

namespace {

constexpr float kPi = 3.14159274f;
constexpr float kTwoPi = 6.28318548f;

}  // namespace

// GetEasing has to compute these curves itself: if it called back into these wrappers, the two
// would recurse without end.
float Quadratic::In(float k) {
    return CEasings::GetEasing(k, Easing::InQuad);
}
float Quadratic::Out(float k) {
    return CEasings::GetEasing(k, Easing::OutQuad);
}
float Quadratic::InOut(float k) {
    return CEasings::GetEasing(k, Easing::InOutQuad);
}

float Cubic::In(float k) {
    return CEasings::GetEasing(k, Easing::InCubic);
}
float Cubic::Out(float k) {
    return CEasings::GetEasing(k, Easing::OutCubic);
}
float Cubic::InOut(float k) {
    return CEasings::GetEasing(k, Easing::InOutCubic);
}

float Quartic::In(float k) {
    return CEasings::GetEasing(k, Easing::InQuart);
}
float Quartic::Out(float k) {
    return CEasings::GetEasing(k, Easing::OutQuart);
}
float Quartic::InOut(float k) {
    return CEasings::GetEasing(k, Easing::InOutQuart);
}

float Quintic::In(float k) {
    return CEasings::GetEasing(k, Easing::InQuint);
}
float Quintic::Out(float k) {
    return CEasings::GetEasing(k, Easing::OutQuint);
}
float Quintic::InOut(float k) {
    return CEasings::GetEasing(k, Easing::InOutQuint);
}

float Circular::In(float k) {
    return CEasings::GetEasing(k, Easing::InCirc);
}
float Circular::Out(float k) {
    return CEasings::GetEasing(k, Easing::OutCirc);
}
float Circular::InOut(float k) {
    return CEasings::GetEasing(k, Easing::InOutCirc);
}

float Sinusoidal::In(float k) {
    return 1.f - std::cos(k * kPi * 0.5f);
}
float Sinusoidal::Out(float k) {
    return std::sin(k * kPi * 0.5f);
}
// Half a cosine wave, slow at both ends: k = 0.25 gives about 0.146 and k = 0.5 gives 0.5.
float Sinusoidal::InOut(float k) {
    return 0.5f * (1.f - std::cos(kPi * k));
}

float Exponential::In(float k) {
    // The formula alone would give 2^-10, about 0.001, at k = 0, so the start is pinned to an
    // exact 0.
    if (Approximately(k, 0.f)) return 0.f;
    return std::exp2(10.f * (k - 1.f));
}
float Exponential::Out(float k) {
    // The formula alone stops at about 0.999 here, which would leave a finished tween just short
    // of its end value.
    if (Approximately(k, 1.f)) return 1.f;
    return 1.f - std::exp2(-10.f * k);
}
float Exponential::InOut(float k) {
    if (Approximately(k, 0.f)) return 0.f;
    if (Approximately(k, 1.f)) return 1.f;
    const float u = 2.f * k;
    // Both halves meet at 0.5: at u = 1 each power is 1, giving 0.5 * 1 here and 0.5 * (2 - 1)
    // below.
    if (u < 1.f) return 0.5f * std::exp2(10.f * (u - 1.f));
    return 0.5f * (2.f - std::exp2(-10.f * (u - 1.f)));
}

float Elastic::In(float k) {
    if (Approximately(k, 0.f)) return 0.f;
    if (Approximately(k, 1.f)) return 1.f;
    // Mirrors Out: k = 0.8 gives v = -0.2 and a result of -0.25, the same as 1 - Out(0.2).
    const float v = k - 1.f;
    return std::exp2(10.f * v) * std::sin((v - 0.1f) * (-kTwoPi) / 0.4f);
}
float Elastic::Out(float k) {
    if (Approximately(k, 0.f)) return 0.f;
    if (Approximately(k, 1.f)) return 1.f;
    // A sine of period 0.4 that decays around 1, so the curve overshoots: at k = 0.2 it is 0.25 *
    // 1 + 1 = 1.25.
    return std::exp2(-10.f * k) * std::sin((k - 0.1f) * kTwoPi / 0.4f) + 1.f;
}
float Elastic::InOut(float k) {
    const float u = 2.f * k;
    // At v = 0 the sine is -1, so the halves join at 0.5: -0.5 * -1 from the first and -0.5 + 1
    // from the second.
    const float v = u - 1.f;
    if (u < 1.f) return -0.5f * std::exp2(10.f * v) * std::sin((v - 0.1f) * kTwoPi / 0.4f);
    return 0.5f * std::exp2(-10.f * v) * std::sin((v - 0.1f) * kTwoPi / 0.4f) + 1.f;
}

float Back::In(float k) {
    // Whatever s is, k = 1 gives (s + 1) - s = 1. A positive s makes the result negative while k
    // is below s / (s + 1).
    return k * k * ((s + 1.f) * k - s);
}
float Back::Out(float k) {
    const float v = k - 1.f;
    return v * v * ((s + 1.f) * v + s) + 1.f;
}
float Back::InOut(float k) {
    const float u = 2.f * k;
    if (u < 1.f) return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
    const float v = u - 2.f;
    return 0.5f * (v * v * ((s2 + 1.f) * v + s2) + 2.f);
}

float Bounce::In(float k) {
    // Out run backwards and upside down, so the small bounces come first.
    return 1.f - Out(1.f - k);
}
float Bounce::Out(float k) {
    // Thresholds and arc centres are the single-precision values of n / 2.75.
    if (k < 0.363636374f) return 7.5625f * k * k;
    // The arcs all reach 1 where they meet, which keeps the curve continuous. For k = 0.5, v is
    // about -0.04545 and the result about 0.7656.
    if (k < 0.727272749f) {
        const float v = k - 0.545454562f;
        return 7.5625f * v * v + 0.75f;
    }
    if (k < 0.909090936f) {
        const float v = k - 0.818181813f;
        return 7.5625f * v * v + 0.9375f;
    }
    const float v = k - 0.954545438f;
    return 7.5625f * v * v + 0.984375f;
}
float Bounce::InOut(float k) {
    // Each half runs a full bounce at half height: k = 0.25 gives 0.5 * (1 - Out(0.5)), about
    // 0.117.
    if (k < 0.5f) return 0.5f * (1.f - Out(1.f - 2.f * k));
    return 0.5f * Out(2.f * k - 1.f) + 0.5f;
}

}  // namespace Mirovan::Tween
