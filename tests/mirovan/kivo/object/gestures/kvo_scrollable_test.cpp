#include "mirovan/kivo/object/gestures/kvo_scrollable.h"

#include <cmath>

#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/gestures/kvo_draggable.h"
#include "mirovan/kivo/object/gestures/scrollable.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoDragDrop;
using Mirovan::Kivo::KvoScrollable;
using Mirovan::UI::CScrollable;
using Mirovan::UI::SwipeAxis;

class ScrollTest : public GestureTest {
protected:
    float ShelfX() { return Pos("/Canvas/Main/Shelf").x; }
};

}  // namespace

TEST_F(ScrollTest, StripNeverLeavesItsLimitsByFingerOrCoasting) {
    Play("gestures/shelf_strip.json");
    auto* scroll = Get<KvoScrollable>("/Canvas/Main/Shelf");
    ASSERT_EQ(scroll->Cells().size(), 2u);
    auto finger = Finger();
    // By the strip's own background: 100 to the left, only the axis moves.
    finger.Drag(1, Screen({0.f, 50.f}), Screen({-100.f, 80.f}), 1, 1);
    EXPECT_EQ(Find("/Canvas/Main/Shelf")->Rect().AnchoredPosition(), Vec2(-100.f, 0.f));
    finger.Frames(240);
    // A fast swipe far beyond the lowest limit, then coasting against it.
    float lowest = ShelfX();
    finger.Press(1, Screen({-300.f, 0.f}));
    for (int i = 1; i <= 20; ++i) {
        finger.Move(1, Screen({-300.f - 60.f * i, 0.f}), 1, 1);
        lowest = std::min(lowest, ShelfX());
    }
    finger.Release(1);
    EXPECT_TRUE(scroll->Scrollable()->Velocity().x < -100.f);
    for (int i = 0; i < 300; ++i) {
        finger.Frames(1);
        lowest = std::min(lowest, ShelfX());
    }
    EXPECT_EQ(lowest, -500.f);
    EXPECT_EQ(ShelfX(), -500.f);
    // And past the highest one to the right.
    finger.Drag(1, Screen({-500.f, 50.f}), Screen({900.f, 50.f}), 10, 1);
    float highest = ShelfX();
    for (int i = 0; i < 300; ++i) {
        finger.Frames(1);
        highest = std::max(highest, ShelfX());
    }
    EXPECT_EQ(highest, 0.f);
}

TEST_F(ScrollTest, StripCoastsAfterReleaseAndComesToRest) {
    Play("gestures/shelf_strip.json");
    auto* scroll = Get<KvoScrollable>("/Canvas/Main/Shelf");
    auto finger = Finger();
    // Two units per frame to the left, for a second: about 120 units per second at the release.
    finger.Press(1, Screen({0.f, 50.f}));
    for (int i = 1; i <= 60; ++i) finger.Move(1, Screen({-20.f - 2.f * i, 50.f}), 1, 1);
    finger.Release(1);
    const float released = ShelfX();
    const float speed = scroll->Scrollable()->Velocity().x;
    EXPECT_LT(speed, -100.f);
    EXPECT_GT(speed, -121.f);
    finger.Frames(60);
    EXPECT_LT(ShelfX(), released - 20.f);
    finger.Frames(300);
    const float rest = ShelfX();
    EXPECT_EQ(scroll->Scrollable()->Velocity().x, 0.f);
    finger.Frames(10);
    EXPECT_EQ(ShelfX(), rest);
}

TEST_F(ScrollTest, CoastingFromAThousandStopsAfterAboutThreeAndAHalfSeconds) {
    Play("gestures/strip.json");
    CScrollable strip(&Find("/Canvas/Main/Strip")->Rect(), SwipeAxis::Vertical, {-10000.f, 10000.f});
    strip.SetVelocity({0.f, 1000.f});
    const float dt = 1.f / 60.f;
    int frames = 0;
    float prevY = 0.f;
    while (strip.Velocity().y != 0.f && frames < 1000) {
        strip.UpdateScroll(dt);
        ++frames;
        const float y = Find("/Canvas/Main/Strip")->Rect().AnchoredPosition().y;
        EXPECT_GE(y, prevY);
        prevY = y;
    }
    // 1000 x 0.135^t falls below 1 at t = ln 1000 / ln (1 / 0.135), about 3.45 s.
    const float expected = std::log(1000.f) / std::log(1.f / 0.135f);
    EXPECT_NEAR(frames * dt, expected, dt);
    // The distance covered is about the integral of the speed, 1000 / ln (1 / 0.135).
    EXPECT_NEAR(prevY, 1000.f / std::log(1.f / 0.135f), 10.f);
    EXPECT_EQ(Find("/Canvas/Main/Strip")->Rect().AnchoredPosition().x, 0.f);
}

