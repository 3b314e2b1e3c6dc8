// The scroller, draggable and mask widgets on the headless backend (tests/fixtures/mirovan/ui/utils/
// widgets.json: a 1000-unit-wide canvas at scale 1.28), and the toggle list.
#include <gtest/gtest.h>

#include <string>

#include "mirovan/ui/core/gesture_handler.h"
#include "mirovan/ui/register.h"
#include "mirovan/ui/utils/toggle_controller.h"
#include "mirovan/ui/utils/ui_scrollable.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"
#include "support/test_scene.h"

using namespace Mirovan::UI;
using platform::SceneNode;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

// Drives the strip scroller, the draggable panel and the clip mask with a scripted finger on a
// headless scene, then checks the toggle list without a scene. Start loads the fixture with a
// chosen reference width and steps once; the finger acts through the scene's own backend, and the
// tests read the anchored positions that result. Finger distances are in screen pixels and
// positions in canvas units, so a distance is divided by this scale: 256 px is 200 units.
constexpr float kScale = 1.28f;

class WidgetsTest : public ::testing::Test {
protected:
    // Runs once for the suite and fills the global registry, which has to know the component types
    // before a scene names them.
    static void SetUpTestSuite() {
        testing_support::RegisterAllForTests();
        RegisterUIComponents(platform::ComponentRegistry::Global());
    }
    // The step after loading lets the scroller work out its limits and place the strip; tests read
    // both straight afterwards. It may be called again to load anew, as the first test does for
    // each case.
    void Start(float refWidth = 2000.f, float refX = 0.f) {
        scene.LoadFixture("mirovan/ui/utils/widgets.json",
                          {{"refWidth", std::to_string(refWidth)}, {"refX", std::to_string(refX)}});
        scene.Step();
    }
    SceneNode* Find(const std::string& name) { return scene.Find("/Canvas/" + name); }
    UIScrollable* Scroller() { return Find("Strip")->GetComponent<UIScrollable>(); }
    float StripX() { return Find("Strip")->Rect().AnchoredPosition().x; }
    // Drags across the strip by a screen distance, in a few moves.
    void DragStrip(Vec2 pixels) {
        // 1000 units at 1.28 make the screen 1280 px wide, so x 640 is its middle; y is 150 units
        // from the centre line, 360 + 192 = 552 px, which is the height the strip lies at.
        const Vec2 from{640.f, 360.f + 150.f * kScale};
        finger.Drag(0, from, from + pixels, 4, 1);
    }

    testing_support::TestScene scene;
    // Built from the scene's backend, so it must stay declared after the scene.
    ScriptedPointer finger{scene.Backend()};
};

}  // namespace

TEST_F(WidgetsTest, ScrollLimitsComeFromTheWidthDifferenceAndTheStripStartsAtItsLeftLimit) {
    struct Case {
        float refWidth, refX, left, right;
    };
    // The left limit is half the width difference minus the reference's x, the right one is half
    // the difference plus it, and the sign of the difference does not matter: |2000 - 1000| / 2 =
    // 500 and |600 - 1000| / 2 = 200, while x 100 turns 500 into 400 and 600.
    for (const Case& c : {Case{2000.f, 0.f, 500.f, 500.f}, Case{600.f, 0.f, 200.f, 200.f},
                          Case{2000.f, 100.f, 400.f, 600.f}}) {
        SCOPED_TRACE(std::to_string(c.refWidth) + " wide at x " + std::to_string(c.refX));
        Start(c.refWidth, c.refX);
        EXPECT_FLOAT_EQ(Scroller()->Left(), c.left);
        EXPECT_FLOAT_EQ(Scroller()->Right(), c.right);
        EXPECT_FLOAT_EQ(StripX(), c.left);
        EXPECT_FLOAT_EQ(Find("Strip")->Rect().AnchoredPosition().y, 150.f);
    }
}

