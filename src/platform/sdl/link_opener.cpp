#include "platform/sdl/link_opener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/services/log.h"

extern char** environ;

namespace platform::sdl {

namespace {

// A URL fit for a log line: control characters shown as \xNN, long ones cut.
std::string Printable(std::string_view url) {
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

bool IsAlpha(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const char lower = (x >= 'A' && x <= 'Z') ? static_cast<char>(x - 'A' + 'a') : static_cast<char>(x);
        if (lower != b[i]) return false;
    }
    return true;
}

// Bytes that stand as they are in a path, query or fragment: the unreserved characters, the delimiters a
// path and a query use, and the sub-delimiters except $ and '. Those two mean the same to a web server in
// their percent form, and the opener is a shell script where they expand and quote.
struct KeptBytes {
    bool kept[256] = {};
    constexpr KeptBytes() {
        for (int c = 0; c < 256; ++c)
            kept[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        for (const char* p = "-._~!&()*+,;=:@/?"; *p; ++p) kept[static_cast<unsigned char>(*p)] = true;
    }
};
constexpr KeptBytes kKeptBytes;

// One label of a DNS name: letters, digits and inner dashes, 1 to 63 bytes.
bool IsDnsLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (unsigned char c : label)
        if (!IsAlpha(c) && !IsDigit(c) && c != '-') return false;
    return true;
}

// A DNS name (a trailing dot allowed) or a dotted IPv4 address. A name whose last label is all digits
// must be a whole IPv4 address: browsers read "1.2.3" and "0x7f.1" as addresses of their own making.
bool IsHostName(std::string_view host) {
    std::string_view name = host;
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.empty() || name.size() > 253) return false;
    std::string_view last;
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        last = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!IsDnsLabel(last)) return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    bool numeric = true;
    for (unsigned char c : last) numeric = numeric && IsDigit(c);
    if (!numeric) return true;
    in_addr address{};
    return ::inet_pton(AF_INET, std::string(name).c_str(), &address) == 1;
}

bool IsIpv6Literal(std::string_view inner) {
    if (inner.empty() || inner.size() > 45) return false;
    in6_addr address{};
    return ::inet_pton(AF_INET6, std::string(inner).c_str(), &address) == 1;
}

// Checks the authority (host and port); the reason in why when it is not one this opener accepts.
bool CheckAuthority(std::string_view authority, std::string& why) {
    if (authority.find('@') != std::string_view::npos) {
        why = "a link may not carry a user name or password";
        return false;
    }
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) {
            why = "an IPv6 address without its closing bracket";
            return false;
        }
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            why = "text after the IPv6 address that is not a port";
            return false;
        }
        if (!IsIpv6Literal(host.substr(1, close - 1))) {
            why = "the host is not a valid IPv6 address";
            return false;
        }
        hasPort = !rest.empty();
        if (hasPort) port = rest.substr(1);
    } else {
        const size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            hasPort = true;
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
        }
        if (host.empty()) {
            why = "the link has no host";
            return false;
        }
        if (!IsHostName(host)) {
            why = "the host is not a DNS name or an IP address (an international name goes in its xn-- form)";
            return false;
        }
    }
    if (hasPort) {
        unsigned value = 0;
        for (unsigned char c : port) {
            if (!IsDigit(c)) {
                why = "the port is not a number";
                return false;
            }
            value = value * 10 + (c - '0');
            if (value > 65535) break;
        }
        if (port.empty() || value == 0 || value > 65535) {
            why = "the port is not between 1 and 65535";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> NormaliseLinkUrl(std::string_view url, std::string& why) {
    if (url.empty()) {
        why = "the link is empty";
        return std::nullopt;
    }
    if (url.size() > kMaxLinkUrlLength) {
        why = "the link is longer than " + std::to_string(kMaxLinkUrlLength) + " bytes";
        return std::nullopt;
    }
    // The opener would take it for an option.
    if (url.front() == '-') {
        why = "a link may not start with a dash";
        return std::nullopt;
    }
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // A space means the text around the link came with it; a control character is never part of one.
        if (c < 0x20 || c == 0x7F || c == ' ') {
            why = std::string(c == ' ' ? "a space" : "a control character") + " at byte " + std::to_string(i);
            return std::nullopt;
        }
    }

    size_t schemeEnd = 0;
    while (schemeEnd < url.size() &&
           (IsAlpha(url[schemeEnd]) || IsDigit(url[schemeEnd]) || url[schemeEnd] == '+' ||
            url[schemeEnd] == '-' || url[schemeEnd] == '.'))
        ++schemeEnd;
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (schemeEnd >= url.size() || url[schemeEnd] != ':' ||
        !(EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https"))) {
        why = "only http and https links are opened";
        return std::nullopt;
    }
    if (url.substr(schemeEnd, 3) != "://") {
        why = "the scheme must be followed by //";
        return std::nullopt;
    }
    const size_t authorityStart = schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string_view::npos) authorityEnd = url.size();
    if (!CheckAuthority(url.substr(authorityStart, authorityEnd - authorityStart), why)) return std::nullopt;

    std::string out(url.substr(0, authorityEnd));
    out.reserve(url.size() + 16);
    bool inFragment = false;
    for (size_t i = authorityEnd; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])) {
            out.append(url.substr(i, 3));
            i += 2;
            continue;
        }
        // The first # starts the fragment; a later one is not URL syntax.
        if (c == '#' && !inFragment) {
            inFragment = true;
            out += '#';
            continue;
        }
        if (kKeptBytes.kept[c]) {
            out += static_cast<char>(c);
            continue;
        }
        static constexpr char kHexDigits[] = "0123456789ABCDEF";
        out += '%';
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 0xF];
    }
    if (out.size() > kMaxLinkUrlLength) {
        why = "the link is longer than " + std::to_string(kMaxLinkUrlLength) + " bytes once escaped";
        return std::nullopt;
    }
    return out;
}

