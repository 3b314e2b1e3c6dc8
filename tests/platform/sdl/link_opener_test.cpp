// Links leave the game only as http or https URLs, through an argument vector; the spawn is replaced so
// that nothing really opens.
#include "platform/sdl/link_opener.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/headless/headless_services.h"
#include "platform/services/log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::sdl::NormaliseLinkUrl;
using platform::sdl::XdgLinkOpener;
namespace fs = std::filesystem;

struct Recorder {
    std::vector<std::vector<std::string>> calls;
    bool result = true;
    platform::sdl::SpawnFn Fn() {
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return result;
        };
    }
};

TEST(LinkOpener, HttpAndHttpsUrlsOpenAsOneArgument) {
    Recorder spawn;
    XdgLinkOpener opener(spawn.Fn());
    for (const char* url :
         {"https://example.org/app?id=1&x=y", "http://example.org", "HTTPS://Example.org/a;b"}) {
        EXPECT_TRUE(opener.OpenLink(url)) << url;
        ASSERT_FALSE(spawn.calls.empty());
        EXPECT_EQ(spawn.calls.back(), (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST(LinkOpener, EverythingElseIsRefusedAndLogged) {
    const char* refused[] = {
        "",
        "-https://example.org",
        "--help",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=x",
        "mailto:someone@example.org",
        "ftp://example.org",
        "https://",
        "https:///path",
        "http:/example.org",
        "https://example.org/\nrm -rf",
        "https://example.org/\x1b[2J",
        "https://example.org/a b",
        "https://example.org/\x7f",
        "example.org",
    };
    Recorder spawn;
    XdgLinkOpener opener(spawn.Fn());
    for (const char* url : refused) {
        LogCapture log;
        EXPECT_FALSE(opener.OpenLink(url)) << url;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "link refused")) << url;
    }
    LogCapture log;
    EXPECT_FALSE(opener.OpenLink(std::string("https://example.org/") +
                                 std::string(XdgLinkOpener::kMaxUrlLength, 'a')));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "link refused"));
    EXPECT_TRUE(spawn.calls.empty());
}

TEST(LinkOpener, RefusalLogShowsControlCharactersEscaped) {
    LogCapture log;
    XdgLinkOpener(Recorder{}.Fn()).OpenLink("https://x.org/\n");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "https://x.org/\\x0A"));
}

TEST(LinkOpener, AFailedStartIsReported) {
    Recorder spawn;
    spawn.result = false;
    XdgLinkOpener opener(spawn.Fn());
    LogCapture log;
    EXPECT_FALSE(opener.OpenLink("https://example.org"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "cannot start xdg-open"));
}

TEST(LinkOpener, GoodLinksAreEscapedOnlyWhereTheyMustBe) {
    struct Case {
        std::string url;
        std::string normal;
    };
    const Case cases[] = {
        {"https://example.org/%41%2f", "https://example.org/%41%2f"},
        {"https://example.org/%zz/100%", "https://example.org/%25zz/100%25"},
        {"https://example.org/a\"b`c$d'e\\f", "https://example.org/a%22b%60c%24d%27e%5Cf"},
        {"https://example.org/<x>{y}|^[z]", "https://example.org/%3Cx%3E%7By%7D%7C%5E%5Bz%5D"},
        {"https://example.org/caf\xC3\xA9?q=\xFF", "https://example.org/caf%C3%A9?q=%FF"},
        {"https://example.org:443/p;x=1?q=a;b&c=(d)*!#top",
         "https://example.org:443/p;x=1?q=a;b&c=(d)*!#top"},
        {"https://example.org/#a#b?c", "https://example.org/#a%23b?c"},
        {"https://[::1]:8080/x", "https://[::1]:8080/x"},
        {"http://[2001:db8::7]", "http://[2001:db8::7]"},
        {"http://192.0.2.1/", "http://192.0.2.1/"},
        {"https://xn--bcher-kva.example./", "https://xn--bcher-kva.example./"},
        {"HTTPS://Example.org/a;b", "HTTPS://Example.org/a;b"},
        {"https://example.org?only=query", "https://example.org?only=query"},
    };
    Recorder spawn;
    XdgLinkOpener opener(spawn.Fn());
    for (const Case& c : cases) {
        std::string why;
        const auto normal = NormaliseLinkUrl(c.url, why);
        ASSERT_TRUE(normal.has_value()) << c.url << ": " << why;
        EXPECT_EQ(*normal, c.normal) << c.url;
        // The normal form is a fixed point.
        EXPECT_EQ(NormaliseLinkUrl(*normal, why), normal) << c.url;
        ASSERT_TRUE(opener.OpenLink(c.url)) << c.url;
        EXPECT_EQ(spawn.calls.back(), (std::vector<std::string>{"xdg-open", c.normal}));
    }
}

