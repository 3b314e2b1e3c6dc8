#include "mirovan/kivo/object/gestures/resizeable_image.h"

#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"

namespace gesture_test {
namespace {

// The bell of the fixture: its visible picture of the given size, its tap area sized after the picture
// (or, without a reference, left as it is).
testing_support::FixtureParams PictureSize(Vec2 visible) {
    return {{"width", std::to_string(visible.x)}, {"height", std::to_string(visible.y)}};
}

}  // namespace

TEST_F(GestureTest, TapAreaTakesTheVisibleSizeButNeverLessThanFifty) {
    struct Case {
        Vec2 visible;
        bool withReference;
        Vec2 area;
    };
    const Case cases[] = {{{30.f, 80.f}, true, {50.f, 80.f}},
                          {{120.f, 60.f}, true, {120.f, 60.f}},
                          {{10.f, 10.f}, true, {50.f, 50.f}},
                          {{30.5f, 49.f}, true, {50.f, 50.f}},
                          {{120.f, 60.f}, false, {10.f, 10.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.visible.x << "x" << c.visible.y << (c.withReference ? "" : " no reference"));
        Play(c.withReference ? "gestures/bell.json" : "gestures/bell_without_reference.json",
             PictureSize(c.visible));
        platform::SceneNode* area = Find("/Canvas/Main/Bell/Area");
        EXPECT_EQ(area->Rect().Size(), c.area);
        // Resized about its pivot: the position stays.
        EXPECT_EQ(area->Rect().AnchoredPosition(), Vec2(40.f, 40.f));
    }
}

TEST_F(GestureTest, EnlargedTapAreaTakesTapsBesideASmallPicture) {
    Play("gestures/bell.json", PictureSize({30.f, 30.f}));
    auto finger = Finger();
    // Inside the 50x50 area from (40, 40), though far from the 30x30 picture at the centre.
    finger.Tap(1, Screen({85.f, 85.f}));
    finger.Tap(1, Screen({95.f, 45.f}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ring"}));
}

}  // namespace gesture_test
