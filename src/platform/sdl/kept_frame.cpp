/*
 * Keeps the last frame in a target texture so that only changed parts need redrawing. Draw gets a
 * plan from m_regions, applies it to the target and copies the target to the output; without a
 * usable target the renderer draws the whole world directly. What m_regions remembers must match
 * the target's content, so dropping, replacing or bypassing the target also makes it forget.
 */
#include "platform/sdl/kept_frame.h"

#include <SDL.h>

#include <string>

#include "platform/scene/world.h"
#include "platform/sdl/renderer.h"
#include "platform/services/log.h"

namespace platform::sdl {

KeptFrame::KeptFrame(Renderer& renderer, Options options) : m_renderer(renderer), m_format(options.format) {
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer.Sdl(), &info) == 0;
    // A format of 0 asks for the renderer's first listed one, or ARGB8888 when none is known.
    if (m_format == 0)
        m_format = known && info.num_texture_formats > 0 ? info.texture_formats[0]
                                                         : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    // A renderer that gives no information is treated like a software one, except that
    // regionsInSoftware overrides both.
    m_drawWhole = (!known || (info.flags & SDL_RENDERER_SOFTWARE) != 0) && !options.regionsInSoftware;
}

KeptFrame::~KeptFrame() {
    if (m_target) SDL_DestroyTexture(m_target);
}

void KeptFrame::Forget() {
    m_regions.Forget();
}

void KeptFrame::DropTarget() {
    // The texture went with the device; SDL still holds its record, which it frees here.
    if (m_target) SDL_DestroyTexture(m_target);
    m_target = nullptr;
    // Clearing the failure lets the next EnsureTarget try to create a texture again.
    m_targetFailed = false;
    m_regions.Forget();
}

bool KeptFrame::EnsureTarget(int w, int h) {
    if (m_target && w == m_width && h == m_height) return true;
    if (m_target) SDL_DestroyTexture(m_target);
    m_target = nullptr;
    // A new texture holds nothing of the earlier frame, so regions alone could not complete it.
    m_regions.Forget();
    if (m_drawWhole || m_targetFailed || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(m_renderer.Sdl()))
        return false;
    m_target = SDL_CreateTexture(m_renderer.Sdl(), m_format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!m_target) {
        // Remembered so that later frames neither retry nor log again until DropTarget.
        m_targetFailed = true;
        Log::Warning(std::string("kept frame: no target texture, every frame is drawn whole: ") +
                     SDL_GetError());
        return false;
    }
    // Copied pixel for pixel, alpha and all: the output shows exactly what the target holds.
    SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_target, SDL_ScaleModeNearest);
    m_width = w;
    m_height = h;
    return true;
}

void KeptFrame::Draw(const World& world) {
    SDL_Renderer* sdl = m_renderer.Sdl();
    int w = 0, h = 0;
    // The output size is asked for with no target set, as SDL would otherwise report the texture's
    // size.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_GetRendererOutputSize(sdl, &w, &h);
    m_stats = {};
    m_stats.targetPixels = int64_t{w} * h;
    if (!EnsureTarget(w, h) || SDL_SetRenderTarget(sdl, m_target) != 0) {
        m_renderer.Draw(world);
        m_regions.Forget();
        m_stats.pixels = m_stats.targetPixels;
        return;
    }
    // Regions are the world's pixels: a world that has not caught up with the output's size yet is drawn
    // whole.
    if (world.ScreenWidth() != w || world.ScreenHeight() != h) m_regions.Forget();
    RedrawPlan plan = m_regions.Plan(world);
    m_stats.kind = plan.kind;
    // Even when nothing changed, the target is copied below, because SDL does not promise that the
    // output keeps its pixels after a present.
    switch (plan.kind) {
        case RedrawPlan::Kind::Nothing:
            break;
        case RedrawPlan::Kind::Regions:
            m_renderer.DrawRegions(world, plan.regions);
            m_stats.regions = plan.regions.size();
            for (const PixelRect& r : plan.regions) m_stats.pixels += r.Area();
            break;
        case RedrawPlan::Kind::Everything:
            m_renderer.Draw(world);
            m_stats.pixels = m_stats.targetPixels;
            break;
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderCopy(sdl, m_target, nullptr, nullptr);
}

}  // namespace platform::sdl