TEST(LinkOpener, BadLinksAreRefusedWithTheirReason) {
    struct Case {
        std::string url;
        std::string reason;
    };
    const Case cases[] = {
        {"https://user:secret@example.org/", "user name or password"},
        {"https://user@example.org", "user name or password"},
        {"https://example.org\\@evil.example/", "user name or password"},
        {"https://example.org/a b", "a space at byte 21"},
        {"https://example.org/\x01", "a control character at byte 20"},
        {"https://example.org/`id`\n", "a control character at byte 24"},
        {"https://exa$(id)mple.org/", "not a DNS name"},
        {"https://example.org`id`/", "not a DNS name"},
        {"https://a;b.example/", "not a DNS name"},
        {"https://b\xC3\xBC"
         "cher.example/",
         "xn-- form"},
        {"https://-a.example/", "not a DNS name"},
        {"https://a..b/", "not a DNS name"},
        {"https://999.1.1.1/", "not a DNS name"},
        {"https://1.2.3/", "not a DNS name"},
        {"https://%65xample.org/", "not a DNS name"},
        {"https://[::1/", "closing bracket"},
        {"https://[::g]/", "not a valid IPv6 address"},
        {"https://[fe80::1%25eth0]/", "not a valid IPv6 address"},
        {"https://[::1]x/", "not a port"},
        {"https://example.org:99999/", "between 1 and 65535"},
        {"https://example.org:0/", "between 1 and 65535"},
        {"https://example.org:/", "between 1 and 65535"},
        {"https://example.org:8o/", "not a number"},
        {"https://", "no host"},
        {"https://:80/", "no host"},
        {"javascript:alert(1)", "only http and https"},
        {"file:///etc/passwd", "only http and https"},
        {"data:text/html,<script>alert(1)</script>", "only http and https"},
        {"httpx://example.org", "only http and https"},
        {"example.org", "only http and https"},
        {"http:/example.org", "followed by //"},
        {"-https://example.org", "start with a dash"},
        {"", "empty"},
        {"https://example.org/" + std::string(XdgLinkOpener::kMaxUrlLength - 19, 'a'),
         "longer than 8192 bytes"},
        {"https://example.org/" + std::string(3000, '"'), "longer than 8192 bytes once escaped"},
    };
    Recorder spawn;
    XdgLinkOpener opener(spawn.Fn());
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(NormaliseLinkUrl(c.url, why).has_value()) << c.url;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.url << ": " << why;
        LogCapture log;
        EXPECT_FALSE(opener.OpenLink(c.url)) << c.url;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "link refused (" + why + ")")) << c.url;
    }
    EXPECT_TRUE(spawn.calls.empty());
    // Just at the cap, a link is still fine.
    std::string why;
    EXPECT_TRUE(
        NormaliseLinkUrl("https://example.org/" + std::string(XdgLinkOpener::kMaxUrlLength - 20, 'a'), why));
}