TEST_F(ScrollTest, ItemTakenOutOfTheStripStopsScrollingItUntilItIsBack) {
    Play("gestures/shelf_strip.json");
    auto* scroll = Get<KvoScrollable>("/Canvas/Main/Shelf");
    auto finger = Finger();
    // The block scrolls the strip.
    finger.Drag(1, Screen({-200.f, 0.f}), Screen({-250.f, 0.f}), 1, 1);
    EXPECT_EQ(ShelfX(), -50.f);
    finger.Frames(400);
    const float before = ShelfX();

    // The car is lifted out of the shelf: from the next frame on its moves no longer scroll the strip.
    const Vec2 car = Screen({before + 200.f, 0.f});
    finger.Press(1, car);
    finger.Move(1, car + Vec2{-20.f, 0.f}, 1);
    EXPECT_EQ(ShelfX(), before - 20.f);
    finger.Frames(1);
    EXPECT_EQ(scroll->Cells()[1]->IsListenerAdded(), false);
    finger.Move(1, car + Vec2{-120.f, 300.f}, 1);
    EXPECT_EQ(ShelfX(), before - 20.f);
    finger.Release(1);

    // It misses its target and glides back into the shelf; then it scrolls the strip again.
    finger.Frames(30);
    ASSERT_FALSE(Get<KvoDragDrop>("/Canvas/Main/Shelf/Car")->IsGlidingBack());
    EXPECT_TRUE(scroll->Cells()[1]->IsListenerAdded());
    finger.Frames(400);
    const float back = ShelfX();
    const Vec2 carNow = Screen({back + 200.f, 0.f});
    finger.Press(1, carNow);
    finger.Move(1, carNow + Vec2{-30.f, 0.f}, 1);
    EXPECT_EQ(ShelfX(), back - 30.f);
    finger.Release(1);
}

TEST_F(ScrollTest, ScrollingFollowsTheRootScale) {
    Play("gestures/shelf_strip.json", {}, 2.f);
    auto finger = Finger();
    finger.Drag(1, Screen({0.f, 50.f}, 2.f), Screen({-100.f, 50.f}, 2.f), 1, 1);
    EXPECT_EQ(ShelfX(), -100.f);
}

TEST_F(ScrollTest, VerticalStripScrollsY) {
    Play("gestures/column_strip.json");
    auto finger = Finger();
    finger.Drag(1, Screen({0.f, 0.f}), Screen({80.f, 120.f}), 1, 1);
    EXPECT_EQ(Find("/Canvas/Main/Column")->Rect().AnchoredPosition(), Vec2(0.f, 120.f));
    // The strip's own object reaches it through the strip's handler alone: no cell for it.
    EXPECT_TRUE(Get<KvoScrollable>("/Canvas/Main/Column")->Cells().empty());
}

TEST_F(ScrollTest, AxisOtherThanZeroOrOneScrollsHorizontally) {
    // From a scene file the value is refused as it is read, and the field keeps its default.
    std::string text = SceneText("gestures/column_strip.json");
    const std::string axis = "\"m_axis\": 1";
    ASSERT_NE(text.find(axis), std::string::npos);
    text.replace(text.find(axis), axis.size(), "\"m_axis\": 7");
    m_scene = std::make_unique<testing_support::TestScene>();
    const auto issues = m_scene->LoadText(text);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].field, "KvoScrollable.m_axis");
    m_scene->Step();
    Finger().Drag(1, Screen({0.f, 0.f}), Screen({80.f, 120.f}), 1, 1);
    EXPECT_EQ(Find("/Canvas/Main/Column")->Rect().AnchoredPosition(), Vec2(80.f, 0.f));

    // Set in code, it is logged at set-up.
    platform::LogCapture log;
    auto* strip = Get<KvoScrollable>("/Canvas/Main/Column");
    strip->m_axis = static_cast<SwipeAxis>(7);
    strip->InitComponent(nullptr, Controller());
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "scrollable /Canvas/Main/Column: m_axis 7 is neither 0 (horizontal) nor 1 (vertical), it "
                "scrolls horizontally"));
    Finger().Drag(1, Screen({80.f, 120.f}), Screen({130.f, 170.f}), 1, 1);
    EXPECT_EQ(Find("/Canvas/Main/Column")->Rect().AnchoredPosition(), Vec2(130.f, 0.f));
}

}  // namespace gesture_test
