/*
 * Pins the easing curves at known points, both through GetEasing with a selected Easing and
 * through the family functions called directly. Tables of values go through ExpectCurves, which
 * allows an error of 1e-6; some end points are also compared exactly. A later test holds the
 * family functions equal to GetEasing, so at its sample points the two paths cannot drift apart.
 * The tests share no state and can run in any order.
 */
#include "mirovan/tween/core/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Mirovan::Tween::Approximately;
using Mirovan::Tween::CEasings;
using Mirovan::Tween::Easing;

struct CurveCase {
    Easing ease;
    float at0;
    float atHalf;
    float at1;
};

// The value of e is the index into the name list, so e must be a listed enumerator. The test that
// passes raw numbers prints the number instead.
std::string Name(Easing e) {
    return std::string(EnumNamesOf(e)[static_cast<size_t>(e)]);
}

// One row per curve of a family: the value at 0, at 0.5 (the InOut curves take their second branch
// there) and at 1.
void ExpectCurves(std::initializer_list<CurveCase> cases) {
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(CEasings::GetEasing(0.f, c.ease), c.at0, 1e-6f) << Name(c.ease);
        EXPECT_NEAR(CEasings::GetEasing(0.5f, c.ease), c.atHalf, 1e-6f) << Name(c.ease);
        EXPECT_NEAR(CEasings::GetEasing(1.f, c.ease), c.at1, 1e-6f) << Name(c.ease);
    }
}

TEST(Easing, Quadratic) {
    // The in curve is t^2 and the out curve 1 - (1 - t)^2, so 0.5 gives 0.25 and 0.75. The next
    // three families do the same with the powers 3, 4 and 5.
    ExpectCurves({{Easing::InQuad, 0.f, 0.25f, 1.f},
                  {Easing::OutQuad, 0.f, 0.75f, 1.f},
                  {Easing::InOutQuad, 0.f, 0.5f, 1.f}});
}

TEST(Easing, Cubic) {
    ExpectCurves({{Easing::InCubic, 0.f, 0.125f, 1.f},
                  {Easing::OutCubic, 0.f, 0.875f, 1.f},
                  {Easing::InOutCubic, 0.f, 0.5f, 1.f}});
}

TEST(Easing, Quartic) {
    ExpectCurves({{Easing::InQuart, 0.f, 0.0625f, 1.f},
                  {Easing::OutQuart, 0.f, 0.9375f, 1.f},
                  {Easing::InOutQuart, 0.f, 0.5f, 1.f}});
}

TEST(Easing, Quintic) {
    ExpectCurves({{Easing::InQuint, 0.f, 0.03125f, 1.f},
                  {Easing::OutQuint, 0.f, 0.96875f, 1.f},
                  {Easing::InOutQuint, 0.f, 0.5f, 1.f}});
}

TEST(Easing, Exponential) {
    // At 0.5 the in curve is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125. At 0 that formula gives 2^-10,
    // about 0.00098, which the tolerance rejects, so this end needs a case of its own.
    ExpectCurves({{Easing::InExpo, 0.f, 0.03125f, 1.f},
                  {Easing::OutExpo, 0.f, 0.96875f, 1.f},
                  {Easing::InOutExpo, 0.f, 0.5f, 1.f}});
    // The end points are exact, not merely close.
    EXPECT_EQ(CEasings::GetEasing(0.f, Easing::InExpo), 0.f);
    EXPECT_EQ(CEasings::GetEasing(1.f, Easing::InExpo), 1.f);
    EXPECT_EQ(CEasings::GetEasing(0.f, Easing::OutExpo), 0.f);
    EXPECT_EQ(CEasings::GetEasing(1.f, Easing::OutExpo), 1.f);
    // Within a millionth of 1 counts as 1.
    EXPECT_EQ(Mirovan::Tween::Exponential::Out(0.9999995f), 1.f);
    // The snap to 1 has to stay narrow: at 0.99 the curve is still about 0.99895.
    EXPECT_LT(Mirovan::Tween::Exponential::Out(0.99f), 1.f);
}

TEST(Easing, Circular) {
    ExpectCurves({{Easing::InCirc, 0.f, 1.f - std::sqrt(0.75f), 1.f},
                  {Easing::OutCirc, 0.f, std::sqrt(0.75f), 1.f},
                  {Easing::InOutCirc, 0.f, 0.5f, 1.f}});
}

