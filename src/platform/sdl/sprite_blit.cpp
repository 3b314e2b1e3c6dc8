#include "platform/sdl/sprite_blit.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/display.h"
#include "platform/scene/node_rect.h"

namespace platform::sdl {

namespace {

// A pixel coordinate held far outside any target, so that no conversion to int overflows (not a number
// reads as 0: such a quad is never drawn).
double Bounded(double v) {
    constexpr double kFarPixels = 1e8;
    return std::isnan(v) ? 0.0 : std::clamp(v, -kFarPixels, kFarPixels);
}

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

std::array<Vec2, 4> ImageQuad(const ImageView& image, const Affine2& world, const NodeRect& rect) {
    Vec2 mn = rect.RectMin();
    Vec2 mx = mn + rect.Size();
    if (image.drawScale.x != 1.f || image.drawScale.y != 1.f) {
        const float mid = (mn.x + mx.x) * 0.5f;
        mn.x = mid + (mn.x - mid) * image.drawScale.x;
        mx.x = mid + (mx.x - mid) * image.drawScale.x;
        mx.y = mn.y + (mx.y - mn.y) * image.drawScale.y;
    }
    return {world.Apply(mn), world.Apply({mn.x, mx.y}), world.Apply(mx), world.Apply({mx.x, mn.y})};
}

BlitShape NearestRectangle(const std::array<Vec2, 4>& corners, float screenH) {
    Vec2 u = corners[3] - corners[0];
    const Vec2 up = corners[1] - corners[0];
    BlitShape shape;
    // A mirrored quad turns the other way round: read its width direction backwards and flip the copy.
    if (u.x * up.y - u.y * up.x < 0.f) {
        u = -u;
        shape.flipH = true;
    }
    shape.w = u.Length();
    shape.h = up.Length();
    const SdlPoint c = ToSdl((corners[0] + corners[2]) * 0.5f, screenH);
    shape.x = c.x - shape.w * 0.5f;
    shape.y = c.y - shape.h * 0.5f;
    // Screen angles run counter-clockwise with y up; SDL's run clockwise with y down.
    shape.angle = -std::atan2(u.y, u.x) * 180.0 / 3.14159265358979323846;
    return shape;
}

bool BlitShapeOf(const std::array<Vec2, 4>& corners, float screenH, bool software, BlitShape& shape) {
    if (!software) {
        const Vec2 u = corners[3] - corners[0];
        const Vec2 up = corners[1] - corners[0];
        // A shear has no rectangle copy.
        if (std::fabs(u.x * up.x + u.y * up.y) > 1e-4f * u.Length() * up.Length()) return false;
        shape = NearestRectangle(corners, screenH);
        return true;
    }
    // The software renderer cuts geometry corners to whole pixels (towards zero) and fills the pixels whose
    // centres lie inside: an unturned quad fills exactly the rectangle of its cut corners.
    int x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        const SdlPoint q = ToSdl(corners[i], screenH);
        x[i] = static_cast<int>(Bounded(q.x));
        y[i] = static_cast<int>(Bounded(q.y));
    }
    if (x[0] != x[1] || x[2] != x[3] || y[0] != y[3] || y[1] != y[2]) return false;
    shape = {};
    shape.flipH = x[2] < x[1];
    shape.flipV = y[1] > y[0];
    shape.x = static_cast<float>(std::min(x[1], x[2]));
    shape.y = static_cast<float>(std::min(y[0], y[1]));
    shape.w = static_cast<float>(std::abs(x[2] - x[1]));
    shape.h = static_cast<float>(std::abs(y[0] - y[1]));
    return true;
}

TexelSpan SoftwareTexelSpan(int textureW, int textureH) {
    return {std::max(textureW - 1, 1), std::max(textureH - 1, 1)};
}

PixelBox OuterPixels(const std::array<Vec2, 4>& corners, float screenH) {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (int i = 0; i < 4; ++i) {
        const SdlPoint q = ToSdl(corners[i], screenH);
        minX = i == 0 ? q.x : std::min<double>(minX, q.x), maxX = i == 0 ? q.x : std::max<double>(maxX, q.x);
        minY = i == 0 ? q.y : std::min<double>(minY, q.y), maxY = i == 0 ? q.y : std::max<double>(maxY, q.y);
    }
    return {static_cast<int>(std::floor(Bounded(minX))), static_cast<int>(std::floor(Bounded(minY))),
            static_cast<int>(std::ceil(Bounded(maxX))), static_cast<int>(std::ceil(Bounded(maxY)))};
}

}  // namespace platform::sdl