XdgLinkOpener::XdgLinkOpener(SpawnFn spawn) : XdgLinkOpener(Options{.spawn = std::move(spawn)}) {}

XdgLinkOpener::XdgLinkOpener(Options options) : m_options(std::move(options)) {}

const std::string& XdgLinkOpener::OpenerPath() {
    if (m_openerPath) return *m_openerPath;
    auto executable = [](const std::string& path) {
        struct stat st {};
        return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &st) == 0 &&
               S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    m_openerPath.emplace();
    if (!m_options.openerPath.empty()) {
        if (executable(m_options.openerPath))
            *m_openerPath = m_options.openerPath;
        else
            Log::Error("link: the opener " + m_options.openerPath +
                       " is not an executable file given by its absolute path; links will not open");
        return *m_openerPath;
    }
    for (const char* candidate : kOpenerPaths) {
        if (executable(candidate)) {
            *m_openerPath = candidate;
            return *m_openerPath;
        }
    }
    std::string looked;
    for (const char* candidate : kOpenerPaths) looked += std::string(looked.empty() ? "" : ", ") + candidate;
    Log::Error("link: no opener found (looked for " + looked + "); install xdg-utils to open links");
    return *m_openerPath;
}

bool XdgLinkOpener::OpenLink(const std::string& url) {
    std::string why;
    const std::optional<std::string> link = NormaliseLinkUrl(url, why);
    if (!link) {
        Log::Error("link refused (" + why + "): " + Printable(url));
        return false;
    }
    const std::vector<std::string> argv = {"xdg-open", *link};
#ifdef __EMSCRIPTEN__
    // In a browser the link opens in a new tab, which gets no hold on the game's page.
    if (!m_options.spawn) {
        // With noopener the browser hands back no window even when the tab opens: there is nothing to check.
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, link->c_str());
        return true;
    }
#endif
    if (m_options.spawn) {
        if (m_options.spawn(argv)) return true;
        Log::Error("link: cannot start xdg-open for " + *link);
        return false;
    }
    const std::string& path = OpenerPath();
    if (path.empty()) why = "there is no opener";
    if (!path.empty() && Spawn(path, argv, why)) return true;
    Log::Error("link: cannot start xdg-open for " + *link + ": " + why);
    return false;
}

// The opener runs as a grandchild: the child forks it and exits at once, and the game waits only for that
// child. So a finished opener never lingers as the game's zombie, whenever it ends and whatever the game
// does with SIGCHLD, and there is no list of children to reap later. A pipe closed on exec carries back
// an errno when the opener cannot start.
bool XdgLinkOpener::Spawn(const std::string& path, const std::vector<std::string>& argv,
                          std::string& why) const {
    // Everything the children need is made before the fork: after it they may only make
    // async-signal-safe calls, since the game's other threads (and their locks) are not copied.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const char* program = path.c_str();
    char** env = environ;

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        why = std::strerror(errno);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
#if defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 34)
#define PLAYSET_HAS_PLAIN_FORK 1
#endif
#endif
#ifdef PLAYSET_HAS_PLAIN_FORK
        // Without fork's handlers, which are not safe to run here.
        const pid_t opener = ::_Fork();
#else
        const pid_t opener = ::fork();
#endif
        if (opener != 0) {
            if (opener < 0) {
                const int err = errno;
                (void)!::write(report[1], &err, sizeof err);
            }
            ::_exit(opener < 0 ? 1 : 0);
        }
        // A session of its own: the terminal's signals for the game do not reach the browser.
        ::setsid();
        // Signals the game blocks or ignores would stay so in the opener and its browser.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        for (int s = 1; s < NSIG; ++s) ::sigaction(s, &dfl, nullptr);
#ifdef CLOSE_RANGE_CLOEXEC
        // The game's open files and sockets stay with the game.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
        ::execve(program, args.data(), env);
        const int err = errno;
        (void)!::write(report[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(report[1]);
    // ECHILD: the child was reaped elsewhere (SIGCHLD ignored, or a handler waiting for any child).
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err)) {
        why = std::strerror(err);
        return false;
    }
    return true;
}

}  // namespace platform::sdl
