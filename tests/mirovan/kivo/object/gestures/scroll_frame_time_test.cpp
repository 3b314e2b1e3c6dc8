// A strip's speed under frames of odd lengths: a frame that takes no time while a finger scrolls, and
// coasting at exactly the speed where it stops.
#include <cmath>

#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "mirovan/kivo/object/gestures/scrollable.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoScrollable;
using Mirovan::UI::CScrollable;
using Mirovan::UI::SwipeAxis;

class ScrollFrameTimeTest : public GestureTest {};

}  // namespace

TEST_F(ScrollFrameTimeTest, AFrameWithoutTimeWhileScrollingLeavesTheStripWhereTheFingerLetGo) {
    Play("gestures/shelf_strip.json");
    auto* scroll = Get<KvoScrollable>("/Canvas/Main/Shelf");
    auto finger = Finger();
    auto frozen = Finger(0.f);
    // Slowly to the left, then a frame of no time with the finger still down, moving and still.
    finger.Press(1, Screen({0.f, 50.f}));
    for (int i = 1; i <= 30; ++i) finger.Move(1, Screen({-20.f - 2.f * i, 50.f}), 1, 1);
    frozen.Frames(1);
    finger.Move(1, Screen({-90.f, 50.f}), 1, 0);
    frozen.Frames(1);
    finger.Release(1);
    const float released = Pos("/Canvas/Main/Shelf").x;
    ASSERT_LT(released, -50.f);
    EXPECT_TRUE(std::isfinite(scroll->Scrollable()->Velocity().x));

    // It coasts a little further left and comes to rest; it never jumps to either limit.
    float highest = released;
    for (int i = 0; i < 400; ++i) {
        finger.Frames(1);
        highest = std::max(highest, Pos("/Canvas/Main/Shelf").x);
    }
    const float rest = Pos("/Canvas/Main/Shelf").x;
    EXPECT_EQ(highest, released);
    EXPECT_LT(rest, released);
    EXPECT_GT(rest, -500.f);
    EXPECT_EQ(scroll->Scrollable()->Velocity().x, 0.f);
}

TEST_F(ScrollFrameTimeTest, CoastingStopsOnlyBelowTheRestSpeed) {
    Play("gestures/strip.json");
    platform::NodeRect& rect = Find("/Canvas/Main/Strip")->Rect();
    // A frame of one second: the speed left after it is the start speed times 0.135 (in single precision).
    const float dt = 1.f;
    const float factor = std::pow(0.135f, dt);
    // The start speed whose speed after the frame is exactly one unit per second, if single precision has
    // one.
    float exact = 1.f / factor;
    for (float candidate = std::nextafter(exact, 0.f), n = 0; n < 8; ++n) {
        if (candidate * factor == 1.f) exact = candidate;
        candidate = std::nextafter(candidate, 100.f);
    }
    ASSERT_EQ(exact * factor, 1.f) << "no start speed lands on exactly 1";

    struct Case {
        float start;
        float moved;  // after the frame
    };
    const Case cases[] = {
        {exact, 1.f},                       // exactly the rest speed: still moving this frame
        {std::nextafter(exact, 0.f), 0.f},  // just below it: stopped
        {-exact, -1.f},                     // the same to the other side
        {std::nextafter(-exact, 0.f), 0.f},
    };
    for (const Case& c : cases) {
        rect.SetAnchoredPosition({0.f, 0.f});
        CScrollable strip(&rect, SwipeAxis::Horizontal, {-100.f, 100.f});
        strip.SetVelocity({c.start, 0.f});
        strip.UpdateScroll(dt);
        EXPECT_EQ(rect.AnchoredPosition().x, c.moved) << "start speed " << c.start;
    }
}

}  // namespace gesture_test
