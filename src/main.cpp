// The game executable: reads the launcher options, picks the window or the headless backend, loads the
// first scene of the build list and runs the frame loop. Without a display it plays a pointer script
// headless (the content's demo unless told otherwise) and writes a screenshot of its last frame.
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/component_catalog.h"
#include "app/consent_option.h"
#include "app/save_notice.h"
#include "app/save_on_exit.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_sound.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/media_libraries.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/system_locale.h"
#include "platform/sdl/window_backend.h"
#include "platform/services/app_events.h"
#include "platform/services/file_data_folder.h"
#include "platform/services/log.h"
#include "platform/services/sound.h"
#include "platform/services/test_gate.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_frames.h"
#endif

namespace {

namespace fs = std::filesystem;
namespace Log = platform::Log;

constexpr float kHeadlessFrameTime = 1.f / 60.f;
// A headless run without --frames: six seconds, Play in the menu, the demo script in the room and the time
// for things to settle.
constexpr int kDemoFrames = 360;
// The content's own pointer script, played by a headless run without --frames or --script.
constexpr const char* kDemoScript = "scripts/demo.json";
// Where a headless run without --screenshot writes its last frame, inside the data folder.
constexpr const char* kDemoScreenshot = "screenshots/headless-demo.png";

enum class Mode { Auto, Window, Headless };

struct LaunchOptions {
    Mode mode = Mode::Auto;
    std::string content;
    std::string data;
    std::string scene;
    int frames = 0;
    std::string screenshot;
    std::string script;
    // Headless: save as a real session does (while playing, on a quit signal, at the end).
    bool save = false;
    // Headless: sleep out each frame of 1/60 s, as a window would, instead of running as fast as it can.
    bool realTime = false;
    // Print "frame N HASH" after every frame: the hash of the play state a save would write then.
    bool trace = false;
    // Start as if the privacy policy and terms had been accepted (the consent panel stays away).
    bool consentGiven = false;
    int width = 1280;
    int height = 720;
    // Window: rest when nothing changes (false: update and draw every frame).
    bool rest = true;
    // Window: unmap the window this many seconds after the start (below 0: never).
    float hideAfter = -1.f;
    // Every scene's quiet time in seconds, in place of its own (below 0: each scene's own; 0: never rest).
    float quietTime = -1.f;
};

void PrintUsage(FILE* to) {
    std::fprintf(to,
                 "usage: playset [options]\n"
                 "  --window           open a window (fails when there is no display)\n"
                 "  --headless         run without a display and write a screenshot\n"
                 "                     (default: a window when a display is there, else headless)\n"
                 "  --content DIR      the content folder (default: ./content, else the source tree's)\n"
                 "  --data DIR         the persistent data folder (default: ~/.local/share/playset)\n"
                 "  --scene NAME       the scene to start in (default: the first of the build list)\n"
                 "  --frames N         stop after N frames (headless: N frames of 1/60 s)\n"
                 "  --screenshot PATH  write the last frame as PNG\n"
                 "  --script FILE      headless: play this pointer script\n"
                 "                     (default without --frames: the content's scripts/demo.json)\n"
                 "  --save             headless: keep the play in the data folder as a real session\n"
                 "                     does (default: a temporary folder, the saved world is left alone)\n"
                 "  --pace MODE        headless: \"realtime\" (60 frames a second) or \"fast\" (default)\n"
                 "  --trace            print \"frame N HASH\" after every frame (HASH: the play state)\n"
                 "  --size WxH         window or screen size in pixels (default 1280x720)\n"
                 "  --idle MODE        window: \"rest\" (default: wait for input and draw nothing while\n"
                 "                     nothing changes) or \"busy\" (update and draw every frame)\n"
                 "  --hide-after S     window: unmap the window S seconds (0 to 3600) after the start\n"
                 "  --quiet-time S     every scene's animations rest after S quiet seconds (0 to 3600;\n"
                 "                     0: never), in place of the scene's own quiet time\n"
                 "  --consent-given    start as if the privacy policy and terms were accepted\n"
                 "  --test-gate DIGITS test hook: the parental gate asks these 1 to 8 digits instead\n"
                 "                     of a random number, so that a scripted run can pass it\n");
}

bool ParseInt(const std::string& text, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Answers the options, or none after printing why they are wrong.
std::optional<LaunchOptions> ParseOptions(int argc, char** argv) {
    LaunchOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "playset: %s needs a value\n", arg.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            std::exit(0);
        } else if (arg == "--window") {
            o.mode = Mode::Window;
        } else if (arg == "--headless") {
            o.mode = Mode::Headless;
        } else if (arg == "--content") {
            if (!value(o.content)) return std::nullopt;
        } else if (arg == "--data") {
            if (!value(o.data)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--save") {
            o.save = true;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--consent-given") {
            o.consentGiven = true;
        } else if (arg == "--test-gate") {
            if (!value(v)) return std::nullopt;
            if (std::string why; !platform::SetTestGateDigits(v, why)) {
                std::fprintf(stderr, "playset: --test-gate: %s\n", why.c_str());
                return std::nullopt;
            }
        } else if (arg == "--pace") {
            if (!value(v)) return std::nullopt;
            if (v != "realtime" && v != "fast") {
                std::fprintf(stderr, "playset: --pace wants \"realtime\" or \"fast\", not \"%s\"\n",
                             v.c_str());
                return std::nullopt;
            }
            o.realTime = v == "realtime";
        } else if (arg == "--idle") {
            if (!value(v)) return std::nullopt;
            if (v != "rest" && v != "busy") {
                std::fprintf(stderr, "playset: --idle wants \"rest\" or \"busy\", not \"%s\"\n", v.c_str());
                return std::nullopt;
            }
            o.rest = v == "rest";
        } else if (arg == "--hide-after" || arg == "--quiet-time") {
            if (!value(v)) return std::nullopt;
            int seconds = 0;
            if (!ParseInt(v, 0, 3600, seconds)) {
                std::fprintf(stderr, "playset: %s wants whole seconds from 0 to 3600, not \"%s\"\n",
                             arg.c_str(), v.c_str());
                return std::nullopt;
            }
            (arg == "--hide-after" ? o.hideAfter : o.quietTime) = static_cast<float>(seconds);
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, 1, 100'000'000, o.frames)) {
                std::fprintf(stderr, "playset: --frames wants a whole number from 1, not \"%s\"\n",
                             v.c_str());
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 8192, o.width) ||
                !ParseInt(v.substr(x + 1), 16, 8192, o.height)) {
                std::fprintf(stderr, "playset: --size wants WxH, each 16 to 8192, not \"%s\"\n", v.c_str());
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "playset: unknown option \"%s\"\n", arg.c_str());
            return std::nullopt;
        }
    }
    // Scripts play only headless for now; a run that was not told where to run goes headless to play one.
    if (!o.script.empty() && o.mode == Mode::Window) {
        std::fprintf(stderr, "playset: --script plays in headless runs only\n");
        return std::nullopt;
    }
    if (!o.script.empty()) o.mode = Mode::Headless;
    return o;
}

