/*
 * Opens an SDL window and drives a platform host in it. Create makes the SDL objects in dependency
 * order and hands them to the constructor, which builds the drawing side and the host on top. Run
 * repeats one cycle: HandleEvent feeds pointers, keys and window state to the host, the host runs
 * a frame, and the scene's fingerprint tells whether to draw and present. Events reach that loop
 * through m_woken, m_redraw and m_hidden, which decide between resting, running and drawing.
 * PumpEvents and RunFrame give a caller with its own loop the same steps, without the present.
 */
#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/scene/draw_fingerprint.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/screen_coords.h"
#include "platform/services/log.h"
#include "platform/services/sound.h"

namespace platform::sdl {

namespace {

// Leaves `key` unset when it answers false, so callers must test the answer before reading it.
bool KeyOf(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_s:
            key = Key::S;
            return true;
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        case SDLK_AC_BACK:
            key = Key::Back;
            return true;
        default:
            return false;
    }
}

}  // namespace

// An empty variable counts as unset. With neither display named, SDL is not tried at all.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts the starts of each subsystem, so this undoes only the trial start above and
    // leaves video running for whoever else had started it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

void WindowBackend::SdlRelease::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void WindowBackend::SdlRelease::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

bool WindowBackend::VideoSession::Start() {
    m_started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    return m_started;
}

WindowBackend::VideoSession::~VideoSession() {
    // The same flags as in Start, because SDL counts each subsystem by itself. After the move in
    // Create the local session holds false and stops nothing.
    if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

// A failed step logs and returns null; the locals then go in reverse order, so the renderer and
// window are destroyed before video stops.
std::unique_ptr<WindowBackend> WindowBackend::Create(Options options) {
    // Touches are handled as touches: no mouse events made up from them, no touches made up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Linear filtering for scaled textures. SDL reads this hint as a texture is made, so it has to
    // be set before the renderer loads its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    VideoSession video;
    if (!video.Start()) {
        Log::Error(std::string("window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Sizes out of range are pulled in rather than refused: a width of 0 opens as 16.
    const int w = std::clamp(options.width, 16, 16384), h = std::clamp(options.height, 16, 16384);
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error(std::string("window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SdlRendererPtr renderer(SDL_CreateRenderer(window.get(), -1, flags));
    // The software fallback does not ask for vsync, so the constructor must not take options.vsync
    // as the outcome.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        Log::Error(std::string("window: cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // SDL's default for fills and lines overwrites the target; blending lets a colour's alpha
    // count.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    options.contentRoot = ContentFolder::Locate(options.contentRoot);
    if (options.dataRoot.empty()) options.dataRoot = FileDataFolder::DefaultRoot("playset");
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<WindowBackend>(
        new WindowBackend(std::move(options), std::move(video), std::move(window), std::move(renderer)));
}

// Members are built in the order the class declares them, whatever the order of this list. The
// host is given addresses of the renderer's sprites, the clock, links, shaper and locale, so all
// of these must stay declared before m_host.
WindowBackend::WindowBackend(Options options, VideoSession video, WindowPtr window, SdlRendererPtr renderer)
    : m_options(std::move(options)),
      m_video(std::move(video)),
      m_window(std::move(window)),
      m_sdlRenderer(std::move(renderer)),
      m_renderer(std::make_unique<Renderer>(m_sdlRenderer.get(), m_options.contentRoot)),
      m_kept(std::make_unique<KeptFrame>(*m_renderer)),
      m_host(m_options.contentRoot, m_options.dataRoot,
             Services{.sprites = &m_renderer->Sprites(),
                      .clockRandom = &m_clock,
                      .linkOpener = &m_links,
                      .textShaper = &m_shaper,
                      .sound = m_options.sound,
                      .systemLocale = &m_locale}) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_sdlRenderer.get(), &info);
    // Asked of the renderer actually made. When this is false, Run paces the frames by sleeping.
    m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("window: renderer ") + (info.name ? info.name : "?") + ", content " +
              m_options.contentRoot + ", data " + m_options.dataRoot);
    UpdateScreenSize();
}

// Out of line, where Renderer is a whole type; the members' order does the rest.
WindowBackend::~WindowBackend() = default;

// Gives the world its size in pixels and its density, the latter scaled by pixels per window
// point: 96 dpi with a 1280-point window and 2560 pixels of output gives 192. When SDL knows no
// density, the world keeps the one it had.
void WindowBackend::UpdateScreenSize() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer.get(), &pw, &ph);
    GetWorld().SetScreenSize(pw, ph);
    float ddpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(m_window.get());
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) {
        // The window's own pixels may be denser than the display's points.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window.get(), &ww, &wh);
        GetWorld().SetScreenDpi(ww > 0 ? ddpi * static_cast<float>(pw) / static_cast<float>(ww) : ddpi);
    }
}

// Scales to pixels before FromSdl, which gets the output height in pixels too: x = 100 in a
// 1280-point window with 2560 pixels becomes 200. A window size of 0 counts as a scale of 1, which
// avoids dividing by zero.
Vec2 WindowBackend::WindowToScreen(float x, float y) const {
    // Mouse positions are in window points, which a high-density display packs several pixels into.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(m_sdlRenderer.get(), &pw, &ph);
    const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.f;
    return FromSdl(x * sx, y * sy, static_cast<float>(ph));
}

