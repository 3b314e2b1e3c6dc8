// Textures stretched once to the whole-pixel size the software renderer draws them at, by the same
// geometry that would draw them there. SDL's stretched copy steps through texels in its own fixed point,
// and cuts one at the target's or a clip's edge with its texels shifted; an unstretched copy of the
// stretched texture lands every texel exactly where the geometry would, cut or not. Textures not drawn for
// a while are dropped, and all stay within a budget of pixels (past it the caller draws geometry).
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class StretchedTextures {
public:
    // Textures not drawn for this many frames are dropped.
    static constexpr uint64_t kKeepFrames = 120;

    explicit StretchedTextures(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~StretchedTextures() { Clear(); }
    StretchedTextures(const StretchedTextures&) = delete;
    StretchedTextures& operator=(const StretchedTextures&) = delete;

    // At most this many pixels held, as a multiple of the target's.
    static constexpr int64_t kBudgetScreens = 3;

    // The texture `source` (whose owner numbers it `serial`, never reused) stretched to w x h and mirrored
    // as its quad's geometry would draw it, blended as the source is; null when it cannot be made or does
    // not fit the budget. Valid until the next call.
    SDL_Texture* Get(SDL_Texture* source, uint64_t serial, int w, int h, bool flipH, bool flipV,
                     int64_t targetPixels, uint64_t frame);
    void DropStale(uint64_t frame);
    void Clear();
    size_t Count() const { return m_entries.size(); }
    int64_t Pixels() const { return m_pixels; }

private:
    struct Entry {
        uint64_t serial = 0;
        int w = 0;
        int h = 0;
        bool flipH = false;
        bool flipV = false;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(SDL_Texture* source, int w, int h, bool flipH, bool flipV);
    void Drop(size_t index);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    int64_t m_pixels = 0;
};

}  // namespace platform::sdl
