/*
 * Moves a position along a chain of straight segments. Each Waypoint keeps its own progress from 0
 * to 1; CPathwayable passes each frame to the current segment, copies its position out and changes
 * index when that segment reports its end. GetNearestPoint and SetProgress choose the current
 * segment from a position instead.
 */
#include "mirovan/generics/waypoint.h"

#include <cmath>

#include "mirovan/generics/math_extensions.h"

namespace Mirovan {

namespace {
float Distance(platform::Vec2 a, platform::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

Waypoint::Waypoint(platform::Vec2 start, platform::Vec2 end, float speed)
    : m_speed(speed), Cur(start), Min(start), Max(end) {}

bool Waypoint::Moving(float dt, bool isBackwards) {
    // Progress is a fraction of the segment, so speed 0.5 takes two seconds whatever the length;
    // backwards runs twice as fast.
    const float step = (isBackwards ? -2.f : 1.f) * m_speed * dt;
    // Without this a still frame at the very start would count as having run off the segment, and a
    // path at speed 0 would hop from point to point every frame.
    if (step == 0.f) return true;
    const float p = Progress + step;
    const float clamped = MathExtensions::Clamp(p, 0.f, 1.f);
    Cur = Min + (Max - Min) * clamped;
    Progress = clamped;
    // Tests the unclamped value: 0.98 + 0.05 places Cur at Max but answers false, while landing
    // exactly on 1 still counts as walking.
    return p > 0.f && p <= 1.f;
}

void Waypoint::Reset() {
    Progress = 0.f;
    Cur = Min;
}

CPathwayable::CPathwayable(const std::vector<platform::Vec2>& points, float speed) {
    // Four points make three segments; a single point makes none, leaving only m_cur set.
    for (size_t i = 0; i + 1 < points.size(); ++i) m_wayPoints.emplace_back(points[i], points[i + 1], speed);
    if (!points.empty()) m_cur = points.front();
}

bool CPathwayable::Moving(float dt, bool isBackwards) {
    if (m_wayPoints.empty()) return false;
    Waypoint& seg = m_wayPoints[static_cast<size_t>(m_curIdx)];
    const bool walking = seg.Moving(dt, isBackwards);
    m_cur = seg.Cur;
    if (walking) return true;
    const int last = static_cast<int>(m_wayPoints.size()) - 1;
    if (!isBackwards) {
        if (m_curIdx >= last) return false;
        // Any overshoot is dropped, and the new segment moves from its own stored Progress on the
        // next call.
        ++m_curIdx;
    } else {
        if (m_curIdx <= 0) return false;
        --m_curIdx;
    }
    return true;
}

void CPathwayable::Reset() {
    m_curIdx = 0;
    for (Waypoint& seg : m_wayPoints) seg.Reset();
    if (!m_wayPoints.empty()) m_cur = m_wayPoints.front().Cur;
}

// Ranks segments by the distance from Mid() to curPos, the earliest winning ties. It also makes
// the winner current, so this is no mere query; the caller gets a copy.
Waypoint CPathwayable::GetNearestPoint(platform::Vec2 curPos) {
    if (m_wayPoints.empty()) return {};
    size_t best = 0;
    float bestDistance = Distance(m_wayPoints[0].Mid(), curPos);
    for (size_t i = 1; i < m_wayPoints.size(); ++i) {
        const float d = Distance(m_wayPoints[i].Mid(), curPos);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    m_curIdx = static_cast<int>(best);
    return m_wayPoints[best];
}

void CPathwayable::SetProgress(platform::Vec2 curPos) {
    Reset();
    if (m_wayPoints.empty()) return;
    GetNearestPoint(curPos);
    Waypoint& seg = m_wayPoints[static_cast<size_t>(m_curIdx)];
    const float length = Distance(seg.Min, seg.Max);
    // Uses straight distance from Min, not a projection: from (0, 0) to (10, 0), a position of (3,
    // 4) gives 0.5. A zero-length segment takes 0 to avoid dividing by zero.
    seg.Progress = length > 0.f ? MathExtensions::Clamp(Distance(seg.Min, curPos) / length, 0.f, 1.f) : 0.f;
}

}  // namespace Mirovan