Vec2 WindowBackend::FingerToScreen(float nx, float ny) const {
    // Finger positions are fractions of the window.
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer.get(), &pw, &ph);
    return FromSdl(nx * static_cast<float>(pw), ny * static_cast<float>(ph), static_cast<float>(ph));
}

// Finds the pointer id of an SDL finger, giving out a new one only when `create` is set; otherwise
// an unknown finger gives -1. Ids start at 1 because 0 is the mouse. With fingers on 1 and 2,
// lifting the first frees 1, and the next touch takes it.
int WindowBackend::FingerPointer(int64_t finger, bool create) {
    if (auto it = m_fingers.find(finger); it != m_fingers.end()) return it->second;
    if (!create) return -1;
    // The smallest free id, so ids stay small however many touches come and go.
    int id = 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers[finger] = id;
    return id;
}

// Once the fingers and the button are forgotten, later moves and releases of those presses are
// ignored: the finger lookup gives -1 and m_mouseDown is false. Only a fresh press starts a
// pointer again.
void WindowBackend::CancelPointers() {
    Pointers().CancelAll();
    m_fingers.clear();
    m_mouseDown = false;
}

// Acts only on a change, so a run of shown, restored and exposed events resumes the sound once.
void WindowBackend::SetHidden(bool hidden) {
    if (hidden == m_hidden) return;
    m_hidden = hidden;
    if (m_options.sound) m_options.sound->SetPaused(hidden);
    if (!hidden) m_redraw = true;
}

