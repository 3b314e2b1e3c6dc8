// The last frame kept in a target texture the size of the output, so that a frame changed in a few places
// redraws only those (RedrawRegions says where) and is then copied whole to the output; when most of the
// screen changed, or the kept picture cannot be trusted, the whole frame is drawn into it. Where the
// renderer has no target textures, or is SDL's software renderer (see Options), the world is drawn straight
// to the output, whole, every time. It owns the target and its region tracker; the Renderer it draws with
// must outlive it.
#pragma once

#include <cstdint>

#include "platform/scene/redraw_regions.h"

struct SDL_Texture;

namespace platform {
class World;
}

namespace platform::sdl {

class Renderer;

class KeptFrame {
public:
    struct Options {
        // The target's SDL pixel format; 0 takes the renderer's first texture format.
        uint32_t format = 0;
        // SDL's software renderer samples a plain stretched copy anew where a clip rectangle cuts it, so a
        // region's edge could show in a sprite drawn that way (a backdrop drawn large is): its frames are
        // drawn whole unless this is set, by a caller whose sprites all go through triangles (a test).
        bool regionsInSoftware = false;
    };

    explicit KeptFrame(Renderer& renderer) : KeptFrame(renderer, Options{}) {}
    KeptFrame(Renderer& renderer, Options options);
    ~KeptFrame();
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // Brings the kept frame up to the world's picture and copies it whole to the output (no present).
    void Draw(const World& world);
    // The target's pixels are gone (render targets reset): the next draw draws everything.
    void Forget();
    // The device went with every texture (device reset): the target is made again at the next draw.
    void DropTarget();

    struct Stats {
        RedrawPlan::Kind kind = RedrawPlan::Kind::Everything;
        size_t regions = 0;
        // Pixels drawn anew, of the whole target's.
        int64_t pixels = 0;
        int64_t targetPixels = 0;
    };
    const Stats& LastStats() const { return m_stats; }
    // False where every frame is drawn whole to the output (no target textures, or the software renderer).
    bool Keeps() const { return m_target != nullptr; }

private:
    // A target the size of the output, made anew (and the picture forgotten) when the size changes.
    bool EnsureTarget(int w, int h);

    Renderer& m_renderer;
    uint32_t m_format;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    // Once a target could not be made, or where regions cannot be trusted, none is made.
    bool m_targetFailed = false;
    bool m_drawWhole = false;
    RedrawRegions m_regions;
    Stats m_stats;
};

}  // namespace platform::sdl
