// Links leave the game only as http or https URLs, through an argument vector; the spawn is replaced so
// that nothing really opens.
#include "platform/sdl/link_opener.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::sdl::XdgLinkOpener;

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

}  // namespace