// Answers false only when the app should stop. Both PumpEvents and Rest come through here, so an
// event that ends a wait is treated like a queued one.
bool WindowBackend::HandleEvent(const SDL_Event& e) {
    // Everything but a mouse passing over the window with no button down may change what happens next.
    if (e.type != SDL_MOUSEMOTION || e.motion.state != 0) m_woken = true;
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // SDL marks mouse events made from touches with this id. They are passed over because
            // the finger events carry the same press.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                m_mouseDown = true;
                Pointers().PointerDown(kMousePointerId, WindowToScreen(static_cast<float>(e.button.x),
                                                                       static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only during a press that began here; hovering is not passed on, nor is a
            // drag that CancelPointers ended.
            if (m_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                Pointers().PointerMove(kMousePointerId, WindowToScreen(static_cast<float>(e.motion.x),
                                                                       static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
                m_mouseDown = false;
                Pointers().PointerUp(kMousePointerId, WindowToScreen(static_cast<float>(e.button.x),
                                                                     static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                Pointers().PointerDown(FingerPointer(e.tfinger.fingerId, true),
                                       FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (const int id = FingerPointer(e.tfinger.fingerId, false); id > 0)
                Pointers().PointerMove(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (const int id = FingerPointer(e.tfinger.fingerId, false); id > 0) {
                // Frees the id for the next touch; the copy in `id` still serves the release
                // below.
                m_fingers.erase(e.tfinger.fingerId);
                Pointers().PointerUp(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN: {
            Key key;
            // Auto-repeat is dropped, so a held key counts as one press.
            if (!e.key.repeat && KeyOf(e.key.keysym.sym, key)) m_host.PressKey(key);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Presses are cancelled before the listener is told, here and in the hiding
                    // and background cases, so it runs with no finger or button on record.
                    CancelPointers();
                    Report(AppEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    CancelPointers();
                    SetHidden(true);
                    Report(AppEvent::Hidden);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    CancelPointers();
                    SetHidden(true);
                    Report(AppEvent::Minimized);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                    SetHidden(false);
                    // SetHidden asks for a redraw only when the window had been hidden; a visible
                    // window that was merely uncovered needs it as well.
                    m_redraw = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    UpdateScreenSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelPointers();
            Report(AppEvent::EnteringBackground);
            break;
        case SDL_APP_TERMINATING:
            // The system ends the app right after this event: keep the play now, then stop.
            Report(AppEvent::Terminating);
            return false;
        case SDL_RENDER_DEVICE_RESET:
            // The textures are gone with the device: load them again on demand, the kept frame with them.
            m_renderer->DropTextures();
            m_kept->DropTarget();
            break;
        case SDL_RENDER_TARGETS_RESET:
            m_renderer->DropTextures();
            // The kept frame's pixels are lost, its texture stays: the next frame is drawn whole into it.
            m_kept->Forget();
            break;
        default:
            break;
    }
    return true;
}

void WindowBackend::Report(AppEvent event) {
    if (m_appEvents) m_appEvents(event);
}

// Goes on draining after a request to close, so events queued behind it are still handled before
// false is answered.
bool WindowBackend::PumpEvents() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) running = false;
    return running;
}

void WindowBackend::RunFrame(float dt) {
    m_host.Frame(dt);
    m_kept->Draw(GetWorld());
}

bool WindowBackend::SaveScreenshot(const std::string& path) {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer.get(), &pw, &ph);
    // RGBA32 means bytes in the order R, G, B, A on every machine. The read below names the same
    // format and uses the surface's own pitch, so the pixels land in place.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(m_sdlRenderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) Log::Error(std::string("window: cannot read the frame: ") + SDL_GetError());
    // Pixels that could not be read are not written, and the surface is freed either way.
    ok = ok && WritePng(shot, path, PngCompression::Fast);
    SDL_FreeSurface(shot);
    return ok;
}

// The wait is rounded up to whole milliseconds, since rounding down would make the loop spin
// through the last fraction: 0.0305 s after a frame, 69.5 ms remain and it waits 70. It handles at
// most one event; a timeout answers true.
bool WindowBackend::Rest(double sinceLastFrame) {
    const int waitMs = static_cast<int>(std::ceil((kRestTick - sinceLastFrame) * 1000.0));
    SDL_Event e;
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs) && !HandleEvent(e)) return false;
    return true;
}

int WindowBackend::Run(int maxFrames, const std::string& screenshotPath) {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto secondsSince = [freq](Uint64 then) {
        return static_cast<double>(SDL_GetPerformanceCounter() - then) / freq;
    };
    const Uint64 started = SDL_GetPerformanceCounter();
    Uint64 last = started;
    int frames = 0;
    // The fingerprint of the picture on screen, and how long the world's picture has stayed the same.
    bool drawnOnce = false;
    uint64_t onScreen = 0;
    double still = 0.0;
    bool hideDone = m_options.hideAfter < 0.f;
    m_woken = true;
    while (maxFrames <= 0 || frames < maxFrames) {
        // A finger or button held still sends no events, so it is asked for here to keep the world
        // at full pace.
        const bool pointerDown = m_mouseDown || !m_fingers.empty();
        // A hidden window rests whatever the other conditions say, even with m_options.rest off.
        const bool resting = m_hidden || (m_options.rest && !m_woken && !pointerDown && still >= kRestAfter);
        if (resting) {
            const double since = secondsSince(last);
            // Once the tick is due, the code falls through to an ordinary frame. `still` keeps its
            // count then, so unless something changed the loop rests again right after.
            if (since < kRestTick) {
                if (!Rest(since) || QuitRequested()) break;
                // An event that changes nothing keeps the rest; the loop waits out the tick.
                if (!m_woken || m_hidden) continue;
            }
        }
        if (!PumpEvents() || QuitRequested()) break;
        if (m_woken) still = 0.0;
        m_woken = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no predecessor to measure from and takes 1/60 s. Later ones are
        // capped at 0.1 s, the length of a rest tick, so timers keep nearly true time while
        // resting.
        const float dt = frames == 0 ? kTargetFrameTime : ClampDelta(static_cast<double>(now - last) / freq);
        last = now;
        m_host.Frame(dt);
        ++frames;
        if (!hideDone && secondsSince(started) >= m_options.hideAfter) {
            hideDone = true;
            // m_hidden is not set here; it follows when SDL's hidden event is handled.
            SDL_HideWindow(m_window.get());
        }
        // Without a frame limit this is never true, as `frames` is at least 1 by now.
        const bool shot = frames == maxFrames && !screenshotPath.empty();
        const uint64_t picture = DrawFingerprint(GetWorld());
        const bool changed = m_redraw || !drawnOnce || picture != onScreen || !m_options.rest;
        // Counts only unchanged time, so at 60 Hz about 30 equal frames lead to a rest. With
        // resting off, every frame counts as changed and this stays 0.
        still = changed ? 0.0 : still + dt;
        bool presented = false;
        // While hidden, onScreen and m_redraw keep their values, so the first frame after the
        // window shows is drawn. A screenshot forces a draw because it reads back what the
        // renderer holds.
        if ((changed && !m_hidden) || shot) {
            const bool first = !drawnOnce;
            m_kept->Draw(GetWorld());
            onScreen = picture;
            drawnOnce = true;
            m_redraw = false;
            // Must stay between the draw and the present, after which SDL no longer promises what
            // the back buffer holds.
            if (shot && SaveScreenshot(screenshotPath))
                Log::Info("window: screenshot written to " + screenshotPath);
            SDL_RenderPresent(m_sdlRenderer.get());
            // Start-up time is measured to this line.
            if (first) Log::Info("window: first frame presented");
            presented = true;
        }
        if (!m_vsync || !presented) {
            // Without a present that waits for the display, do not spin: sleep out the rest of a 60 Hz frame.
            const double spent = secondsSince(now);
            // The cast drops the fraction: 4 ms spent leaves 12.67, so it sleeps 12 ms.
            if (spent < kTargetFrameTime) SDL_Delay(static_cast<Uint32>((kTargetFrameTime - spent) * 1000.0));
        }
    }
    return frames;
}

// Written as a negated comparison so that NaN gives 0 as well, like zero and negative times. A
// stall of 2.5 s gives 0.1.
float WindowBackend::ClampDelta(double seconds) {
    if (!(seconds > 0.0)) return 0.f;
    return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameDelta)));
}

}  // namespace platform::sdl
