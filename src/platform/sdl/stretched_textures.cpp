#include "platform/sdl/stretched_textures.h"

#include <SDL.h>

namespace platform::sdl {

SDL_Texture* StretchedTextures::Get(SDL_Texture* source, uint64_t serial, int w, int h, bool flipH,
                                    bool flipV, int64_t targetPixels, uint64_t frame) {
    for (Entry& e : m_entries)
        if (e.serial == serial && e.w == w && e.h == h && e.flipH == flipH && e.flipV == flipV) {
            e.lastUsed = frame;
            return e.texture;
        }
    // A texture stretched to sizes gone by (a toy squashed as it is pressed, a scale tween) goes as soon as
    // it was not drawn for a frame, so that one changing size each frame holds at most two.
    for (size_t i = m_entries.size(); i-- > 0;)
        if (m_entries[i].serial == serial && m_entries[i].lastUsed + 1 < frame) Drop(i);
    const int64_t pixels = int64_t{w} * h;
    const int64_t budget = kBudgetScreens * targetPixels;
    // Room is made from the least recently drawn, never from this frame's.
    while (m_pixels + pixels > budget) {
        size_t oldest = m_entries.size();
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].lastUsed < frame &&
                (oldest == m_entries.size() || m_entries[i].lastUsed < m_entries[oldest].lastUsed))
                oldest = i;
        if (oldest == m_entries.size()) return nullptr;
        Drop(oldest);
    }
    SDL_Texture* texture = Make(source, w, h, flipH, flipV);
    if (!texture) return nullptr;
    m_entries.push_back({serial, w, h, flipH, flipV, texture, frame});
    m_pixels += pixels;
    return texture;
}

SDL_Texture* StretchedTextures::Make(SDL_Texture* source, int w, int h, bool flipH, bool flipV) {
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return nullptr;
    // The texels themselves, neither tinted nor blended.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    // Another target is drawn into, which loses the clip rectangle of this one: it is put back.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_Rect clip{0, 0, 0, 0};
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    SDL_RenderGetClipRect(m_renderer, &clip);
    bool made = SDL_SetRenderTarget(m_renderer, texture) == 0;
    if (made) {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        // Drawn as the quad's own geometry would draw it, so that the texels land exactly where they would.
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const float u0 = flipH ? 1.f : 0.f, v0 = flipV ? 1.f : 0.f;
        const SDL_Vertex quad[4] = {{{0.f, fh}, {255, 255, 255, 255}, {u0, 1.f - v0}},
                                    {{0.f, 0.f}, {255, 255, 255, 255}, {u0, v0}},
                                    {{fw, 0.f}, {255, 255, 255, 255}, {1.f - u0, v0}},
                                    {{fw, fh}, {255, 255, 255, 255}, {1.f - u0, 1.f - v0}}};
        made = SDL_RenderGeometry(m_renderer, source, quad, 4, kIndices, 6) == 0;
        SDL_SetTextureBlendMode(source, blend);
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
    }
    SDL_SetRenderTarget(m_renderer, target);
    SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
    if (!made) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, blend);
    return texture;
}

void StretchedTextures::DropStale(uint64_t frame) {
    for (size_t i = m_entries.size(); i-- > 0;)
        if (frame - m_entries[i].lastUsed > kKeepFrames) Drop(i);
}

void StretchedTextures::Drop(size_t index) {
    Entry& e = m_entries[index];
    SDL_DestroyTexture(e.texture);
    m_pixels -= int64_t{e.w} * e.h;
    e = m_entries.back();
    m_entries.pop_back();
}

void StretchedTextures::Clear() {
    for (Entry& e : m_entries) SDL_DestroyTexture(e.texture);
    m_entries.clear();
    m_pixels = 0;
}

}  // namespace platform::sdl
