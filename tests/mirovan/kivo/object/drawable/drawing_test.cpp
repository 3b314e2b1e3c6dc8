// Finger painting and stamping, played with scripted fingers on the headless backend: a crayon (and a
// chalk) dragged over a paper and a slate overlapping it, a stone without a brush, a palette tapped by a
// second finger, and a sticker sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mirovan/kivo/controllers/drawing_controller.h"
#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoCanvas;
using Mirovan::Kivo::KvoDrawingController;
using platform::Rgba;

constexpr Rgba kRed{1.f, 0.f, 0.f, 1.f};
constexpr Rgba kBlue{0.f, 0.f, 1.f, 1.f};

testing_support::FixtureParams Paper(int capacity, bool recyclable, bool fill = false) {
    return {{"capacity", std::to_string(capacity)},
            {"recyclable", recyclable ? "true" : "false"},
            {"fill", fill ? "true" : "false"}};
}

// A shown stamp: where it stands in its canvas area and its tint.
struct Stamp {
    int index;
    Vec2 at;
    Rgba color;
};

class DrawingTest : public GestureTest {
protected:
    KvoCanvas* Canvas(const std::string& name) { return Get<KvoCanvas>("/Canvas/Main/" + name); }
    KvoDrawingController* Drawing() { return Controller()->GetComponentController<KvoDrawingController>(); }

    std::vector<Stamp> Shown(const std::string& canvas) {
        std::vector<Stamp> out;
        const auto stamps = Canvas(canvas)->Renderers();
        for (size_t i = 0; i < stamps.size(); ++i)
            if (stamps[i]->Node()->ActiveSelf())
                out.push_back(
                    {static_cast<int>(i), stamps[i]->Node()->Rect().AnchoredPosition(), stamps[i]->color});
        return out;
    }
    Vec2 StampAt(const std::string& canvas, int index) {
        return Canvas(canvas)->Renderers()[static_cast<size_t>(index)]->Node()->Rect().AnchoredPosition();
    }

    // Picks the crayon up and carries its tip to each design point in turn, one frame after each.
    void Stroke(platform::headless::ScriptedPointer& finger, const std::vector<Vec2>& points,
                float scale = 1.f) {
        finger.Press(1, Screen(Pos("/Canvas/Main/Crayon"), scale));
        for (Vec2 p : points) {
            finger.Move(1, Screen(p, scale));
            finger.Frames(1);
        }
    }
};

const std::vector<Vec2> kFivePoints = {
    {-200.f, -50.f}, {-120.f, -50.f}, {-40.f, -50.f}, {40.f, -50.f}, {120.f, -50.f}};

TEST_F(DrawingTest, FiveFramesOverAThreeStampCanvasRecycleOrPinTheLastStamp) {
    struct Case {
        bool recyclable;
        // The point each stamp ends at.
        std::vector<Vec2> stamps;
        int curIdx;
    };
    const Case cases[] = {
        {true, {kFivePoints[3], kFivePoints[4], kFivePoints[2]}, 2},
        {false, {kFivePoints[0], kFivePoints[1], kFivePoints[4]}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recyclable ? "recyclable" : "pinned last");
        Play("drawable/paper_and_crayon.json", Paper(3, c.recyclable));
        auto finger = Finger();
        Stroke(finger, kFivePoints);
        const std::vector<Stamp> shown = Shown("Paper");
        ASSERT_EQ(shown.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown[static_cast<size_t>(i)].at, c.stamps[static_cast<size_t>(i)]) << "stamp " << i;
            EXPECT_EQ(shown[static_cast<size_t>(i)].color, kRed);
        }
        EXPECT_EQ(Canvas("Paper")->CurIdx(), c.curIdx);
        // The template is stamp 0, the copies carry its name; none was drawn on the slate.
        const auto stamps = Canvas("Paper")->Renderers();
        EXPECT_EQ(stamps[0], Get<platform::ImageView>("/Canvas/Main/Paper/Area/Dot"));
        for (auto* stamp : stamps) EXPECT_EQ(stamp->Node()->Name(), "Dot");
        EXPECT_TRUE(Shown("Slate").empty());
        finger.Release(1);
    }
}