// Scene names come from the build file: only plain names may become file paths.
bool IsPlainSceneName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// Sets the world's build list and scene source from content/scenes and loads the first scene (or the
// named one). The reason, when there is nothing to start.
std::optional<std::string> StartScenes(platform::World& world, const std::string& content,
                                       const std::string& scene, float quietTime) {
    const std::string scenes = content + "/scenes";
    std::vector<std::string> list = platform::ReadBuildList(scenes + "/build.json");
    if (list.empty()) return "no scenes to start (see " + scenes + "/build.json)";
    world.SetBuildList(list);
    world.SetSceneSource([scenes](const std::string& name, int) {
        if (!IsPlainSceneName(name)) {
            Log::Error("scene name \"" + name + "\" is not a plain file name");
            return std::vector<std::unique_ptr<platform::SceneNode>>{};
        }
        return std::move(platform::SceneLoader().LoadFile(scenes + "/" + name + ".json").roots);
    });
    // After the scene's own setting, which its components make as it loads.
    if (quietTime >= 0.f)
        world.AddSceneLoadedListener([&world, quietTime](int) { world.Ambient().SetQuietTime(quietTime); });
    const std::string first = scene.empty() ? list.front() : scene;
    if (!world.LoadSceneNow(first)) return "scene \"" + first + "\" is not in the build list";
    return std::nullopt;
}

