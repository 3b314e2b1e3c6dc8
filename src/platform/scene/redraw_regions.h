// What changed on screen since the frame drawn last: every image and text label in draw order, with its
// bounds on screen and a hash of its look, set against the same list of that frame. The answer is a few
// disjoint rectangles covering the old and the new bounds of whatever moved, changed, came, went or changed
// places in the order, or "everything" when that is cheaper or cannot be told apart (no frame yet, another
// screen size, a text whose drawn size only the renderer knows). A window keeps its last frame and redraws
// only these rectangles into it; each plan is taken as drawn, so ask for one only for a frame that is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class World;

// Whole pixels of the screen, y up: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return Empty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

struct RedrawPlan {
    enum class Kind { Nothing, Regions, Everything };
    Kind kind = Kind::Everything;
    // Disjoint, within the screen, for Regions.
    std::vector<PixelRect> regions;
};

class RedrawRegions {
public:
    // More rectangles than this are merged: each one is a pass over the drawables.
    static constexpr size_t kMaxRegions = 8;
    // Past this share of the screen the whole frame is drawn instead. A region costs about its share of a
    // full redraw (bench_regions' bands: 0.26, 0.52 and 0.79 of one at a quarter, a half and three quarters
    // of the screen, one region or eight), so regions pay nearly all the way; past 70 % they save less than
    // a quarter of a frame, and a frame that is mostly new (a scene change, a fade over everything) takes
    // the plain path every frame took before.
    static constexpr float kEverythingShare = 0.7f;
    // Slack around every drawable's bounds, in pixels: the renderer rounds edges and builds its transforms
    // down the tree, which may land a hair beyond the node's own corners.
    static constexpr int kPad = 2;

    // Compares the world's picture with the last frame's and keeps it as the last frame.
    RedrawPlan Plan(const World& world);
    // The kept frame is gone (a new or lost target): the next plan draws everything.
    void Forget() { m_known = false; }

private:
    struct Drawn {
        const void* id = nullptr;
        uint64_t look = 0;
        // Where it may draw, in float pixels y up; none when it draws nothing.
        float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
        bool Draws() const { return x1 > x0 && y1 > y0; }
    };

    void Scan(const World& world, std::vector<Drawn>& out) const;
    void Damage(const Drawn& d);
    void MarkOutOfOrder();

    std::vector<Drawn> m_last;
    std::vector<Drawn> m_now;
    // For each entry of m_now found in m_last: its index there and here, in the order of m_now.
    std::vector<std::pair<size_t, size_t>> m_kept;
    std::vector<PixelRect> m_damage;
    int m_screenW = 0;
    int m_screenH = 0;
    bool m_known = false;
};

// Merges rectangles into at most `most` disjoint ones covering them all (their bounding boxes).
std::vector<PixelRect> MergeRegions(std::vector<PixelRect> rects, size_t most);

}  // namespace platform
