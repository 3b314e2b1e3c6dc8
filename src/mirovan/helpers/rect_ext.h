// Position rectangles and their overlap test. A position rectangle is a node's centre (its anchored
// position, for the centre-anchored nodes of play scenes) and the size of its rectangle.
#pragma once

namespace Mirovan {

struct PosRect {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;

    constexpr bool operator==(const PosRect&) const = default;
};

struct RectExt {
    // True when the rectangles, read as centre and size, overlap; edges that only touch count.
    static constexpr bool Intersects(const PosRect& r1, const PosRect& r2) {
        // The upper-edge test comes first and alone decides when it fails.
        if (!(r1.y + r1.h / 2.f >= r2.y - r2.h / 2.f)) return false;
        return r1.x + r1.w / 2.f >= r2.x - r2.w / 2.f && r1.x - r1.w / 2.f <= r2.x + r2.w / 2.f &&
               r1.y - r1.h / 2.f <= r2.y + r2.h / 2.f;
    }
};

}  // namespace Mirovan
