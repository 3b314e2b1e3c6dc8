// Draws a World through an SDL_Renderer in the scene graph's draw order: images stretched over their
// nodes' rectangles (tint, group fade, rotation and scale through the four world corners), text labels,
// and clip masks as clip rectangles. The offscreen form draws into an RGBA surface with SDL's software
// renderer, so screenshots need no display. A quad far larger than the target is cut to the part that
// shows before it reaches SDL, so no size SDL allocates for comes from the scene's numbers. The Renderer does
// not own the SDL_Renderer it draws with; it owns its sprite textures, fonts and text textures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/redraw_regions.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/media_libraries.h"
#include "platform/sdl/opaque_covers.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/stretched_textures.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {
class ImageView;
class TextLabel;
class World;
}  // namespace platform

namespace platform::sdl {

struct ScreenBounds;

class Renderer {
public:
    // Text textures not drawn for this many frames are dropped.
    static constexpr uint64_t kTextKeepFrames = 120;

    Renderer(SDL_Renderer* renderer, const std::string& contentRoot);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole target to the clear colour and draws the world on it (no present).
    void Draw(const World& world);
    // Clears only the given regions (disjoint screen pixels, y up) and draws into each what overlaps it,
    // clipped to it; the rest of the target keeps what it held. A pixel comes out as Draw would make it.
    void DrawRegions(const World& world, const std::vector<PixelRect>& regions);
    void SetClearColor(Rgba color) { m_clear = color; }
    // Forgets every texture (after the device lost them); they are made again when next drawn.
    void DropTextures();

    // Draws every image as general geometry, none left out, as before rectangle copies and covers: the
    // picture to compare the copies with.
    void SetGeneralGeometry(bool on) { m_generalGeometry = on; }
    bool GeneralGeometry() const { return m_generalGeometry; }

    SDL_Renderer* Sdl() const { return m_renderer; }
    SpriteCache& Sprites() { return m_sprites; }
    FontSet& Fonts() { return m_fonts; }

    struct Stats {
        int images = 0;
        int texts = 0;
        // Nodes left out because their clip rectangle was empty.
        int clippedAway = 0;
        // Of the images drawn, those drawn as rectangle copies or fills.
        int blits = 0;
        // Images left out: wholly outside the target or their clip, or wholly behind an opaque cover.
        int offscreen = 0;
        int hidden = 0;
    };
    const Stats& LastStats() const { return m_stats; }
    // How many times Draw has run.
    uint64_t FramesDrawn() const { return m_frame; }
    size_t CachedTextCount() const { return m_texts.size(); }
    // Pixels held in textures stretched beforehand for software copies.
    int64_t StretchedPixels() const { return m_stretched.Pixels() + m_stretchedTexts.Pixels(); }

private:
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
        // Never the same for two entries, to find its stretched texture by.
        uint64_t serial = 0;
    };

    // Finds the frame's opaque covers (none when drawing general geometry).
    void FindCovers(const World& world, int w, int h);
    // An image's quad that shows nothing: outside what can be drawn, or behind a cover (counted).
    bool LeftOut(const std::array<Vec2, 4>& corners, const ScreenBounds& bounds);
    // Draws the quad as a rectangle copy or fill when that draws what its geometry would.
    // `serial` numbers the texture for its owner (the sprite cache, or `texts` for a text's), 0 for none.
    bool Blit(SDL_Texture* texture, uint64_t serial, const std::array<Vec2, 4>& corners, SDL_Color color,
              const ScreenBounds& target, StretchedTextures* texts = nullptr);
    void DrawImage(const ImageView& image, const Affine2& world, const NodeRect& rect,
                   const DrawState& state);
    void DrawText(const TextLabel& label, const Affine2& world, const NodeRect& rect, const DrawState& state);
    // Both draws: the world in draw order, into every region given (none: the whole target, unclipped).
    void DrawWorld(const World& world, const std::vector<PixelRect>* regions);
    // Sets the clip rectangle for a node: its masks' rectangle, within the region being redrawn; false
    // when nothing of it can show.
    bool ApplyClip(const DrawState& state);
    const TextEntry* TextTexture(const TextLabel& label, int pixelSize, int wrapWidth);
    void DropStaleText();

    // First: the libraries must outlive the fonts and textures below.
    MediaLibraries m_libraries;
    SDL_Renderer* m_renderer;
    SpriteCache m_sprites;
    FontSet m_fonts;
    std::unordered_map<std::string, TextEntry> m_texts;
    Rgba m_clear{0.12f, 0.13f, 0.16f, 1.f};
    float m_screenW = 0.f;
    float m_screenH = 0.f;
    bool m_clipOn = false;
    // SDL's software renderer: copies only unturned rectangles, on whole pixels.
    bool m_software = false;
    bool m_generalGeometry = false;
    OpaqueCovers m_covers;
    // Sprites stretched beforehand for software copies that cross an edge.
    StretchedTextures m_stretched;
    StretchedTextures m_stretchedTexts;
    uint64_t m_textSerials = 0;
    int m_clip[4] = {0, 0, 0, 0};
    // The region being redrawn, in SDL's pixels (x, y from the top, w, h); none while drawing everything.
    const int* m_region = nullptr;
    uint64_t m_frame = 0;
    Stats m_stats;
};

// The same renderer drawing into an RGBA surface of a fixed size through SDL's software renderer.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, const std::string& contentRoot);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (logged) when the surface or the software renderer could not be made; Draw then does nothing.
    bool Ok() const { return m_renderer != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Draw(const World& world);
    // The last frame drawn, RGBA32, rows top to bottom.
    SDL_Surface* Surface() const { return m_surface; }
    // The colour at a screen position (pixels, y up) of the last frame.
    Rgba PixelAt(int x, int y) const;
    bool SavePng(const std::string& path) const;
    // The last frame as a PNG file of a folder the game owns, never through a link (WritePngInside).
    bool SavePngInside(const std::string& root, const std::string& relative) const;

    Renderer& Get() { return *m_renderer; }

private:
    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

}  // namespace platform::sdl