TEST(Easing, Bounce) {
    // 0.5 falls on the second arc of the out curve: 7.5625 * (0.5 - 0.545455)^2 + 0.75 = 0.015625
    // + 0.75. The in curve is 1 minus that.
    ExpectCurves({{Easing::InBounce, 0.f, 0.234375f, 1.f},
                  {Easing::OutBounce, 0.f, 0.765625f, 1.f},
                  {Easing::InOutBounce, 0.f, 0.5f, 1.f}});
    EXPECT_EQ(CEasings::GetEasing(1.f, Easing::OutBounce), 1.f);
    EXPECT_EQ(CEasings::GetEasing(0.5f, Easing::OutBounce), 0.765625f);
    // One point on each of the four arcs.
    EXPECT_NEAR(Mirovan::Tween::Bounce::Out(0.2f), 7.5625f * 0.04f, 1e-6f);
    EXPECT_NEAR(Mirovan::Tween::Bounce::Out(0.8f),
                7.5625f * (0.8f - 0.818181813f) * (0.8f - 0.818181813f) + 0.9375f, 1e-6f);
    EXPECT_NEAR(Mirovan::Tween::Bounce::Out(0.95f),
                7.5625f * (0.95f - 0.954545438f) * (0.95f - 0.954545438f) + 0.984375f, 1e-6f);
}

TEST(Easing, Back) {
    // With s = 1.70158, t^2 * ((s + 1) * t - s) at 0.5 is 0.25 * (1.35079 - 1.70158) = -0.0876975;
    // the out curve is 1 minus that.
    ExpectCurves({{Easing::InBack, 0.f, -0.0876975f, 1.f},
                  {Easing::OutBack, 0.f, 1.0876975f, 1.f},
                  {Easing::InOutBack, 0.f, 0.5f, 1.f}});
    EXPECT_EQ(Mirovan::Tween::Back::s, 1.70158f);
    EXPECT_EQ(Mirovan::Tween::Back::s2, 1.70158f * 1.525f);
    // The raw curves leave 0..1: OutBack peaks near 1.1 at about 0.58, InBack dips to about -0.1 at 0.42.
    float peak = 0.f, peakAt = 0.f, dip = 0.f, dipAt = 0.f;
    // Samples are 0.01 apart, so the place found can miss the true one by part of a step; the
    // 0.015 tolerance on peakAt and dipAt leaves room for it.
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.f;
        const float out = CEasings::GetEasing(t, Easing::OutBack);
        const float in = CEasings::GetEasing(t, Easing::InBack);
        if (out > peak) peak = out, peakAt = t;
        if (in < dip) dip = in, dipAt = t;
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(peakAt, 0.58f, 0.015f);
    EXPECT_NEAR(dip, -0.1f, 0.005f);
    EXPECT_NEAR(dipAt, 0.42f, 0.015f);
}

// The families evaluated by GetEasing itself must agree with their own functions.
TEST(Easing, FamilyFunctionsMatchTheSelectedCurves) {
    using namespace Mirovan::Tween;
    struct Row {
        float (*fn)(float);
        Easing ease;
    };
    const Row rows[] = {
        {Quadratic::In, Easing::InQuad},       {Quadratic::Out, Easing::OutQuad},
        {Quadratic::InOut, Easing::InOutQuad}, {Cubic::In, Easing::InCubic},
        {Cubic::Out, Easing::OutCubic},        {Cubic::InOut, Easing::InOutCubic},
        {Quartic::In, Easing::InQuart},        {Quartic::Out, Easing::OutQuart},
        {Quartic::InOut, Easing::InOutQuart},  {Quintic::In, Easing::InQuint},
        {Quintic::Out, Easing::OutQuint},      {Quintic::InOut, Easing::InOutQuint},
        {Circular::In, Easing::InCirc},        {Circular::Out, Easing::OutCirc},
        {Circular::InOut, Easing::InOutCirc},  {Exponential::In, Easing::InExpo},
        {Exponential::Out, Easing::OutExpo},   {Exponential::InOut, Easing::InOutExpo},
        {Bounce::In, Easing::InBounce},        {Bounce::Out, Easing::OutBounce},
        {Bounce::InOut, Easing::InOutBounce},  {Back::In, Easing::InBack},
        {Back::Out, Easing::OutBack},          {Back::InOut, Easing::InOutBack},
    };
    // Exact equality needs both paths to round alike, so rewriting one formula can fail here even
    // if it is mathematically equal. The samples lie on both sides of 0.5 and on it, which reaches
    // both branches of the in-out curves.
    for (const Row& r : rows)
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            EXPECT_EQ(r.fn(t), CEasings::GetEasing(t, r.ease)) << Name(r.ease) << " " << t;
}

