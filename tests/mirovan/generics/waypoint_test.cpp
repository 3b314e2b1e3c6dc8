/*
 * Follows a point along one segment and along a path made of several. A segment keeps a progress
 * from 0 to 1 and derives its current position from it, and Moving returns whether there is still
 * way to go. The path passes each step to its current segment and, when that one is finished,
 * moves to the neighbour in the walking direction. SetProgress and GetNearestPoint instead choose
 * the segment from a position, and Reset puts everything back at the start.
 */
#include "mirovan/generics/waypoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/fields.h"

using Mirovan::CPathwayable;
using Mirovan::Waypoint;
using platform::Vec2;

namespace {

// An L-shaped path: 100 right, then 100 up.
const std::vector<Vec2> kCorner = {{0.f, 0.f}, {100.f, 0.f}, {100.f, 100.f}};

}  // namespace

TEST(Waypoint, FieldsInDeclarationOrder) {
    // The names are compared in order, so reordering or renaming a field fails here. Cur, Min, Max
    // and Progress carry no prefix, unlike m_speed.
    EXPECT_EQ(platform::FieldNames<Waypoint>(),
              (std::vector<std::string>{"m_speed", "Cur", "Min", "Max", "Progress"}));
    Waypoint w({10.f, 20.f}, {30.f, 60.f}, 0.5f);
    EXPECT_EQ(w.Mid(), (Vec2{20.f, 40.f}));
    EXPECT_EQ(w.Progress, 0.f);
    EXPECT_EQ(w.Cur, (Vec2{10.f, 20.f}));
}

TEST(Waypoint, ForwardsTakesOneOverSpeedSecondsAndReportsRunningPastTheEnd) {
    // Each step adds time times speed to the progress. Half a second at speed 0.5 gives 0.25,
    // which is 50 of 200 units; another 1.5 s adds 0.75 and lands exactly on 1.
    Waypoint w({0.f, 0.f}, {200.f, 0.f}, 0.5f);
    EXPECT_TRUE(w.Moving(0.5f, false));
    EXPECT_EQ(w.Cur, (Vec2{50.f, 0.f}));
    EXPECT_TRUE(w.Moving(1.5f, false));  // exactly at the end still counts as walking
    EXPECT_EQ(w.Progress, 1.f);
    EXPECT_EQ(w.Cur, (Vec2{200.f, 0.f}));
    EXPECT_FALSE(w.Moving(0.25f, false));
    EXPECT_EQ(w.Progress, 1.f);  // clamped, not 1.125
    EXPECT_EQ(w.Cur, (Vec2{200.f, 0.f}));
    w.Reset();
    EXPECT_EQ(w.Progress, 0.f);
    EXPECT_EQ(w.Cur, (Vec2{0.f, 0.f}));
}

TEST(Waypoint, BackwardsRunsAtDoubleSpeedFromOneToZeroInOneSecond) {
    // Going back counts the speed twice: 0.25 s at 0.5 takes off 0.25, so progress falls from 1 to
    // 0.75 and the point from 80 to 60. The ends differ too: forwards, landing on 1 still returns
    // true, while backwards, landing on 0 returns false.
    Waypoint w({0.f, 0.f}, {0.f, 80.f}, 0.5f);
    w.Progress = 1.f;
    EXPECT_TRUE(w.Moving(0.25f, true));
    EXPECT_EQ(w.Progress, 0.75f);
    EXPECT_EQ(w.Cur, (Vec2{0.f, 60.f}));
    EXPECT_TRUE(w.Moving(0.5f, true));
    EXPECT_EQ(w.Progress, 0.25f);
    // Reaching 0 is the end when walking backwards.
    EXPECT_FALSE(w.Moving(0.25f, true));
    EXPECT_EQ(w.Progress, 0.f);
    EXPECT_EQ(w.Cur, (Vec2{0.f, 0.f}));
}

TEST(Waypoint, AStepThatDoesNotMoveKeepsTheSegmentWalking) {
    // With no speed or no elapsed time the progress stays at 0. That must not be taken for an end,
    // or a path would skip on to its next segment, as the loop below checks.
    Waypoint still({0.f, 0.f}, {10.f, 0.f}, 0.f);
    EXPECT_TRUE(still.Moving(1.f, false));
    Waypoint paused({0.f, 0.f}, {10.f, 0.f}, 1.f);
    EXPECT_TRUE(paused.Moving(0.f, false));
    EXPECT_EQ(paused.Progress, 0.f);
    CPathwayable path(kCorner, 0.f);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(path.Moving(1.f, false));
    EXPECT_EQ(path.m_curIdx, 0);
}

