// The deterministic services of the headless backend: a clock that starts at a fixed UTC time and follows
// the frames, a reproducible seed sequence, sprite sizes set by hand, links that are only noted, and a
// temporary data folder that goes with the run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/services/services.h"

namespace platform::headless {

// UTC time is the start time plus the seconds the frames have run; seeds are a splitmix64 sequence, so a
// run draws the same numbers every time, yet no two seeds are alike.
class ManualClockRandom : public IClockRandom {
public:
    // Answers the seconds the frames have run so far.
    using ElapsedFn = std::function<double()>;

    ManualClockRandom(int64_t utcStart, ElapsedFn elapsed)
        : m_utcStart(utcStart), m_elapsed(std::move(elapsed)) {}

    int64_t UtcNowSeconds() const override;
    uint64_t NewSeed() override;

private:
    int64_t m_utcStart;
    ElapsedFn m_elapsed;
    uint64_t m_seed = 0x9E3779B97F4A7C15ull;
};

// Native sprite sizes known by name, as a test sets them.
class SpriteSizes : public ISpriteProvider {
public:
    void Set(const std::string& sprite, Vec2 size) { m_sizes[sprite] = size; }
    bool NativeSize(const std::string& sprite, Vec2& size) const override;

private:
    std::map<std::string, Vec2> m_sizes;
};

// Opens nothing: every link is noted and logged.
class LinkLog : public ILinkOpener {
public:
    bool OpenLink(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

// The system languages a test or a headless run names (none: the game's default language).
class FixedSystemLocale : public ISystemLocale {
public:
    explicit FixedSystemLocale(std::vector<std::string> languages = {}) : m_languages(std::move(languages)) {}
    std::vector<std::string> PreferredLanguages() const override { return m_languages; }
    void Set(std::vector<std::string> languages) { m_languages = std::move(languages); }

private:
    std::vector<std::string> m_languages;
};

// A fresh folder under the system's temporary folder, removed with everything in it when this goes; or
// nothing at all when not wanted.
class TemporaryFolder {
public:
    explicit TemporaryFolder(bool wanted);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // Empty when none was wanted or none could be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace platform::headless
