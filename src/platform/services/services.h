// The platform's services behind small interfaces. A backend (SDL or headless) installs its
// implementations at start, through a ServiceScope; code above the platform reaches them through
// Services::Get(). The services are not owned here: the backend that installed them keeps them alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {

// Back is the system's back key (phones, some remote controls and keyboards).
enum class Key { S, Escape, Space, Enter, Left, Right, Up, Down, Back, Count };

// Key-down test: true in the frame in which the key went down.
class IKeyboard {
public:
    virtual ~IKeyboard() = default;
    virtual bool IsKeyDown(Key key) const = 0;
};

// Knows the sprites by name, for native sizes.
class ISpriteProvider {
public:
    virtual ~ISpriteProvider() = default;
    virtual bool NativeSize(const std::string& sprite, Vec2& size) const = 0;
};

// Read-only text resources of the game's content, addressed by a relative path ("locale/en.json").
class ITextResources {
public:
    virtual ~ITextResources() = default;
    virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
};

// The persistent data folder: small files addressed by a plain relative path.
class IDataFolder {
public:
    virtual ~IDataFolder() = default;
    virtual std::string Root() const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    virtual std::optional<std::string> ReadText(const std::string& path) const = 0;
    // Reads at most maxBytes. None when the file is missing, is not a plain file, cannot be read or holds
    // more than maxBytes; why then says which, for the caller's log line.
    virtual std::optional<std::string> ReadTextUpTo(const std::string& path, size_t maxBytes,
                                                    std::string& why) const {
        std::optional<std::string> text = ReadText(path);
        if (text && text->size() > maxBytes) {
            why = "it is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
        return text;
    }
    // Replaces the file as a whole (atomically); false, logged, and the old file kept on failure.
    virtual bool WriteText(const std::string& path, const std::string& text) = 0;
    virtual bool Delete(const std::string& path) = 0;
    virtual bool CreateFolder(const std::string& path) = 0;
    // Moves a file to a new name in the same folder; false when it could not.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
};

// Current UTC time and random numbers.
class IClockRandom {
public:
    virtual ~IClockRandom() = default;
    // Seconds since 1970-01-01 UTC.
    virtual int64_t UtcNowSeconds() const = 0;
    // A fresh 64-bit seed (the headless backend answers a reproducible sequence).
    virtual uint64_t NewSeed() = 0;
};

// Opens a link outside the game (browser or store).
class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;
    virtual bool OpenLink(const std::string& url) = 0;
};

// Turns logical-order Arabic text into its joined presentation forms, laid out in display order (left to
// right), ready to be drawn as it stands. Text without right-to-left letters comes back unchanged.
class ITextShaper {
public:
    virtual ~ITextShaper() = default;
    virtual std::string Shape(const std::string& logicalUtf8) const = 0;
};

// The languages the person using the device prefers, most preferred first, as lower-case ISO 639
// codes without region ("en", "ja", "zh", "ar"). Empty when the system says none.
class ISystemLocale {
public:
    virtual ~ISystemLocale() = default;
    virtual std::vector<std::string> PreferredLanguages() const = 0;
};

// The platform's online services (accounts, achievements, cloud play). Start returns at once; the start
// completes in the background and nobody waits for it. False, with the reason in `error`, when it cannot
// even begin.
class IOnlineServices {
public:
    virtual ~IOnlineServices() = default;
    virtual bool Start(const std::string& environment, std::string& error) = 0;
};

class ISoundSystem;   // platform/services/sound.h
class IWebRequests;   // platform/services/web_requests.h
class IImageService;  // platform/services/image_service.h

struct Services {
    IKeyboard* keyboard = nullptr;
    ISpriteProvider* sprites = nullptr;
    ITextResources* textResources = nullptr;
    IDataFolder* dataFolder = nullptr;
    IClockRandom* clockRandom = nullptr;
    ILinkOpener* linkOpener = nullptr;
    ITextShaper* textShaper = nullptr;
    ISoundSystem* sound = nullptr;
    ISystemLocale* systemLocale = nullptr;
    IOnlineServices* onlineServices = nullptr;
    IWebRequests* web = nullptr;
    IImageService* images = nullptr;

    static Services& Get();
};

// Installs a set of services for as long as it lives: saves what was installed before, puts the new set in,
// and puts the old set back when it goes. Scopes nest; each restores exactly what it found.
class ServiceScope {
public:
    explicit ServiceScope(const Services& installed);
    ~ServiceScope();
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

private:
    Services m_previous;
};

}  // namespace platform