TEST(CPathwayable, OneSegmentPerPairOfPointsAllEqualInTime) {
    CPathwayable path(kCorner, 0.5f);
    // Three points give two segments, each starting where the previous one ends. The same speed is
    // given to both, so each takes two seconds whatever its length.
    ASSERT_EQ(path.m_wayPoints.size(), 2u);
    EXPECT_EQ(path.m_wayPoints[1].Min, (Vec2{100.f, 0.f}));
    EXPECT_EQ(path.m_wayPoints[1].Max, (Vec2{100.f, 100.f}));
    EXPECT_EQ(path.m_wayPoints[1].m_speed, 0.5f);

    // Steps of 0.25 s walk an eighth of a segment each: 8 to the corner, one lost on the change.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(path.Moving(0.25f, false));
    EXPECT_EQ(path.Cur(), (Vec2{100.f, 0.f}));
    EXPECT_EQ(path.m_curIdx, 0);
    // The eighth step ended exactly on 1 and still counted as walking, so it takes a ninth to
    // change segment. The new segment starts from its own progress of 0.
    EXPECT_TRUE(path.Moving(0.25f, false));  // runs off the first: left-over progress is dropped
    EXPECT_EQ(path.m_curIdx, 1);
    EXPECT_EQ(path.Cur(), (Vec2{100.f, 0.f}));
    EXPECT_TRUE(path.Moving(0.25f, false));
    EXPECT_EQ(path.Cur(), (Vec2{100.f, 12.5f}));
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(path.Moving(0.25f, false));
    EXPECT_EQ(path.Cur(), (Vec2{100.f, 100.f}));
    // At the last segment there is nothing to move on to, so the index stays at 1 and further
    // calls keep returning false.
    EXPECT_FALSE(path.Moving(0.25f, false));
    EXPECT_EQ(path.m_curIdx, 1);
    EXPECT_FALSE(path.Moving(0.25f, false));

    path.Reset();
    EXPECT_EQ(path.m_curIdx, 0);
    EXPECT_EQ(path.m_wayPoints[0].Progress, 0.f);
    EXPECT_EQ(path.m_wayPoints[1].Progress, 0.f);
    EXPECT_EQ(path.Cur(), (Vec2{0.f, 0.f}));
}

TEST(CPathwayable, BackwardsStepsToThePreviousSegmentAndStopsAtTheFirst) {
    CPathwayable path(kCorner, 0.5f);
    // Halfway up the second segment gives progress 0.5, and each backward step of 0.25 s takes off
    // 0.25.
    path.SetProgress({100.f, 50.f});
    ASSERT_EQ(path.m_curIdx, 1);
    EXPECT_TRUE(path.Moving(0.25f, true));
    EXPECT_EQ(path.Cur(), (Vec2{100.f, 25.f}));
    EXPECT_TRUE(path.Moving(0.25f, true));  // reaches 0: on to the first segment
    EXPECT_EQ(path.m_curIdx, 0);
    // The first segment starts from its own stored progress, 0: it is at its start already.
    EXPECT_FALSE(path.Moving(0.25f, true));
    EXPECT_EQ(path.m_curIdx, 0);
    EXPECT_EQ(path.Cur(), (Vec2{0.f, 0.f}));
}

TEST(CPathwayable, SetProgressEntersTheNearestSegmentAtTheMatchingPoint) {
    struct Case {
        Vec2 pos;
        int idx;
        float progress;
    };
    // The segment is chosen by the distance to its midpoint, here (50, 0) and (100, 50). The point
    // (100, 60) is 10 from the second and about 78 from the first, so it enters the second at 60
    // of 100 units.
    const std::vector<Case> cases = {
        {{100.f, 60.f}, 1, 0.6f},
        {{0.f, 0.f}, 0, 0.f},
        {{25.f, 0.f}, 0, 0.25f},
        // Both midpoints are 50 away: the earlier segment wins.
        {{100.f, 0.f}, 0, 1.f},
        // Beyond the end of the path: clamped.
        {{100.f, 180.f}, 1, 1.f},
    };
    for (const Case& c : cases) {
        CPathwayable path(kCorner, 0.5f);
        path.m_wayPoints[0].Progress = 0.4f;  // forgotten by the reset
        path.SetProgress(c.pos);
        EXPECT_EQ(path.m_curIdx, c.idx) << c.pos.x << "," << c.pos.y;
        EXPECT_FLOAT_EQ(path.m_wayPoints[static_cast<size_t>(c.idx)].Progress, c.progress)
            << c.pos.x << "," << c.pos.y;
        if (c.idx == 1) {
            EXPECT_EQ(path.m_wayPoints[0].Progress, 0.f);
        }
    }
}

TEST(CPathwayable, GetNearestPointMakesThatSegmentCurrent) {
    CPathwayable path(kCorner, 0.5f);
    // The midpoints are about 81 and 22 away, so the second segment wins. The call is more than a
    // query: it also changes the current index.
    Waypoint nearest = path.GetNearestPoint({90.f, 70.f});
    EXPECT_EQ(nearest.Min, (Vec2{100.f, 0.f}));
    EXPECT_EQ(path.m_curIdx, 1);
}

TEST(CPathwayable, DegeneratePathsNeverMoveOrDivideByZero) {
    // One point makes no segment, so the calls have to cope with an empty list; the nearest point
    // is then a waypoint with progress 0.
    CPathwayable single({{5.f, 5.f}}, 0.5f);
    EXPECT_TRUE(single.m_wayPoints.empty());
    EXPECT_FALSE(single.Moving(0.25f, false));
    single.SetProgress({1.f, 1.f});
    EXPECT_EQ(single.GetNearestPoint({1.f, 1.f}).Progress, 0.f);

    CPathwayable none({}, 0.5f);
    EXPECT_FALSE(none.Moving(0.25f, true));

    // A segment of no length: progress 0, not NaN.
    CPathwayable point({{3.f, 4.f}, {3.f, 4.f}}, 0.5f);
    point.SetProgress({10.f, 4.f});
    EXPECT_EQ(point.m_wayPoints[0].Progress, 0.f);
}