// A start that cannot go on: the reason on standard error and, where there is a display, in a box.
int StartFailed(const std::string& why, bool window) {
    std::fprintf(stderr, "playset: %s\n", why.c_str());
    if (window) platform::sdl::ShowStartError(why);
    return 1;
}

int RunHeadless(const LaunchOptions& o, const std::string& content, const std::string& data) {
    const int frames = o.frames > 0 ? o.frames : kDemoFrames;
    std::string script = o.script;
    if (script.empty() && o.frames == 0) script = (fs::path(content) / kDemoScript).string();
    // The default screenshot stays inside the data folder; a path given is written where it says.
    std::string shot = o.screenshot;
    if (shot.empty()) shot = (fs::path(data) / kDemoScreenshot).string();

    // These outlive the backend, whose world still uses them while it is cleared. The backend brings its own
    // silent sound, stepped with its frames.
    platform::sdl::OffscreenRenderer offscreen(o.width, o.height, content);
    platform::sdl::FribidiShaper shaper;
    // A first launch takes the system's language, headless too.
    platform::sdl::SdlSystemLocale systemLocale;
    platform::headless::HeadlessBackend::Options ho;
    ho.contentRoot = content;
    // A demo plays on a temporary folder: it leaves the child's saved world alone.
    if (o.save) ho.dataRoot = data;
    ho.screenWidth = o.width;
    ho.screenHeight = o.height;
    if (offscreen.Ok()) ho.sprites = &offscreen.Get().Sprites();
    ho.textShaper = &shaper;
    ho.systemLocale = &systemLocale;
    platform::headless::HeadlessBackend backend(ho);

    if (o.save)
        if (std::string why; !backend.Data().Lock(why)) return StartFailed(why, false);
    // Accepting the terms asks a grown-up past the gate, which a script cannot answer: the demo starts as
    // if they had been accepted, on its temporary folder only (a saving run keeps the player's own answer).
    const bool demo = o.script.empty() && o.frames == 0 && !o.save;
    if ((o.consentGiven || demo) && !Luntor::Kivo::MarkConsentGiven())
        return StartFailed("cannot write the consent into the data folder", false);
    if (const auto why = StartScenes(backend.GetWorld(), content, o.scene, o.quietTime))
        return StartFailed(*why, false);
    Luntor::Kivo::SaveNotice notice(data);
    if (o.save)
        backend.GetWorld().AddPreUpdateHook(
            [&notice, &backend](float dt) { notice.Update(backend.GetWorld(), dt); });
    if (!script.empty()) {
        std::string error;
        if (!backend.Host().PlayScriptFile(script, error)) {
            std::fprintf(stderr, "playset: %s\n", error.c_str());
            return 1;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= frames && !platform::QuitRequested(); ++frame) {
        backend.Step(kHeadlessFrameTime);
        if (o.trace) {
            std::printf("frame %d %016llx\n", frame,
                        static_cast<unsigned long long>(Luntor::Kivo::PlayStateHash(backend.GetWorld())));
            std::fflush(stdout);
        }
        if (o.realTime)
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(static_cast<int64_t>(frame) * 1'000'000 / 60));
    }
    if (o.save)
        Luntor::Kivo::SaveOpenPlayScenes(backend.GetWorld(),
                                         platform::QuitRequested() ? "on a quit signal" : "on exit");
    if (!offscreen.Ok()) return 1;
    offscreen.Draw(backend.GetWorld());
    if (o.screenshot.empty()) {
        if (!offscreen.SavePngInside(data, kDemoScreenshot)) return 1;
    } else {
        std::error_code ec;
        if (fs::path(shot).has_parent_path()) fs::create_directories(fs::path(shot).parent_path(), ec);
        if (!offscreen.SavePng(shot)) return 1;
    }
    if (script.empty())
        std::printf("playset: ran %d frames headless, screenshot written to %s\n", frames, shot.c_str());
    else
        std::printf("playset: played %s in %d frames headless, screenshot written to %s\n", script.c_str(),
                    frames, shot.c_str());
    return 0;
}

