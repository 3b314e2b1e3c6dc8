#include "mirovan/kivo/object/drawable/resizeable_image.h"

#include "gesture_fixture.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"

namespace gesture_test {
namespace {

// A bell whose visible picture is not a pointer target; its invisible tap area (pivot bottom-left, at
// (40, 40)) takes the taps once sized by the tappable's m_tapArea.
std::string Bell(Vec2 visible, bool withReference = true) {
    const std::string ref = withReference ? R"("m_reference": "Picture", )" : "";
    return R"([
  {"name": "Bell", "components": [{"type": "KvoObject"},
    {"type": "KvoTappable", "m_tapData": [{"m_eventId": "ring"}], "m_tapArea": {)" +
           ref + R"("m_target": "Area"}}],
   "children": [
    {"name": "Picture", "rect": {"size": [)" +
           std::to_string(visible.x) + ", " + std::to_string(visible.y) +
           R"(]}, "components": [{"type": "ImageView", "pointerTarget": false}]},
    {"name": "Area", "rect": {"pos": [40, 40], "pivot": [0, 0], "size": [10, 10]},
     "components": [{"type": "ImageView", "color": [1, 1, 1, 0]}]}
  ]},
  {"name": "Ears", "components": [{"type": "KvoObject"}, {"type": "Ear"}]}
])";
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
        Play(Bell(c.visible, c.withReference));
        platform::SceneNode* area = Find("/Canvas/Main/Bell/Area");
        EXPECT_EQ(area->Rect().Size(), c.area);
        // Resized about its pivot: the position stays.
        EXPECT_EQ(area->Rect().AnchoredPosition(), Vec2(40.f, 40.f));
    }
}

TEST_F(GestureTest, EnlargedTapAreaTakesTapsBesideASmallPicture) {
    Play(Bell({30.f, 30.f}));
    auto finger = Finger();
    // Inside the 50x50 area from (40, 40), though far from the 30x30 picture at the centre.
    finger.Tap(1, Screen({85.f, 85.f}));
    finger.Tap(1, Screen({95.f, 45.f}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ring"}));
}

}  // namespace gesture_test
