#include "platform/web/browser_frames.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/sdl/window_backend.h"
#include "platform/services/data_sync.h"

namespace platform::web {

namespace {

struct Frames {
    sdl::WindowBackend* backend = nullptr;
    double last = 0.0;
    bool first = true;
};

Frames& TheFrames() {
    static Frames frames;
    return frames;
}

void OneFrame(void*) {
    Frames& f = TheFrames();
    const double now = emscripten_get_now();
    const float dt = f.first ? sdl::WindowBackend::kTargetFrameTime
                             : sdl::WindowBackend::ClampDelta((now - f.last) / 1000.0);
    f.first = false;
    f.last = now;
    // A page is never asked to close from within: the tab just goes.
    f.backend->PumpEvents();
    f.backend->RunFrame(dt);
    SDL_RenderPresent(SDL_GetRenderer(f.backend->Window()));
}

void SyncData() {
    EM_ASM({
        if (Module.playsetSyncData) Module.playsetSyncData();
    });
}

}  // namespace

void RunFrames(sdl::WindowBackend& backend) {
    TheFrames().backend = &backend;
    SetDataFolderListener(&SyncData);
    // A hidden page gets no more frames: the hiding SDL has just queued is handled now, so the play is saved
    // (and written back) before the tab may go. Added after SDL's own listeners, so theirs run first.
    EM_ASM({ Module.playsetWatchHiding(); });
    emscripten_set_main_loop_arg(&OneFrame, nullptr, 0, 0);
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void playset_page_hidden() {
    if (platform::web::TheFrames().backend) platform::web::TheFrames().backend->PumpEvents();
    platform::web::SyncData();
}
