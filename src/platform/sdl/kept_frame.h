// The last frame kept in a target texture the size of the output, so that a frame changed in a few places
// redraws only those (RedrawRegions says where) and is then copied whole to the output; when most of the
// screen changed, or the kept picture cannot be trusted, the whole frame is drawn into it. Where the
// renderer has no target textures the world is drawn straight to the output, whole, every time. It owns
// the target and its region tracker; the Renderer it draws with must outlive it.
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
    // `format`: the target's SDL pixel format; 0 takes the renderer's first texture format.
    explicit KeptFrame(Renderer& renderer, uint32_t format = 0);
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
    // False where the renderer cannot draw into a texture: every frame is drawn whole to the output.
    bool Keeps() const { return m_target != nullptr; }

private:
    // A target the size of the output, made anew (and the picture forgotten) when the size changes.
    bool EnsureTarget(int w, int h);

    Renderer& m_renderer;
    uint32_t m_format;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    // Once a target could not be made, it is not tried again for every frame.
    bool m_targetFailed = false;
    RedrawRegions m_regions;
    Stats m_stats;
};

}  // namespace platform::sdl