TEST(Easing, SinusoidalAndElasticAreFunctionsOnly) {
    using namespace Mirovan::Tween;
    EXPECT_NEAR(Sinusoidal::In(0.f), 0.f, 1e-6f);
    EXPECT_NEAR(Sinusoidal::In(0.5f), 1.f - std::cos(3.14159274f * 0.25f), 1e-6f);
    EXPECT_NEAR(Sinusoidal::In(1.f), 1.f, 1e-6f);
    EXPECT_NEAR(Sinusoidal::Out(0.5f), std::sin(3.14159274f * 0.25f), 1e-6f);
    EXPECT_NEAR(Sinusoidal::InOut(0.5f), 0.5f, 1e-6f);

    EXPECT_EQ(Elastic::In(0.f), 0.f);
    EXPECT_EQ(Elastic::In(1.f), 1.f);
    EXPECT_EQ(Elastic::Out(0.f), 0.f);
    EXPECT_EQ(Elastic::Out(1.f), 1.f);
    EXPECT_NEAR(Elastic::InOut(0.5f), 0.5f, 1e-6f);
    // InOut has no end-point tests: at 0 it is the tail of the oscillation, not exactly 0.
    EXPECT_NEAR(Elastic::InOut(0.f), -0.5f * std::exp2(-10.f), 1e-6f);
    EXPECT_NE(Elastic::InOut(0.f), 0.f);
}

// The curve is passed as a plain int, which lets in values without an enumerator. They must give
// back the input unchanged, also below 0 and above 1.
TEST(Easing, LinearAndUnknownValuesReturnTheInput) {
    for (int ease : {0, 25, -1, 1000})
        for (float t : {-0.5f, 0.f, 0.3f, 1.f, 2.f}) EXPECT_EQ(CEasings::GetEasing(t, ease), t) << ease;
}

TEST(Easing, InputsOutsideTheUnitRangeAreNotClamped) {
    // The polynomials simply continue: 2^2 = 4, and the out curve at -1 is 1 - 2^2 = -3.
    EXPECT_EQ(CEasings::GetEasing(2.f, Easing::InQuad), 4.f);
    EXPECT_EQ(CEasings::GetEasing(-1.f, Easing::OutQuad), -3.f);
    EXPECT_EQ(CEasings::GetEasing(2.f, Easing::InCubic), 8.f);
    EXPECT_EQ(CEasings::GetEasing(-1.f, Easing::InOutQuad), 2.f);
    // The last arc keeps rising past the end: 7.5625 * (1.2 - 0.954545)^2 + 0.984375 is about
    // 1.44.
    EXPECT_GT(CEasings::GetEasing(1.2f, Easing::OutBounce), 1.f);
    // The square root is taken of 1 - 2^2 = -3, so a caller has to keep the input in range or deal
    // with NaN.
    EXPECT_TRUE(std::isnan(CEasings::GetEasing(2.f, Easing::InCirc)));
}

TEST(Easing, ApproximatelyEqual) {
    EXPECT_TRUE(Approximately(0.f, 0.f));
    // Near zero only exact equality (within a few of the smallest floats) counts.
    EXPECT_FALSE(Approximately(0.f, 1e-30f));
    EXPECT_TRUE(Approximately(1.f, 1.f + 5e-7f));
    EXPECT_FALSE(Approximately(1.f, 1.f + 2e-6f));
    // The tolerance scales with the values: this gap of 0.0005 is about 250 times the one refused
    // at 1, yet only 5e-7 of 1000.
    EXPECT_TRUE(Approximately(1000.f, 1000.0005f));
}

}  // namespace
