// One straight segment walked by a progress fraction, and a chain of them. Speeds are fractions of a
// segment per second, so every segment takes the same time whatever its length. Play objects move
// children along a chain; the scrollable widget's inertia glide walks a single segment.
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace Mirovan {

class Waypoint {
public:
    float m_speed = 0.f;
    // The point at Progress, written by Moving and Reset.
    platform::Vec2 Cur;
    platform::Vec2 Min;
    platform::Vec2 Max;
    // 0 at Min to 1 at Max.
    float Progress = 0.f;

    template <class V>
    void Fields(V& f) {
        f("m_speed", m_speed);
        f("Cur", Cur);
        f("Min", Min);
        f("Max", Max);
        f("Progress", Progress);
    }

    Waypoint() = default;
    Waypoint(platform::Vec2 start, platform::Vec2 end, float speed);

    platform::Vec2 Mid() const { return (Min + Max) / 2.f; }

    // Backwards runs at twice the speed. True while the segment is still being walked, false once the
    // step has run past either end (the progress then stays clamped at that end). A step that does not
    // move at all (no time, or no speed) keeps the segment as it is and answers true.
    bool Moving(float dt, bool isBackwards);
    void Reset();
};

class CPathwayable {
public:
    // One per pair of consecutive path points; none for a path of fewer than two points.
    std::vector<Waypoint> m_wayPoints;
    int m_curIdx = 0;

    template <class V>
    void Fields(V& f) {
        f("m_wayPoints", m_wayPoints);
        f("m_curIdx", m_curIdx);
    }

    CPathwayable() = default;
    CPathwayable(const std::vector<platform::Vec2>& points, float speed);

    platform::Vec2 Cur() const { return m_cur; }

    // Walks the current segment; at its end moves to the neighbouring one (its own stored progress is
    // where it starts in the next call). False when the path has run past its last (forwards) or first
    // (backwards) point, and always for a path without segments.
    bool Moving(float dt, bool isBackwards);
    // Back to the first segment, every segment at its start.
    void Reset();
    // Resets, then makes the segment nearest to curPos current with the progress of curPos along it
    // (its distance from the segment's start over the segment's length, clamped to 0..1; 0 on a
    // segment of no length).
    void SetProgress(platform::Vec2 curPos);
    // The segment whose midpoint is nearest to curPos (the earlier one on equal distance); it becomes
    // the current one. A path without segments answers an empty segment.
    Waypoint GetNearestPoint(platform::Vec2 curPos);

private:
    platform::Vec2 m_cur;
};

}  // namespace Mirovan
