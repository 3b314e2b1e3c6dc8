// What the system tells the game about its own life: losing focus, being hidden or minimised, going to
// the background, being ended, or a quit signal (SIGTERM, SIGINT). At each, the game keeps the child's
// play (it may never come back). The window backend reports the window's events; the quit signals are
// caught here and read by the frame loops, which then stop at the next frame.
#pragma once

namespace platform {

enum class AppEvent { FocusLost, Hidden, Minimized, EnteringBackground, Terminating, QuitSignal };

// The end of a log line: "on focus loss", "on a quit signal", ...
const char* AppEventReason(AppEvent event);

// Catches SIGTERM and SIGINT from now on: the process no longer dies of them, QuitRequested answers true.
void InstallQuitSignals();
bool QuitRequested();
// As a quit signal would (tests, and the window's own termination).
void RequestQuit();
void ClearQuitRequest();

}  // namespace platform
