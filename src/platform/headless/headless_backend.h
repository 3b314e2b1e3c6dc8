// The deterministic backend for tests, CI and headless runs: a platform host with a manual clock, a
// reproducible random seed sequence, scripted keys, pointer input fed straight to the host's
// PointerEventSystem (see ScriptedPointer), sprite sizes set by hand, links that are only noted, silent
// sound that keeps its clips' timing, and a data folder of the caller's choice. Its services are installed
// while it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_services.h"
#include "platform/headless/headless_sound.h"
#include "platform/input/platform_host.h"

namespace platform::headless {

class HeadlessBackend {
public:
    struct Options {
        std::string contentRoot;  // empty: ContentFolder::Locate
        std::string dataRoot;     // empty: a fresh temporary folder, removed with the backend
        int screenWidth = 1280;
        int screenHeight = 720;
        int64_t utcStart = 1798761600;  // 2027-01-01T00:00:00Z
        // Services a headless run may bring from elsewhere (an offscreen renderer's sprites, a real text
        // shaper); they must outlive the backend. None: the sizes of SetSpriteSize, and no shaping.
        ISpriteProvider* sprites = nullptr;
        ITextShaper* textShaper = nullptr;
        // The system's languages, most preferred first; ignored when systemLocale is given.
        std::vector<std::string> systemLanguages;
        // A real system locale a headless run may bring; it must outlive the backend.
        ISystemLocale* systemLocale = nullptr;
    };

    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    PlatformHost& Host() { return m_host; }
    World& GetWorld() { return m_host.GetWorld(); }
    ContentFolder& Content() { return m_host.Content(); }
    FileDataFolder& Data() { return m_host.Data(); }
    // Pointer input for this world: tests press, move and release through it (or a ScriptedPointer).
    PointerEventSystem& Pointers() { return m_host.Pointers(); }
    // Deterministic sound: a clip "plays" for its real duration in frame time.
    HeadlessSoundSystem& Sound() { return m_sound; }

    // Advances one frame of dt seconds; keys pressed since the previous step are down during it.
    void Step(float dt);
    void StepFrames(int frames, float dt = 1.f / 60.f);
    void PressKey(Key key) { m_host.PressKey(key); }

    // Sprites the headless renderer knows, by name.
    void SetSpriteSize(const std::string& sprite, Vec2 size) { m_sprites.Set(sprite, size); }
    const std::vector<std::string>& OpenedLinks() const { return m_links.Opened(); }

private:
    static Options Resolved(Options options);

    Options m_options;
    // Before the host: the folder is removed only after the host's data folder is gone.
    TemporaryFolder m_tempData;
    SpriteSizes m_sprites;
    LinkLog m_links;
    FixedSystemLocale m_locale;
    ManualClockRandom m_clock;
    HeadlessSoundSystem m_sound;
    // Last: it goes first, clearing the scene while the services above are still installed.
    PlatformHost m_host;
};

}  // namespace platform::headless
