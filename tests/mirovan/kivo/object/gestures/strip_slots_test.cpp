// What a strip makes of places written wrong (logged at set-up, and the strip plays on), and how a strip
// that keeps itself clear moves the toys resting on it.
#include "mirovan/kivo/object/gestures/strip_slots.h"

#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/gestures/kvo_scrollable.h"
#include "platform/services/log.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoScrollable;

class StripSlotsTest : public GestureTest {};

}  // namespace

TEST_F(StripSlotsTest, PlacesWithoutAToyOfTheStripOrWithNoSizeFactorAreLoggedAndTheStripScrollsOn) {
    std::string text = SceneText("gestures/shelf_strip.json");
    const std::string limit = "\"m_limit\": [-500, 0]";
    ASSERT_NE(text.find(limit), std::string::npos);
    // The first names a node outside the strip, the second a toy of the strip with a size factor of -2.
    text.replace(text.find(limit), limit.size(),
                 limit +
                     ", \"m_slots\": [{\"m_item\": \"/Canvas/Main/Far\"}, "
                     "{\"m_item\": \"/Canvas/Main/Shelf/Car\", \"m_liftScale\": -2}]");
    platform::LogCapture log;
    Start(text);
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "scrollable /Canvas/Main/Shelf: m_slots[0] names no play object of the strip, the place is "
                "never refilled; point m_item at a toy below the strip"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "scrollable /Canvas/Main/Shelf: m_slots[1]: m_liftScale -2.000000 is "
                        "not a size factor above 0, its toys keep their strip size"));
    auto* strip = Get<KvoScrollable>("/Canvas/Main/Shelf");
    EXPECT_EQ(strip->m_slots[1].m_liftScale, 1.f);
    Finger().Drag(1, Screen({0.f, 50.f}), Screen({-100.f, 50.f}), 1, 1);
    EXPECT_EQ(Find("/Canvas/Main/Shelf")->Rect().AnchoredPosition(), Vec2(-100.f, 0.f));
}

TEST_F(StripSlotsTest, AToyReachingIntoTheStripEndsFourPixelsAboveItAndOneOnlyTouchingItsSideStays) {
    Play("gestures/kept_clear_strip.json");
    m_scene->Step(30);
    // The strip's top edge is at -100: the toy's lower edge ends at -96, its middle 50 higher.
    EXPECT_FLOAT_EQ(Pos("/Canvas/Main/Over").x, 0.f);
    EXPECT_NEAR(Pos("/Canvas/Main/Over").y, -46.f, 1e-3f);
    EXPECT_FALSE(Object("/Canvas/Main/Over")->IsInAction);
    EXPECT_EQ(Pos("/Canvas/Main/Beside"), Vec2(350.f, -200.f));
    EXPECT_FALSE(Object("/Canvas/Main/Beside")->IsInAction);
}

}  // namespace gesture_test
