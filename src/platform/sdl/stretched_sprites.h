// Sprites stretched once to the whole-pixel size the software renderer draws them at. SDL cuts an
// unstretched copy at the target's or a clip's edge exactly, but a stretched one with its texels shifted;
// so a stretched sprite crossing such an edge is copied from its stretched texture instead, and lands on
// the very pixels its geometry would fill. Textures not drawn for a while are dropped, and all of them
// stay within a budget of pixels (past it the caller draws geometry).
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class StretchedSprites {
public:
    // Textures not drawn for this many frames are dropped.
    static constexpr uint64_t kKeepFrames = 120;

    explicit StretchedSprites(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~StretchedSprites() { Clear(); }
    StretchedSprites(const StretchedSprites&) = delete;
    StretchedSprites& operator=(const StretchedSprites&) = delete;

    // At most this many pixels held, as a multiple of the target's.
    static constexpr int64_t kBudgetScreens = 3;

    // The first `spanW` x `spanH` texels of the sprite texture `serial` (the sprite cache's, for `source`)
    // stretched to w x h as a stretched copy of them reads them, blended as the source is; null when it
    // cannot be made or does not fit the budget. Valid until the next call.
    SDL_Texture* Get(SDL_Texture* source, uint64_t serial, int spanW, int spanH, int w, int h,
                     int64_t targetPixels, uint64_t frame);
    void DropStale(uint64_t frame);
    void Clear();
    size_t Count() const { return m_entries.size(); }
    int64_t Pixels() const { return m_pixels; }

private:
    struct Entry {
        uint64_t serial = 0;
        int spanW = 0;
        int spanH = 0;
        int w = 0;
        int h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(SDL_Texture* source, int spanW, int spanH, int w, int h);
    void Drop(size_t index);

    SDL_Renderer* m_renderer;
    std::vector<Entry> m_entries;
    int64_t m_pixels = 0;
};

}  // namespace platform::sdl
