/*
 * Counts the live holders, so the first constructor starts the image and font libraries and the
 * last destructor stops them; a failed start is logged and the holder still counts.
 */
#include "platform/sdl/media_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>

#include "platform/services/log.h"

namespace platform::sdl {

namespace {
// Everything runs on the main thread, so a plain counter is enough.
int g_users = 0;
bool g_textOk = false;
}  // namespace

MediaLibraries::MediaLibraries() {
    if (g_users++ > 0) return;
    const int want = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the decoders that are ready, so PNG without JPG also warns.
    if ((IMG_Init(want) & want) != want)
        Log::Warning(std::string("sdl: image decoders missing: ") + IMG_GetError());
    g_textOk = TTF_Init() == 0;
    if (!g_textOk) Log::Error(std::string("sdl: cannot start the font library: ") + TTF_GetError());
}

MediaLibraries::~MediaLibraries() {
    if (--g_users > 0) return;
    // Only a TTF_Init that succeeded is paired with TTF_Quit.
    if (g_textOk) TTF_Quit();
    g_textOk = false;
    IMG_Quit();
}

void QuitSdl() {
    SDL_Quit();
}

void ShowStartError(const std::string& text) {
    // A variable set to empty text counts as unset: the box still shows.
    if (const char* off = std::getenv("PLAYSET_NO_DIALOGS"); off && *off) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Play-set cannot start", text.c_str(), nullptr);
}

}  // namespace platform::sdl
