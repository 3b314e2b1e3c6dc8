// A canvas that keeps its drawing: what was drawn comes back when the scene is entered again, the pool
// goes on from its oldest stamp, and a kept drawing that cannot be read leaves a clean canvas and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mirovan/kivo/core/kv_data.h"
#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KVData;
using Mirovan::Kivo::KvoCanvas;

// The paper is the object's only play component, its component 0.
constexpr const char* kKey = "drawing0";

class KeptDrawingTest : public GestureTest {
protected:
    void PlayPaper(int capacity, bool recyclable, bool keep) {
        Play("drawable/kept_paper.json", {{"capacity", std::to_string(capacity)},
                                          {"recyclable", recyclable ? "true" : "false"},
                                          {"keep", keep ? "true" : "false"}});
    }
    KvoCanvas* Paper() { return Get<KvoCanvas>("/Canvas/Main/Paper"); }
    KvoObject* PaperObject() { return Object("/Canvas/Main/Paper"); }
    // The shown stamps' places in the paper, left to right, and whether every one is red.
    std::vector<Vec2> Shown() {
        std::vector<Vec2> out;
        for (platform::ImageView* stamp : Paper()->Renderers())
            if (stamp->Node()->ActiveSelf()) {
                EXPECT_EQ(stamp->color, (platform::Rgba{1.f, 0.f, 0.f, 1.f}));
                out.push_back(stamp->Node()->Rect().AnchoredPosition());
            }
        std::sort(out.begin(), out.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        return out;
    }
    // Carries the crayon's tip to each point, a frame each, and lets it go where it is.
    void Draw(const std::vector<Vec2>& points) {
        auto finger = Finger();
        finger.Press(1, Screen(Pos("/Canvas/Main/Crayon")));
        for (Vec2 p : points) {
            finger.Move(1, Screen(p));
            finger.Frames(1);
        }
        finger.Release(1);
        finger.Frames(1);
    }
    // Leaves the scene, saving, and enters it again.
    void Return() {
        Controller()->ToScene("room");
        m_scene->Step(2);
    }
};

const std::vector<Vec2> kPoints = {{-200.f, -50.f}, {-120.f, -50.f}, {-40.f, -50.f},
                                   {40.f, -50.f},   {120.f, -50.f},  {200.f, -50.f}};

TEST_F(KeptDrawingTest, ADrawingComesBackAndTheNextStampTakesTheSamePlaceItWouldHave) {
    struct Case {
        const char* name;
        bool recyclable;
        // After five points; then after a sixth in a later visit.
        std::vector<Vec2> kept;
        std::vector<Vec2> after;
    };
    const Case cases[] = {
        // The oldest stamp (the third point) is the one reused next.
        {"recycling", true, {kPoints[2], kPoints[3], kPoints[4]}, {kPoints[3], kPoints[4], kPoints[5]}},
        // The last stamp follows the tip; the first two stay.
        {"pinned last", false, {kPoints[0], kPoints[1], kPoints[4]}, {kPoints[0], kPoints[1], kPoints[5]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayPaper(3, c.recyclable, true);
        Draw({kPoints.begin(), kPoints.begin() + 5});
        ASSERT_EQ(Shown(), c.kept);
        Return();
        EXPECT_EQ(Shown(), c.kept);
        Draw({kPoints[5]});
        EXPECT_EQ(Shown(), c.after);
        // And once more: the record written at the end of that stroke is the one that comes back.
        Return();
        EXPECT_EQ(Shown(), c.after);
    }
}

TEST_F(KeptDrawingTest, ACanvasThatDoesNotKeepStartsCleanAndForgetsAnOldDrawing) {
    PlayPaper(5, true, false);
    PaperObject()->ObjectData().InsertPair(KVData(kKey, "10,20,FF0000FF"));
    Draw({kPoints[0], kPoints[1]});
    ASSERT_EQ(Shown().size(), 2u);
    Return();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(PaperObject()->ObjectData().TryGetPair(kKey), nullptr);
}

TEST_F(KeptDrawingTest, AnUnreadableDrawingIsReportedAndTheCanvasStartsClean) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"10,20", "stamp 1: expected x,y,RRGGBBAA"},
        {"10,20,FF0000FF,7", "stamp 1: expected x,y,RRGGBBAA"},
        {"10,20,FF0000FF;;", "stamp 2: expected x,y,RRGGBBAA"},
        {"10,20,FF0000FF;1.5,2,FF0000FF", "stamp 2: the position is not two whole numbers within 100000"},
        {"x,2,FF0000FF", "stamp 1: the position is not two whole numbers within 100000"},
        {"10,-100001,FF0000FF", "stamp 1: the position is not two whole numbers within 100000"},
        {"10, 20,FF0000FF", "stamp 1: the position is not two whole numbers within 100000"},
        {"10,20,FF0000", "stamp 1: the colour is not eight hexadecimal digits"},
        {"10,20,#FF0000F", "stamp 1: the colour is not eight hexadecimal digits"},
        {"10,20,GG0000FF", "stamp 1: the colour is not eight hexadecimal digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayPaper(5, true, true);
        PaperObject()->ObjectData().InsertPair(KVData(kKey, c.text));
        platform::LogCapture log;
        Return();
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(
            log.Has(platform::LogLevel::Error,
                    std::string("canvas /Canvas/Main/Paper: the kept drawing under drawing0 cannot be "
                                "read (") +
                        c.why + "); the canvas starts clean"));
        // The canvas still draws, and its next stroke replaces what could not be read.
        Draw({kPoints[0]});
        EXPECT_EQ(Shown(), std::vector<Vec2>{kPoints[0]});
    }
}

TEST_F(KeptDrawingTest, AKeptDrawingLargerThanThePoolKeepsItsNewestStamps) {
    PlayPaper(2, true, true);
    PaperObject()->ObjectData().InsertPair(KVData(kKey, "-100,0,FF0000FF;0,0,FF0000FF;100,0,FF0000FF"));
    platform::LogCapture log;
    Return();
    EXPECT_EQ(Shown(), (std::vector<Vec2>{{0.f, 0.f}, {100.f, 0.f}}));
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Warning,
                "canvas /Canvas/Main/Paper: the kept drawing has 3 stamps, the canvas 2; the oldest are "
                "left out"));
}

}  // namespace
}  // namespace gesture_test