TEST_F(WidgetsTest, TheStripFollowsTheFingerSidewaysWithinItsLimits) {
    Start();
    // Past the left limit: it stays there, whatever the vertical movement.
    DragStrip({256.f, 40.f});
    EXPECT_FLOAT_EQ(StripX(), 500.f);
    EXPECT_FLOAT_EQ(Find("Strip")->Rect().AnchoredPosition().y, 150.f);
    DragStrip({-256.f, 0.f});
    EXPECT_FLOAT_EQ(StripX(), 300.f);
    // -2000 px is -1562.5 units and would end at -1262.5, but the strip stops at minus the right
    // limit.
    DragStrip({-2000.f, 0.f});
    EXPECT_FLOAT_EQ(StripX(), -500.f);
    // Dragging back from the limit moves it at once.
    DragStrip({128.f, 0.f});
    // 128 px is 100 units, counted from -500; the overshoot of the drag before is forgotten.
    EXPECT_FLOAT_EQ(StripX(), -400.f);
    // Nothing coasts after the finger lifts.
    scene.Step(30);
    EXPECT_FLOAT_EQ(StripX(), -400.f);
}

TEST_F(WidgetsTest, ANewScreenWidthPutsTheStripBackAtItsNewLeftLimit) {
    Start();
    // Moves the strip off its limit first, so that the return to it can be seen.
    DragStrip({-256.f, 0.f});
    ASSERT_FLOAT_EQ(StripX(), 300.f);
    // 1600 px at scale 1.28 is 1250 units: (2000 - 1250) / 2.
    scene.World().SetScreenSize(1600, 720);
    scene.Step();
    EXPECT_FLOAT_EQ(Scroller()->Left(), 375.f);
    EXPECT_FLOAT_EQ(StripX(), 375.f);
    scene.Step();
    EXPECT_FLOAT_EQ(StripX(), 375.f);
}

TEST_F(WidgetsTest, AnInertiaGlideEndsAtItsEndWithinTheLimitsAndANewSwipeStopsIt) {
    Start();
    // The end at -900 lies past the limit, so the strip has to finish at -500 with the glide over.
    Scroller()->SetInertiaPoint(Mirovan::Waypoint({500.f, 0.f}, {-900.f, 0.f}, 2.f));
    scene.Step(10);
    EXPECT_LT(StripX(), 500.f);
    EXPECT_GT(StripX(), -500.f);
    scene.Step(30);
    EXPECT_FALSE(Scroller()->HasInertia());
    EXPECT_FLOAT_EQ(StripX(), -500.f);

    Scroller()->SetInertiaPoint(Mirovan::Waypoint({-500.f, 0.f}, {500.f, 0.f}, 1.f));
    scene.Step(6);
    const float before = StripX();
    finger.Press(0, {640.f, 360.f + 150.f * kScale});
    // 12.8 px is 10 units. The move ends the glide, so the strip finishes 10 units from where the
    // glide had brought it, and the 30 steps after the release add nothing.
    finger.Move(0, {640.f + 12.8f, 360.f + 150.f * kScale});
    EXPECT_FALSE(Scroller()->HasInertia());
    finger.Release(0);
    scene.Step(30);
    EXPECT_FLOAT_EQ(StripX(), before + 10.f);
}

TEST_F(WidgetsTest, AScrollerWithoutAReferenceIsReportedAndStaysPut) {
    platform::LogCapture log;
    scene.LoadText(R"({"nodes": [{"name": "Canvas", "components": [{"type": "ScreenScaler"}], "children": [
        {"name": "Strip", "rect": {"pos": [30, 0], "size": [400, 100]}, "components": [
           {"type": "ImageView"}, {"type": "UIScrollable", "m_reference": "/Canvas/Gone"}]}]}]})");
    scene.Step();
    finger.Drag(0, {640.f, 360.f}, {540.f, 360.f}, 4, 1);
    EXPECT_FLOAT_EQ(scene.Find("/Canvas/Strip")->Rect().AnchoredPosition().x, 30.f);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "UIScrollable /Canvas/Strip: no reference (/Canvas/Gone), so it does not scroll"));
}

