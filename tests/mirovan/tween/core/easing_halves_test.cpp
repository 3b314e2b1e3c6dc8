// The in-out curves away from the middle, where a tween spends most of its time: each is its in curve
// run at double speed over the first half and its out curve over the second. (Back and Elastic change
// their constants for the in-out form, so they are not of this kind.)
#include <gtest/gtest.h>

#include <cmath>

#include "mirovan/tween/core/easing.h"

namespace {

using namespace Mirovan::Tween;

TEST(EasingHalves, InOutCurvesAreTheirInAndOutCurvesHalvedThroughoutEachHalf) {
    struct Family {
        const char* name;
        Easing in, out, inOut;
    };
    const Family families[] = {
        {"Quad", Easing::InQuad, Easing::OutQuad, Easing::InOutQuad},
        {"Cubic", Easing::InCubic, Easing::OutCubic, Easing::InOutCubic},
        {"Quart", Easing::InQuart, Easing::OutQuart, Easing::InOutQuart},
        {"Quint", Easing::InQuint, Easing::OutQuint, Easing::InOutQuint},
        {"Expo", Easing::InExpo, Easing::OutExpo, Easing::InOutExpo},
        {"Circ", Easing::InCirc, Easing::OutCirc, Easing::InOutCirc},
        {"Bounce", Easing::InBounce, Easing::OutBounce, Easing::InOutBounce},
    };
    for (const Family& f : families) {
        for (float k : {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.45f}) {
            const float expected = 0.5f * CEasings::GetEasing(2.f * k, f.in);
            EXPECT_NEAR(CEasings::GetEasing(k, f.inOut), expected, 1e-6f + 1e-5f * expected)
                << f.name << " at " << k;
        }
        for (float k : {0.55f, 0.6f, 0.7f, 0.8f, 0.9f, 0.95f}) {
            const float expected = 0.5f + 0.5f * CEasings::GetEasing(2.f * k - 1.f, f.out);
            EXPECT_NEAR(CEasings::GetEasing(k, f.inOut), expected, 1e-5f) << f.name << " at " << k;
        }
    }
    // The sine curves are functions only: the same rule holds for them.
    for (float k : {0.1f, 0.3f})
        EXPECT_NEAR(Sinusoidal::InOut(k), 0.5f * Sinusoidal::In(2.f * k), 1e-6f) << k;
    for (float k : {0.7f, 0.9f})
        EXPECT_NEAR(Sinusoidal::InOut(k), 0.5f + 0.5f * Sinusoidal::Out(2.f * k - 1.f), 1e-6f) << k;
}

}  // namespace