TEST_F(DrawingTest, ATipRestingForSeveralFramesPlacesOneStamp) {
    Play("drawable/paper_and_crayon.json", Paper(5, true));
    auto finger = Finger();
    Stroke(finger, {kFivePoints[0]});
    finger.Frames(6);
    EXPECT_EQ(Shown("Paper").size(), 1u);
    EXPECT_EQ(Canvas("Paper")->CurIdx(), 1);
}

TEST_F(DrawingTest, ATipOverTwoOverlappingCanvasesStampsOnBothInOneFrame) {
    Play("drawable/paper_and_crayon.json", Paper(5, true));
    auto finger = Finger();
    Stroke(finger, {{250.f, 100.f}});
    ASSERT_EQ(Shown("Paper").size(), 1u);
    ASSERT_EQ(Shown("Slate").size(), 1u);
    EXPECT_EQ(Shown("Paper")[0].at, Vec2(250.f, 100.f));
    // The slate stands at (350, 150).
    EXPECT_EQ(Shown("Slate")[0].at, Vec2(-100.f, -50.f));
}

TEST_F(DrawingTest, AColourChangedMidDragColoursOnlyTheStampsThatFollow) {
    Play("drawable/paper_and_crayon.json", Paper(5, true));
    auto finger = Finger();
    Stroke(finger, {kFivePoints[0]});
    // A second finger taps the palette while the first still holds the crayon.
    finger.Tap(2, Screen(Pos("/Canvas/Main/Palette")));
    finger.Move(1, Screen(kFivePoints[1]));
    finger.Frames(1);
    const std::vector<Stamp> shown = Shown("Paper");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].color, kRed);
    EXPECT_EQ(shown[1].color, kBlue);
}

TEST_F(DrawingTest, OnlyAnObjectWithADrawerDrawsAndOnlyWhileItIsDragged) {
    Play("drawable/paper_and_crayon.json", Paper(5, true));
    auto finger = Finger();
    Stroke(finger, {kFivePoints[0]});
    EXPECT_EQ(Drawing()->Drawers().size(), 1u);
    finger.Release(1);
    EXPECT_TRUE(Drawing()->Drawers().empty());
    // The stone crosses the paper: nothing more is drawn, by it or by the crayon lying there.
    finger.Press(1, Screen(Pos("/Canvas/Main/Stone")));
    for (Vec2 p : kFivePoints) {
        finger.Move(1, Screen(p + Vec2(0.f, 100.f)));
        finger.Frames(1);
    }
    EXPECT_TRUE(Drawing()->Drawers().empty());
    EXPECT_EQ(Shown("Paper").size(), 1u);
    EXPECT_EQ(Canvas("Paper")->CurIdx(), 1);
}

TEST_F(DrawingTest, TwoFingersDrawWithTwoBrushesAndLiftingOneLeavesTheOther) {
    Play("drawable/paper_and_crayon.json", Paper(10, true));
    auto finger = Finger();
    Stroke(finger, {kFivePoints[0]});
    finger.Press(2, Screen(Pos("/Canvas/Main/Chalk")));
    finger.Move(2, Screen({-200.f, 100.f}));
    finger.Frames(1);
    finger.Release(1);
    finger.Move(2, Screen({-100.f, 100.f}));
    finger.Frames(1);
    const std::vector<Stamp> shown = Shown("Paper");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].color, kRed);
    EXPECT_EQ(shown[1].at, Vec2(-200.f, 100.f));
    EXPECT_EQ(shown[2].at, Vec2(-100.f, 100.f));
    EXPECT_EQ(shown[2].color, (Rgba{0.f, 1.f, 0.f, 1.f}));
}

TEST_F(DrawingTest, OverlapIsMeasuredOnTheScreenAtAnyScale) {
    // At twice the size the paper spans 1200 px: a tip 250 units right of its centre is on it, one 320
    // units left is not.
    Play("drawable/paper_and_crayon.json", Paper(5, true), 2.f);
    auto finger = Finger();
    Stroke(finger, {{250.f, -50.f}}, 2.f);
    ASSERT_EQ(Shown("Paper").size(), 1u);
    EXPECT_NEAR(Shown("Paper")[0].at.x, 250.f, 0.01f);
    finger.Move(1, Screen({-320.f, -50.f}, 2.f));
    finger.Frames(1);
    EXPECT_EQ(Shown("Paper").size(), 1u);
}

