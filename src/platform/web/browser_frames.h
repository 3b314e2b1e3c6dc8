// The browser build's frame loop: the browser calls one frame of the window backend per animation frame, and
// the data folder, kept in the browser's IndexedDB, is written back after every save and when the page hides.
#pragma once

namespace platform::sdl {
class WindowBackend;
}

namespace platform::web {

// Hands the backend's frames to the browser and returns at once; the backend must live as long as the page.
void RunFrames(sdl::WindowBackend& backend);

}  // namespace platform::web
