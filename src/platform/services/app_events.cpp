/*
 * Turns quit signals into a flag for frame loops to poll, and words app events for the log. The
 * handler and RequestQuit set g_quit; it stays set until ClearQuitRequest.
 */
#include "platform/services/app_events.h"

#include <csignal>

namespace platform {

namespace {
// This type can be written by a signal handler without being seen half changed.
volatile std::sig_atomic_t g_quit = 0;

extern "C" void OnQuitSignal(int) {
    // Only sets the flag: logging or allocating is not allowed in a handler.
    g_quit = 1;
}
}  // namespace

const char* AppEventReason(AppEvent event) {
    switch (event) {
        case AppEvent::FocusLost:
            return "on focus loss";
        case AppEvent::Hidden:
            return "on hiding";
        case AppEvent::Minimized:
            return "on minimising";
        case AppEvent::EnteringBackground:
            return "on entering the background";
        case AppEvent::Terminating:
            return "on termination";
        case AppEvent::QuitSignal:
            return "on a quit signal";
    }
    return "on an event";
}

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitRequested() {
    return g_quit != 0;
}

void RequestQuit() {
    g_quit = 1;
}

void ClearQuitRequest() {
    g_quit = 0;
}

}  // namespace platform
