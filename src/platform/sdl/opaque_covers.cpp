#include "platform/sdl/opaque_covers.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"
#include "platform/sdl/sprite_cache.h"

namespace platform::sdl {

namespace {

// Smaller covers hide too little to be worth a check for every image.
constexpr int kMinCoverShare = 64;

// The whole pixels an unturned quad surely fills: one pixel inside its edges all round, so that rounding
// in either drawing path cannot leave an edge pixel to what lies behind. Empty for a turned quad.
PixelBox SurelyFilled(const std::array<Vec2, 4>& corners, float screenH) {
    for (const Vec2& c : corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return {};
    // Unturned (mirrored or not): the corners share their x and y in pairs.
    const bool unturned =
        std::fabs(corners[0].x - corners[1].x) < 1e-3f && std::fabs(corners[2].x - corners[3].x) < 1e-3f &&
        std::fabs(corners[0].y - corners[3].y) < 1e-3f && std::fabs(corners[1].y - corners[2].y) < 1e-3f;
    if (!unturned) return {};
    const PixelBox outer = OuterPixels(corners, screenH);
    return {outer.x0 + 2, outer.y0 + 2, outer.x1 - 2, outer.y1 - 2};
}

// The whole pixels inside the clip rectangle of a state, rounded inwards (or the target, unclipped).
PixelBox InsideClip(const DrawState& state, const PixelBox& target, float screenH) {
    if (!state.clipped) return target;
    const PixelBox clip{static_cast<int>(std::ceil(std::max(state.clipMin.x, -1e8f))),
                        static_cast<int>(std::ceil(std::max(screenH - state.clipMax.y, -1e8f))),
                        static_cast<int>(std::floor(std::min(state.clipMax.x, 1e8f))),
                        static_cast<int>(std::floor(std::min(screenH - state.clipMin.y, 1e8f)))};
    return clip.Intersect(target);
}

int64_t AreaOf(const PixelBox& r) {
    return r.Empty() ? 0 : static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0);
}

}  // namespace

void OpaqueCovers::Find(const World& world, SpriteCache& sprites, int targetW, int targetH) {
    m_covers.clear();
    m_next = 0;
    const PixelBox target{0, 0, targetW, targetH};
    const float screenH = static_cast<float>(targetH);
    const int64_t minArea = AreaOf(target) / kMinCoverShare;
    size_t order = 0;
    for (SceneNode* root : world.AllRoots()) {
        // As the renderer: a root scaled by nothing, less or a number that is not finite draws nothing.
        const auto scale = root->Rect().LocalScale();
        if (!(scale.x > 0.f && scale.y > 0.f && std::isfinite(scale.x) && std::isfinite(scale.y))) continue;
        WalkDrawOrder(*root, DrawState{}, [&](SceneNode& node, const DrawState& state) {
            for (const auto& c : node.Components()) {
                const auto* image = dynamic_cast<const ImageView*>(c.get());
                if (!image) continue;
                ++order;
                // Full alpha as the renderer rounds it: the colour's alpha times the groups' to a byte.
                if (!(image->color.a * state.alpha >= 254.5f / 255.f)) continue;
                const PixelBox pixels =
                    SurelyFilled(ImageQuad(*image, node.Rect().WorldTransform(), node.Rect()), screenH)
                        .Intersect(InsideClip(state, target, screenH));
                if (AreaOf(pixels) < std::max<int64_t>(minArea, 1)) continue;
                // A missing sprite draws as a plain rectangle of its tint.
                const SpriteCache::Sprite* sprite =
                    image->sprite.empty() ? nullptr : sprites.Get(image->sprite);
                if (sprite && !sprite->opaque) continue;
                m_covers.push_back({image, pixels, order});
            }
        });
    }
    if (m_covers.size() > kMaxCovers) {
        std::nth_element(m_covers.begin(), m_covers.begin() + kMaxCovers, m_covers.end(),
                         [](const Cover& a, const Cover& b) { return AreaOf(a.pixels) > AreaOf(b.pixels); });
        m_covers.resize(kMaxCovers);
        std::sort(m_covers.begin(), m_covers.end(),
                  [](const Cover& a, const Cover& b) { return a.order < b.order; });
    }
}

void OpaqueCovers::Pass(const ImageView& image) {
    for (size_t i = m_next; i < m_covers.size(); ++i)
        if (m_covers[i].image == &image) {
            m_next = i + 1;
            return;
        }
}

bool OpaqueCovers::Hides(const PixelBox& pixels) const {
    for (size_t i = m_next; i < m_covers.size(); ++i)
        if (m_covers[i].pixels.Contains(pixels)) return true;
    return false;
}

}  // namespace platform::sdl