// What a windowed game holds while it plays. Sound outlives the window backend, which installs it; without an
// audio device, players stay silent but keep time. The notice comes first: the world's frames use it until
// the backend goes.
struct WindowGame {
    Luntor::Kivo::SaveNotice notice;
    platform::sdl::SdlSoundSystem sdlSound;
    platform::headless::HeadlessSoundSystem silent;
    std::unique_ptr<platform::sdl::WindowBackend> backend;

    WindowGame(const std::string& content, const std::string& data)
        : notice(data), sdlSound(content), silent(content) {}

    // Opens the window and the first scene; the reason why not, when it cannot.
    std::optional<std::string> Start(const LaunchOptions& o, const std::string& content,
                                     const std::string& data) {
        platform::sdl::WindowBackend::Options wo;
        wo.contentRoot = content;
        wo.dataRoot = data;
        wo.width = o.width;
        wo.height = o.height;
        wo.sound = sdlSound.Ok() ? static_cast<platform::ISoundSystem*>(&sdlSound) : &silent;
        wo.rest = o.rest;
        wo.hideAfter = o.hideAfter;
        backend = platform::sdl::WindowBackend::Create(wo);
        if (!backend) return "cannot open a window (use --headless where there is no display)";
        if (std::string why; !backend->Data().Lock(why)) return why;
        if (o.consentGiven && !Luntor::Kivo::MarkConsentGiven())
            return "cannot write the consent into the data folder";
        if (!sdlSound.Ok()) backend->GetWorld().AddPreUpdateHook([this](float dt) { silent.Step(dt); });
        if (auto why = StartScenes(backend->GetWorld(), content, o.scene, o.quietTime)) return why;
        platform::World& world = backend->GetWorld();
        world.AddPreUpdateHook([this, &world](float dt) { notice.Update(world, dt); });
        backend->SetAppEventListener(
            [&world](platform::AppEvent event) { Luntor::Kivo::SaveOnAppEvent(world, event); });
        return std::nullopt;
    }
};

int RunWindow(const LaunchOptions& o, const std::string& content, const std::string& data) {
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after main has returned: the game lives on until the page goes, and the
    // page's hiding saves it (the app events above).
    auto* game = new WindowGame(content, data);
    if (const auto why = game->Start(o, content, data)) return StartFailed(*why, true);
    platform::web::RunFrames(*game->backend);
    return 0;
#else
    WindowGame game(content, data);
    if (const auto why = game.Start(o, content, data)) return StartFailed(*why, true);
    platform::World& world = game.backend->GetWorld();
    const int ran = game.backend->Run(o.frames, o.screenshot);
    // Closing the window keeps the play, as do the events above on the way.
    Luntor::Kivo::SaveOpenPlayScenes(world, platform::QuitRequested() ? "on a quit signal" : "on exit");
    std::printf("playset: %d frames in a window\n", ran);
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<LaunchOptions> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage(stderr);
        return 2;
    }
    Luntor::Kivo::RegisterAllComponents();
    platform::InstallQuitSignals();

    const std::string content = platform::ContentFolder::Locate(options->content);
    // Made absolute once, so every file name built from it names the same place.
    std::error_code ec;
    std::string data =
        options->data.empty() ? platform::FileDataFolder::DefaultRoot("playset") : options->data;
    if (const fs::path absolute = fs::absolute(data, ec); !ec) data = absolute.lexically_normal().string();
    Mode mode = options->mode;
    if (mode == Mode::Auto) mode = platform::sdl::DisplayAvailable() ? Mode::Window : Mode::Headless;
    const bool keepsPlay = mode == Mode::Window || options->save;
    std::printf("playset: %s, content %s, data %s%s\n", mode == Mode::Window ? "window" : "headless",
                content.c_str(), data.c_str(),
                keepsPlay ? "" : " (not written: a demo plays on a temporary folder)");
    const int rc =
        mode == Mode::Window ? RunWindow(*options, content, data) : RunHeadless(*options, content, data);
#ifdef __EMSCRIPTEN__
    // SDL stays up for the frames the browser calls.
    if (rc == 0 && mode == Mode::Window) return 0;
#endif
    platform::sdl::QuitSdl();
    return rc;
}