TEST_F(DrawingTest, AFilledStrokeIsALineWithinThePoolAndBreaksOffTheCanvas) {
    struct Case {
        int capacity;
        bool fill;
        // Stamps placed by the one long step from (-200, -50) to (100, -50).
        int stepStamps;
    };
    // 300 units at a third of the 20-unit stamp: 45 stamps; a pool of 10 gives all 10 to the step.
    const Case cases[] = {{60, true, 45}, {10, true, 10}, {60, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pool " << c.capacity << (c.fill ? " filled" : " dots"));
        Play("drawable/paper_and_crayon.json", Paper(c.capacity, true, c.fill));
        auto finger = Finger();
        Stroke(finger, {{-200.f, -50.f}, {100.f, -50.f}});
        std::vector<Stamp> shown = Shown("Paper");
        ASSERT_EQ(shown.size(), static_cast<size_t>(std::min(c.capacity, 1 + c.stepStamps)));
        // Evenly along the way, the last at the tip.
        std::vector<float> xs;
        for (const Stamp& s : shown) {
            EXPECT_NEAR(s.at.y, -50.f, 0.01f);
            xs.push_back(s.at.x);
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_NEAR(xs.back(), 100.f, 0.01f);
        if (c.fill) {
            const float gap = 300.f / static_cast<float>(c.stepStamps);
            for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], gap, 0.01f);
        }
        // Off the paper and back on: the stroke starts again with one stamp, no line across the outside.
        const int before = Canvas("Paper")->CurIdx();
        finger.Move(1, Screen({-400.f, -50.f}));
        finger.Frames(1);
        finger.Move(1, Screen({-250.f, 150.f}));
        finger.Frames(1);
        EXPECT_EQ(Canvas("Paper")->CurIdx(), before + 1);
        finger.Release(1);
    }
}

TEST_F(DrawingTest, ACanvasWithoutStampsIsReportedAndDrawsWithItsTemplateAlone) {
    platform::LogCapture log;
    Play("drawable/paper_and_crayon.json", Paper(0, false));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "canvas /Canvas/Main/Paper: m_maxCapacity 0 is below 1, the canvas has one stamp"));
    auto finger = Finger();
    Stroke(finger, {kFivePoints[0], kFivePoints[1]});
    const std::vector<Stamp> shown = Shown("Paper");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].at, kFivePoints[1]);
}

TEST_F(DrawingTest, TapsOnAnActiveRendererPutCopiesAtTheTapPoint) {
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "inactive" : "active");
        Play("drawable/sticker_page.json", {{"inactive", inactive ? "true" : "false"}});
        EXPECT_FALSE(Find("/Canvas/Main/Sheet/Star")->ActiveSelf());
        auto finger = Finger();
        const Vec2 taps[] = {Screen({-100.f, -100.f}), Screen({150.f, -50.f})};
        for (Vec2 tap : taps) finger.Tap(1, tap);
        finger.Frames(1);
        platform::SceneNode* page = Find("/Canvas/Main/Page");
        if (inactive) {
            EXPECT_EQ(page->ChildCount(), 0u);
            EXPECT_TRUE(Heard().empty());
            continue;
        }
        ASSERT_EQ(page->ChildCount(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            platform::SceneNode* copy = page->Children()[i].get();
            EXPECT_EQ(copy->Name(), "renderer");
            EXPECT_TRUE(copy->ActiveSelf());
            EXPECT_EQ(copy->Rect().WorldPosition(), taps[i]);
            EXPECT_EQ(copy->Rect().LocalScale(), platform::Vec3(1.f, 1.f, 1.f));
        }
        EXPECT_EQ(Heard(), (std::vector<std::string>{"stuck", "stuck"}));
    }
}

}  // namespace
}  // namespace gesture_test
