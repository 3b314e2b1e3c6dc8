// Opens links outside the game with the desktop's opener (xdg-open, a shell script), found at a fixed
// absolute path and started from an argument vector: never a shell, never a search of PATH. Only http and
// https URLs that NormaliseLinkUrl accepts are opened, in its normal form; anything else is refused and
// logged. The opener runs as a grandchild in a session of its own, so the game has no child left behind to
// reap, and a browser that the opener keeps running outlives the game. Tests can replace the start.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.h"

namespace platform::sdl {

// Starts the opener with the given argument vector (argv[0] is "xdg-open"); false when it could not start.
using SpawnFn = std::function<bool(const std::vector<std::string>& argv)>;

// The longest link handed on, before and after escaping.
inline constexpr size_t kMaxLinkUrlLength = 8192;

// The link as it is handed to the opener, or none with the reason in why. Accepted: an http or https URL
// with a host that is a DNS name or an IP address (IPv6 in brackets), a port from 1 to 65535 if any, no
// user name or password, and no control character, space or leading dash, at most kMaxLinkUrlLength bytes.
// Bytes outside the URL syntax, and the shell's quoting characters $ and ', are percent-encoded in the path,
// query and fragment; an existing %XX stays, a lone % becomes %25. Scheme and host keep their case.
// A pure function of its text, for the fuzz target.
std::optional<std::string> NormaliseLinkUrl(std::string_view url, std::string& why);

class XdgLinkOpener : public ILinkOpener {
public:
    static constexpr size_t kMaxUrlLength = kMaxLinkUrlLength;
    // Where the opener is looked for, in this order, when no path is given.
    static constexpr std::array<const char*, 2> kOpenerPaths = {"/usr/bin/xdg-open",
                                                                "/usr/local/bin/xdg-open"};

    struct Options {
        // The opener program as an absolute path; empty: the first executable file of kOpenerPaths.
        std::string openerPath = {};
        // Replaces starting the opener; none: the program really starts.
        SpawnFn spawn = {};
    };

    explicit XdgLinkOpener(SpawnFn spawn = {});
    explicit XdgLinkOpener(Options options);

    bool OpenLink(const std::string& url) override;

private:
    // The opener's path, looked up once on the first link; empty (logged) when there is none.
    const std::string& OpenerPath();
    bool Spawn(const std::string& path, const std::vector<std::string>& argv, std::string& why) const;

    Options m_options;
    std::optional<std::string> m_openerPath;
};

}  // namespace platform::sdl
