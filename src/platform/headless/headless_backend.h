// The deterministic backend for tests, CI and headless runs: a manual clock, scripted keys, pointer
// input fed straight to its own PointerEventSystem (see ScriptedPointer), a reproducible random seed
// sequence and a data folder of the caller's choice. Installs itself as the platform's services while
// it lives.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/content_folder.h"
#include "platform/file_data_folder.h"
#include "platform/headless/headless_sound.h"
#include "platform/input/pointer_event_system.h"
#include "platform/services.h"
#include "platform/world.h"

namespace platform::headless {

class HeadlessBackend : public IKeyboard, public ISpriteProvider, public IClockRandom, public ILinkOpener {
public:
    struct Options {
        std::string contentRoot;  // empty: ContentFolder::Locate
        std::string dataRoot;     // empty: a fresh temporary folder, removed with the backend
        int screenWidth = 1280;
        int screenHeight = 720;
        int64_t utcStart = 1798761600;  // 2027-01-01T00:00:00Z
    };

    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    World& GetWorld() { return m_world; }
    ContentFolder& Content() { return *m_content; }
    FileDataFolder& Data() { return *m_data; }
    // Pointer input for this world: tests press, move and release through it (or a ScriptedPointer).
    PointerEventSystem& Pointers() { return m_pointers; }
    // Deterministic sound: a clip "plays" for its real duration in frame time.
    HeadlessSoundSystem& Sound() { return *m_sound; }

    // Advances one frame of dt seconds; keys pressed since the previous step are down during it.
    void Step(float dt);
    void StepFrames(int frames, float dt = 1.f / 60.f);
    void PressKey(Key key) { m_pending[static_cast<size_t>(key)] = true; }

    // Sprites the headless renderer knows, by name.
    void SetSpriteSize(const std::string& sprite, Vec2 size) { m_spriteSizes[sprite] = size; }
    const std::vector<std::string>& OpenedLinks() const { return m_openedLinks; }

    bool IsKeyDown(Key key) const override { return m_down[static_cast<size_t>(key)]; }
    bool NativeSize(const std::string& sprite, Vec2& size) const override;
    int64_t UtcNowSeconds() const override;
    uint64_t NewSeed() override;
    bool OpenLink(const std::string& url) override;

private:
    Options m_options;
    World m_world;
    // After the world: it goes first and holds only weak handles into it.
    PointerEventSystem m_pointers{m_world};
    std::unique_ptr<ContentFolder> m_content;
    std::unique_ptr<FileDataFolder> m_data;
    std::unique_ptr<HeadlessSoundSystem> m_sound;
    std::string m_tempRoot;
    Services m_previous;
    std::array<bool, static_cast<size_t>(Key::Count)> m_pending{};
    std::array<bool, static_cast<size_t>(Key::Count)> m_down{};
    std::map<std::string, Vec2> m_spriteSizes;
    std::vector<std::string> m_openedLinks;
    uint64_t m_seed = 0x9E3779B97F4A7C15ull;
};

}  // namespace platform::headless
