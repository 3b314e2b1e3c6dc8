#include "platform/sdl/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/log.h"

extern char** environ;

namespace platform::sdl {

namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A URL fit for a log line: control characters shown as \xNN, long ones cut.
std::string Printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > XdgLinkOpener::kMaxUrlLength || url.front() == '-') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // A host must follow the scheme.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

XdgLinkOpener::XdgLinkOpener(SpawnFn spawn) : m_spawn(std::move(spawn)) {}

bool XdgLinkOpener::OpenLink(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("link refused (only http and https links are opened): " + Printable(url));
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", url};
    const bool started = m_spawn ? m_spawn(argv) : Spawn(argv);
    if (!started) Log::Error("link: cannot start xdg-open for " + url);
    return started;
}

bool XdgLinkOpener::Spawn(const std::vector<std::string>& argv) {
    // Reap the openers that have finished since the last link; xdg-open exits once the browser runs.
    std::erase_if(m_children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    m_children.push_back(pid);
    return true;
}

}  // namespace platform::sdl
