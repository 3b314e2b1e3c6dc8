// Where an image lands on screen and whether it can go through SDL's textured-rectangle copy instead of
// general geometry. The renderer and its opaque covers share these, so both agree on the pixels an image
// fills. Pure functions: nothing here draws.
#pragma once

#include <array>

#include "platform/base/math.h"
#include "platform/sdl/screen_coords.h"

namespace platform {
class ImageView;
class NodeRect;
}  // namespace platform

namespace platform::sdl {

// Whole pixels [x0, x1) x [y0, y1) in SDL coordinates (y down).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    PixelBox Intersect(const PixelBox& o) const;
};

// An image's quad in screen space (y up): bottom-left, top-left, top-right, bottom-right, with its press
// squash (drawScale) applied.
std::array<Vec2, 4> ImageQuad(const ImageView& image, const Affine2& world, const NodeRect& rect);

// A quad drawn as a rectangle copy: where it lands, turned by `angle` degrees clockwise about its centre
// (SDL's sense), mirrored as `flipH`/`flipV` say.
struct BlitShape {
    float x = 0.f;
    float y = 0.f;
    float w = 0.f;
    float h = 0.f;
    double angle = 0.0;
    bool flipH = false;
    bool flipV = false;
};

// The rectangle nearest to a quad (a shear is lost), at its exact position.
BlitShape NearestRectangle(const std::array<Vec2, 4>& corners, float screenH);

// The copy that draws the same pixels as the quad's geometry, or false when only geometry can (a shear,
// or a turn the renderer cannot copy). SDL's software renderer rasterises geometry on whole pixels and
// copies only unturned rectangles well: there the quad must land on the same whole-pixel rectangle, and the
// shape is that rectangle. Elsewhere any rectangle, turned or not, copies at its exact position.
bool BlitShapeOf(const std::array<Vec2, 4>& corners, float screenH, bool software, BlitShape& shape);

// The part of the texture a copy reads so that its texels fall where the software renderer's geometry puts
// them: its triangles spread the texture's first to last texel centre-less over the quad, i.e. one texel
// short of the whole, which a copy of all but the last row and column reproduces.
struct TexelSpan {
    int w = 0;
    int h = 0;
};
TexelSpan SoftwareTexelSpan(int textureW, int textureH);

// The whole pixels a quad can touch (its bounds rounded outwards), in SDL coordinates.
PixelBox OuterPixels(const std::array<Vec2, 4>& corners, float screenH);

}  // namespace platform::sdl
