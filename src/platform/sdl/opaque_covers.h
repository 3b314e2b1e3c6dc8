// The opaque sprites of a frame that hide what is drawn before them: fully opaque textures (or plain tint
// rectangles) at full alpha, unturned, with the whole pixels they surely fill inside their clip. Found by
// one walk before the frame is drawn; while drawing, an image wholly inside a cover that comes later in the
// draw order is left out. Only the largest few are kept, so the check costs a handful of comparisons an
// image. Holds pointers to the frame's images only until the next Find.
#pragma once

#include <vector>

#include "platform/sdl/sprite_blit.h"

namespace platform {
class ImageView;
class World;
}  // namespace platform

namespace platform::sdl {

class SpriteCache;

class OpaqueCovers {
public:
    // At most this many covers are kept, the largest.
    static constexpr size_t kMaxCovers = 8;

    // Finds this frame's covers on a target of the given size.
    void Find(const World& world, SpriteCache& sprites, int targetW, int targetH);
    // Tells that `image` is about to be drawn: covers up to it are behind it from now on. Every image the
    // renderer draws passes here, in draw order.
    void Pass(const ImageView& image);
    // Whether the pixels are wholly inside a cover later in the draw order than the last image passed.
    bool Hides(const PixelBox& pixels) const;
    size_t Count() const { return m_covers.size(); }

private:
    struct Cover {
        const ImageView* image = nullptr;
        PixelBox pixels;
        // Its place among the frame's images, to keep the draw order after the largest are picked.
        size_t order = 0;
    };
    std::vector<Cover> m_covers;
    size_t m_next = 0;
};

}  // namespace platform::sdl
