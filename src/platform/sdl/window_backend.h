// The windowed backend: a platform host in an SDL window, with its renderer, the event pump that turns
// mouse and touch input into pointers (each finger its own id), keys into the host's key latch and resizes
// into a re-scaled canvas, and the frame pacing. It brings the services that are SDL's (sprites of its
// renderer, the system clock and fresh seeds, xdg-open links, FriBidi shaping) and the sound given in its
// options; all are installed while it lives and restored when it goes. SDL's own headers stay out of this
// one, so the launcher that includes it does not see SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/input/platform_host.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/system_locale.h"
#include "platform/services/app_events.h"
#include "platform/services/clock_random.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {
class ISoundSystem;
}

namespace platform::sdl {

class KeptFrame;
class Renderer;

// A display is there when the environment names one and SDL can open its video on it.
bool DisplayAvailable();

class WindowBackend {
public:
    // Longest frame the world is told of: after a stall (a debugger, a dragged window) time jumps at most
    // this far, so nothing tunnels through a wall or skips its animation.
    static constexpr float kMaxFrameDelta = 0.1f;
    static constexpr float kTargetFrameTime = 1.f / 60.f;
    // The mouse is one pointer of its own; fingers count from 1.
    static constexpr int kMousePointerId = 0;
    // A picture that has not changed for this long, with no finger or button down, lets the loop rest:
    // it waits for input and runs the world only every kRestTick seconds (timers, delays, fades and the
    // debounced save go on at that pace), drawing only when the picture changes. A hidden or minimised
    // window rests the same way and draws nothing.
    static constexpr float kRestAfter = 0.5f;
    static constexpr float kRestTick = 0.1f;

    struct Options {
        std::string contentRoot;  // empty: ContentFolder::Locate
        std::string dataRoot;     // empty: FileDataFolder::DefaultRoot("playset")
        int width = 1280;
        int height = 720;
        std::string title = "Play-set";
        bool vsync = true;
        // Installed with the other services; must outlive the backend. None: no sound system.
        ISoundSystem* sound = nullptr;
        // False: update and draw every frame even when nothing changes (the loop never rests).
        bool rest = true;
        // At or above 0: the window unmaps itself this many seconds after Run starts (a hook for measuring
        // a hidden window where no window manager can minimise it).
        float hideAfter = -1.f;
    };

    // Starts SDL video and opens the window; none (logged) when there is no display to open it on.
    static std::unique_ptr<WindowBackend> Create(Options options);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    PlatformHost& Host() { return m_host; }
    World& GetWorld() { return m_host.GetWorld(); }
    PointerEventSystem& Pointers() { return m_host.Pointers(); }
    ContentFolder& Content() { return m_host.Content(); }
    FileDataFolder& Data() { return m_host.Data(); }
    Renderer& GetRenderer() { return *m_renderer; }
    KeptFrame& GetKeptFrame() { return *m_kept; }
    SDL_Window* Window() const { return m_window.get(); }

    // Drains SDL's event queue; false once the window has been asked to close.
    bool PumpEvents();
    // One event: pointers go straight to the pointer event system, before the next frame runs.
    bool HandleEvent(const SDL_Event& event);
    // Hidden or minimised: nothing is drawn and every sound is paused until the window shows again.
    bool IsHidden() const { return m_hidden; }
    // One frame of dt seconds: the world's frame, then drawing what changed into the kept frame and copying
    // it whole to the window (the caller presents).
    void RunFrame(float dt);
    // Runs frames until the window closes or maxFrames have run (0: no limit) and answers how many ran.
    // With a screenshot path, the last frame of a limited run is also written there as PNG.
    int Run(int maxFrames, const std::string& screenshotPath = {});
    // Writes what the renderer holds now (after drawing, before presenting) as PNG.
    bool SaveScreenshot(const std::string& path);

    static float ClampDelta(double seconds);

    // Told of the window's focus loss, hiding and minimising and of the system's background and end
    // events, as they are handled (before the next frame).
    void SetAppEventListener(std::function<void(AppEvent)> listener) { m_appEvents = std::move(listener); }

private:
    // Owners of what SDL made; each hands it back to SDL when it goes.
    struct SdlRelease {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
    };
    using WindowPtr = std::unique_ptr<SDL_Window, SdlRelease>;
    using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRelease>;
    // SDL's video, events and timer started for this backend, stopped when it goes.
    class VideoSession {
    public:
        VideoSession() = default;
        VideoSession(VideoSession&& other) noexcept : m_started(other.m_started) { other.m_started = false; }
        VideoSession& operator=(VideoSession&&) = delete;
        ~VideoSession();
        bool Start();

    private:
        bool m_started = false;
    };

    WindowBackend(Options options, VideoSession video, WindowPtr window, SdlRendererPtr renderer);
    void UpdateScreenSize();
    Vec2 WindowToScreen(float x, float y) const;
    Vec2 FingerToScreen(float nx, float ny) const;
    int FingerPointer(int64_t finger, bool create);
    void CancelPointers();
    void Report(AppEvent event);
    void SetHidden(bool hidden);
    // Waits for an event or until the next rest tick is due; false when the window was asked to close.
    bool Rest(double sinceLastFrame);

    Options m_options;
    // The SDL objects first, so they go last: video outlives the window, the window its renderer.
    VideoSession m_video;
    WindowPtr m_window;
    SdlRendererPtr m_sdlRenderer;
    // After the SDL renderer: its textures and fonts go before the renderer they were made with.
    std::unique_ptr<Renderer> m_renderer;
    // After the renderer it draws with, so it goes first, and its target with it.
    std::unique_ptr<KeptFrame> m_kept;
    FribidiShaper m_shaper;
    SdlSystemLocale m_locale;
    XdgLinkOpener m_links;
    SystemClockRandom m_clock;
    // Last of the owners: it goes first, clearing the scene while the services above are still installed.
    PlatformHost m_host;
    std::map<int64_t, int> m_fingers;
    bool m_mouseDown = false;
    bool m_vsync = false;
    bool m_hidden = false;
    // Input, a shown or resized window, or an uncovered one: the next frame runs at once and is drawn.
    bool m_woken = false;
    // The window's content was lost (shown again, uncovered): the next frame is drawn whatever it shows.
    bool m_redraw = true;
    std::function<void(AppEvent)> m_appEvents;
};

}  // namespace platform::sdl