namespace {

// The processes whose parent is this one, from /proc.
std::vector<pid_t> ChildrenOfThisProcess() {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // Read with plain reads: a process that ends meanwhile makes the read fail (ESRCH), and is no child.
        std::string stat;
        if (FILE* f = std::fopen((entry.path() / "stat").c_str(), "r")) {
            char buf[512];
            const size_t n = std::fread(buf, 1, sizeof buf, f);
            std::fclose(f);
            stat.assign(buf, n);
        }
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == ::getpid())
            children.push_back(std::stoi(name));
    }
    return children;
}

// A program in a temporary folder.
std::string WriteProgram(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    std::ofstream(path) << text;
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
}

bool WaitForFile(const fs::path& path) {
    // A guard against a hang, not a measurement.
    for (int i = 0; i < 1000 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(path);
}

}  // namespace

TEST(LinkOpener, TheOpenerRunsByItsPathWithTheNormalLinkAndLeavesNoChildBehind) {
    platform::headless::TemporaryFolder dir(true);
    const fs::path ran = fs::path(dir.Path()) / "ran";
    const std::string opener =
        WriteProgram(dir.Path(), "opener",
                     "#!/bin/sh\nprintf '%s\\n%s\\n' \"$$\" \"$1\" > '" + ran.string() + ".tmp' && mv '" +
                         ran.string() + ".tmp' '" + ran.string() + "'\n");
    {
        XdgLinkOpener links(XdgLinkOpener::Options{.openerPath = opener});
        LogCapture log;
        ASSERT_TRUE(links.OpenLink("https://example.org/$(id)"));
        // The child that started the opener is already collected, and the opener is not the game's child.
        EXPECT_EQ(ChildrenOfThisProcess(), std::vector<pid_t>{});
        ASSERT_TRUE(WaitForFile(ran));
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
    std::ifstream in(ran);
    pid_t pid = 0;
    std::string arg;
    in >> pid >> arg;
    EXPECT_EQ(arg, "https://example.org/%24(id)");
    errno = 0;
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(ChildrenOfThisProcess(), std::vector<pid_t>{});
}

TEST(LinkOpener, StartsEvenWhenTheGameIgnoresChildSignals) {
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, &old);
    XdgLinkOpener links(XdgLinkOpener::Options{.openerPath = "/bin/true"});
    EXPECT_TRUE(links.OpenLink("https://example.org"));
    EXPECT_TRUE(links.OpenLink("https://example.org/2"));
    ::sigaction(SIGCHLD, &old, nullptr);
    EXPECT_EQ(ChildrenOfThisProcess(), std::vector<pid_t>{});
}

TEST(LinkOpener, TheOpenerIsNeverLookedForOnThePath) {
    platform::headless::TemporaryFolder dir(true);
    const fs::path marker = fs::path(dir.Path()) / "ran";
    WriteProgram(dir.Path(), "xdg-open", "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.Path().c_str(), 1);
    LogCapture log;
    XdgLinkOpener links(XdgLinkOpener::Options{.openerPath = "xdg-open"});
    EXPECT_FALSE(links.OpenLink("https://example.org"));
    EXPECT_FALSE(links.OpenLink("https://example.org"));
    ::setenv("PATH", oldPath.c_str(), 1);
    // Looked up once, refused once; every link that cannot open says so.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.HasContaining(
        LogLevel::Error, "the opener xdg-open is not an executable file given by its absolute path"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "cannot start xdg-open for https://example.org"));
    EXPECT_FALSE(fs::exists(marker));
}

TEST(LinkOpener, AnOpenerThatCannotRunIsReported) {
    platform::headless::TemporaryFolder dir(true);
    // Executable, but neither a program nor a script.
    const std::string opener = WriteProgram(dir.Path(), "opener", "not a program\n");
    XdgLinkOpener links(XdgLinkOpener::Options{.openerPath = opener});
    LogCapture log;
    EXPECT_FALSE(links.OpenLink("https://example.org"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error,
                                  "cannot start xdg-open for https://example.org: Exec format error"));
    EXPECT_EQ(ChildrenOfThisProcess(), std::vector<pid_t>{});
}

}  // namespace
