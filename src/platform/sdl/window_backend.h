// The windowed backend: an SDL window and renderer, the event pump that turns mouse and touch input into
// pointers (each finger its own id), keys into the key-down test and resizes into a re-scaled canvas, and
// the frame loop. Owns the World, its pointer event system, the content and data folders and the platform
// services it installs. Sound is installed by whoever runs it, after the backend is made; when the backend
// goes, every service is restored to what it was before it came, sound included.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/content_folder.h"
#include "platform/file_data_folder.h"
#include "platform/input/pointer_event_system.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/renderer.h"
#include "platform/services.h"
#include "platform/world.h"

namespace platform::sdl {

class WindowBackend : public IKeyboard, public IClockRandom {
public:
    // Longest frame the world is told of: after a stall (a debugger, a dragged window) time jumps at most
    // this far, so nothing tunnels through a wall or skips its animation.
    static constexpr float kMaxFrameDelta = 0.1f;
    static constexpr float kTargetFrameTime = 1.f / 60.f;
    // The mouse is one pointer of its own; fingers count from 1.
    static constexpr int kMousePointerId = 0;

    struct Options {
        std::string contentRoot;  // empty: ContentFolder::Locate
        std::string dataRoot;     // empty: FileDataFolder::DefaultRoot("playset")
        int width = 1280;
        int height = 720;
        std::string title = "Play-set";
        bool vsync = true;
    };

    // Starts SDL video and opens the window; none (logged) when there is no display to open it on.
    static std::unique_ptr<WindowBackend> Create(Options options);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    World& GetWorld() { return m_world; }
    PointerEventSystem& Pointers() { return m_pointers; }
    Renderer& GetRenderer() { return *m_renderer; }
    ContentFolder& Content() { return m_content; }
    FileDataFolder& Data() { return m_data; }
    SDL_Window* Window() const { return m_window; }

    // Drains SDL's event queue; false once the window has been asked to close.
    bool PumpEvents();
    // One event: pointers go straight to the pointer event system, before the next frame runs.
    bool HandleEvent(const SDL_Event& event);
    // One frame of dt seconds: the world's frame, then drawing and presenting.
    void RunFrame(float dt);
    // Runs frames until the window closes or maxFrames have run (0: no limit) and answers how many ran.
    // With a screenshot path, the last frame of a limited run is also written there as PNG.
    int Run(int maxFrames, const std::string& screenshotPath = {});
    // Writes what the renderer holds now (after drawing, before presenting) as PNG.
    bool SaveScreenshot(const std::string& path);

    static float ClampDelta(double seconds);

    bool IsKeyDown(Key key) const override { return m_down[static_cast<size_t>(key)]; }
    int64_t UtcNowSeconds() const override;
    uint64_t NewSeed() override;

private:
    WindowBackend(Options options, SDL_Window* window, SDL_Renderer* renderer);
    void UpdateScreenSize();
    Vec2 WindowToScreen(float x, float y) const;
    Vec2 FingerToScreen(float nx, float ny) const;
    int FingerPointer(SDL_FingerID finger, bool create);
    void CancelPointers();

    Options m_options;
    SDL_Window* m_window;
    SDL_Renderer* m_sdlRenderer;
    std::unique_ptr<Renderer> m_renderer;
    ContentFolder m_content;
    FileDataFolder m_data;
    World m_world;
    // After the world: it goes first and holds only weak handles into it.
    PointerEventSystem m_pointers{m_world};
    FribidiShaper m_shaper;
    XdgLinkOpener m_links;
    Services m_previous;
    std::array<bool, static_cast<size_t>(Key::Count)> m_pending{};
    std::array<bool, static_cast<size_t>(Key::Count)> m_down{};
    std::map<SDL_FingerID, int> m_fingers;
    bool m_mouseDown = false;
    bool m_vsync = false;
    uint64_t m_seedCounter = 0;
};

}  // namespace platform::sdl
