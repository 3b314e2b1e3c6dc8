// Opens links outside the game with xdg-open, started from an argument vector (never a shell). Only http
// and https URLs without control characters are opened; anything else is refused and logged. The way a
// process is started can be replaced, so that tests open nothing.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform::sdl {

// Starts a program found on PATH with the given argument vector; false when it could not be started.
using SpawnFn = std::function<bool(const std::vector<std::string>& argv)>;

// True for an http:// or https:// URL with a host, no control characters, no spaces and a sane length.
bool IsOpenableUrl(const std::string& url);

class XdgLinkOpener : public ILinkOpener {
public:
    static constexpr size_t kMaxUrlLength = 8192;

    // By default the program really starts (posix_spawnp).
    explicit XdgLinkOpener(SpawnFn spawn = {});

    bool OpenLink(const std::string& url) override;

private:
    bool Spawn(const std::vector<std::string>& argv);

    SpawnFn m_spawn;
    std::vector<pid_t> m_children;
};

}  // namespace platform::sdl
