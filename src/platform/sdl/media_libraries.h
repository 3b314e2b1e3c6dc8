// Keeps SDL_image and SDL_ttf initialised while anything that decodes images or draws text lives. Each
// renderer, sound system or tool holds one; the libraries shut down when the last one goes.
#pragma once

#include <string>

namespace platform::sdl {

class MediaLibraries {
public:
    MediaLibraries();
    ~MediaLibraries();
    MediaLibraries(const MediaLibraries&) = delete;
    MediaLibraries& operator=(const MediaLibraries&) = delete;
};

// Shuts every part of SDL down at the end of the program, once every backend and renderer is gone.
void QuitSdl();

// Tells the player why the game cannot start, in a message box (it blocks until closed). Not shown when
// the environment sets PLAYSET_NO_DIALOGS (tests, scripts), or when no box can be opened.
void ShowStartError(const std::string& text);

}  // namespace platform::sdl