TEST_F(WidgetsTest, ADraggablePanelFollowsTheFingerAndEndsThePressOfTheButtonOnIt) {
    Start();
    SceneNode* button = Find("Panel/Button");
    CGestureHandler buttonGestures(button);
    buttonGestures.SetTappable();
    buttonGestures.SetPressable();
    int taps = 0, endPresses = 0;
    buttonGestures.OnTapListeners.Add(this, [&](Vec2) { ++taps; });
    buttonGestures.OnEndPressListeners.Add(this, [&](float) { ++endPresses; });

    const Vec2 start = ScriptedPointer::CentreOf(*button);
    finger.Tap(0, start);
    EXPECT_EQ(taps, 1);

    // The drag begins on the button: the panel takes it, the button's press ends then, no tap at the
    // release over it.
    finger.Press(0, start);
    finger.Move(0, start + Vec2{64.f, -128.f}, 4, 1);
    // One of the two belongs to the tap above, which ends a press as well; the drag adds the
    // other.
    EXPECT_EQ(endPresses, 2);
    EXPECT_FALSE(buttonGestures.IsDown());
    finger.Release(0);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(endPresses, 2);
    // (64, -128) px is (50, -100) units, so the panel started at (-250, -150).
    EXPECT_EQ(Find("Panel")->Rect().AnchoredPosition(), (Vec2{-200.f, -250.f}));
}

TEST_F(WidgetsTest, AMaskClipsItsChildrenToItsRectangle) {
    Start();
    SceneNode* window = Find("Window");
    ASSERT_NE(window->GetComponent<platform::ClipMask>(), nullptr);
    auto& pointers = scene.Backend().Pointers();
    const Vec2 centre = ScriptedPointer::CentreOf(*window);
    EXPECT_EQ(pointers.HitTest(centre), Find("Window/Wide"));
    // Inside the child but outside the window: clipped away.
    EXPECT_EQ(pointers.HitTest(centre + Vec2{100.f * kScale, 0.f}), nullptr);
}

namespace {
// Flips on each SetToggle call instead of taking a value, so one call too many by the controller
// shows up as the wrong state.
struct Unit : IToggleableUnit {
    bool on = false;
    void SetToggle() override { on = !on; }
    bool ToggleFlag() const override { return on; }
};
}  // namespace

TEST(ToggleController, MembershipAndTheUnitsOwnStateMoveTogether) {
    ToggleController toggles;
    Unit a, b, lit;
    lit.on = true;
    EXPECT_TRUE(toggles.AddToggleable(&a, false));
    EXPECT_TRUE(a.on);
    // With false a listed unit is left on; with true, as below, it is flipped off and dropped. The
    // result is false both times, because neither call takes a unit in.
    EXPECT_FALSE(toggles.AddToggleable(&a, false));
    EXPECT_TRUE(a.on);
    EXPECT_FALSE(toggles.AddToggleable(&a, true));
    EXPECT_FALSE(a.on);
    EXPECT_FALSE(toggles.Contains(&a));
    // A unit that is on already is not taken in.
    EXPECT_FALSE(toggles.AddToggleable(&lit, false));
    EXPECT_TRUE(lit.on);
    EXPECT_EQ(toggles.Count(), 0);

    EXPECT_TRUE(toggles.AddToggleable(&a, false));
    EXPECT_TRUE(toggles.AddToggleable(&b, false));
    // Switched off from outside: Remove leaves it listed, Clear flips it back on regardless.
    b.on = false;
    toggles.RemoveToggleable(&b);
    EXPECT_TRUE(toggles.Contains(&b));
    toggles.Clear();
    EXPECT_FALSE(a.on);
    EXPECT_TRUE(b.on);
    EXPECT_EQ(toggles.Count(), 0);
    EXPECT_TRUE(toggles.GetToggleables().empty());
}
