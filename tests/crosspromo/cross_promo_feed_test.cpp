// The cross-promotion feed and its cache against a real HTTP server on the loopback address: first
// download, unchanged and changed feeds, failing requests and images, the interval, file names from
// addresses, and frames that go on while a request is held open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "crosspromo/cross_promo_manager.h"
#include "crosspromo/cross_promo_scene.h"
#include "crosspromo/feed/cross_promo_persister.h"
#include "crosspromo/feed/cross_promo_utils.h"
#include "crosspromo/feed_server.h"
#include "mirovan/core/engine.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/services/curl_web_requests.h"
#include "platform/services/image_check.h"
#include "platform/services/log.h"
#include "support/game_components.h"
#include "support/test_scene.h"

namespace fs = std::filesystem;
using CrossPromo::CrossPromoManager;
using CrossPromo::CrossPromoPersister;
using CrossPromo::CrossPromoUtils;
using crosspromo_test::FeedServer;
using crosspromo_test::IconPng;
using crosspromo_test::SceneSettings;
using platform::LogLevel;

namespace {

// Runs the cross promotion manager inside a headless game against a local HTTP server and checks
// what it fetches, keeps and shows. A test sets icons and a feed on the server, launches the game,
// steps frames until the download is over, and then compares log lines, request counts, files and
// sprites. The data folder lives as long as the test, so a second launch finds the feed and
// pictures the first one stored. Scene changes set off further downloads, subject to the interval
// in the scene settings. Two tests at the end of the file check the name helpers and need no game.
class CrossPromoFeedTest : public ::testing::Test {
protected:
    // The process id and the test's name make the folder its own, so tests running side by side do
    // not share a cache. It is emptied first because an earlier run with the same id may have left
    // files there.
    void SetUp() override {
        testing_support::RegisterGameComponents();
        m_data =
            fs::temp_directory_path() / ("playset-crosspromo-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        m_server.SetIcon("a.png", IconPng(220, 60, 60));
        m_server.SetIcon("b.png", IconPng(60, 180, 60));
        m_server.SetIcon("c.png", IconPng(60, 60, 220));
        m_server.SetIcon("p.png", IconPng(230, 200, 40));
        m_server.SetIcon("pony.png", IconPng(200, 100, 200));
        m_server.SetIcon("alpha.png", IconPng(100, 200, 200));
        // Served like the other icons, but its bytes are plain text, so it arrives and then has to
        // fail the image check.
        m_server.SetIcon("text.png", "hello, this is no picture");
        // A PNG header that declares 20000 x 20000 and nothing after it.
        std::string huge = IconPng(1, 1, 1, 8);
        // A PNG has an 8 byte signature, then 4 bytes of length and 4 of chunk type, so the width
        // starts at byte 16 and the height at byte 20, both big-endian. 20000 is 0x4E20, which
        // makes the four bytes 00 00 4E 20.
        for (int at : {16, 20}) {
            huge[at] = 0;
            huge[at + 1] = 0;
            huge[at + 2] = static_cast<char>(20000 >> 8);
            huge[at + 3] = static_cast<char>(20000 & 0xFF);
        }
        m_server.SetIcon("huge.png", huge);
    }
    // The scene goes before the folder, so the game is no longer running on files that are being
    // deleted.
    void TearDown() override {
        m_scene.reset();
        fs::remove_all(m_data);
    }

    // One feed entry, put together as text. Nothing is escaped, so the name and the link must not
    // hold quotes or backslashes that JSON would read differently.
    std::string Icon(const std::string& name, const std::string& link) {
        return R"({"img":")" + m_server.Url("/icons/" + name) + R"(","url":")" + link + R"("})";
    }
    // Writes the feed without any spaces and in the given order. Tests compare this text to the
    // stored file byte for byte, so a change of layout here breaks them. An empty list gives [].
    std::string Feed(const std::vector<std::string>& banners, const std::vector<std::string>& popups) {
        auto list = [&](const std::vector<std::string>& names) {
            std::string out;
            for (const std::string& n : names)
                out += (out.empty() ? "" : ",") + Icon(n, "https://example.org/" + n);
            return "[" + out + "]";
        };
        return R"({"banners":)" + list(banners) + R"(,"popups":)" + list(popups) + "}";
    }

    // Starts the game on the test's data folder (kept across launches of one test).
    void Launch(SceneSettings settings = {}) {
        // The old game is taken down before the new one is built. Assigning the new scene alone
        // would construct it while the old one still lived, and both would share the one engine
        // instance.
        m_scene.reset();
        // Only an empty address is filled in, so a test that points to another path of the server
        // keeps its own.
        if (settings.feedUrl.empty()) settings.feedUrl = m_server.Url("/feed.json");
        platform::headless::HeadlessBackend::Options options;
        options.dataRoot = m_data.string();
        m_scene = std::make_unique<testing_support::TestScene>(options);
        m_scene->SetScenes(crosspromo_test::Scenes(settings));
        m_scene->Step(1);
    }
    // Looked up at each call, so no test needs to hold a pointer across a Launch, which replaces
    // the whole scene.
    CrossPromoManager* Manager() {
        return Mirovan::Core::MrvEngine::Instance()->GetSystem<CrossPromoManager>();
    }
    CrossPromoPersister* Persister() { return Manager()->Persister(); }
    // Frames until the download is through (a guard of five seconds against a hang).
    void WaitIdle() {
        // The limit is in real time, as the answer comes over a real socket. The download moves on
        // while frames are stepped, and the short sleep leaves the server time to run. With no
        // download under way this returns at once, so it may follow any scene change.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Manager()->IsDownloading() && std::chrono::steady_clock::now() < until) {
            m_scene->Step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(Manager()->IsDownloading());
    }
    // The extra frame lets the game act on the change before the test looks at the log or the
    // views.
    void ChangeScene(const std::string& name) {
        m_scene->World().LoadScene(name);
        m_scene->Step(1);
    }
    // A missing file reads as an empty string, the same as an empty file; use fs::exists where the
    // difference matters.
    std::string Read(const std::string& rel) {
        std::ifstream in(m_data / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // A file that is written anew and renamed over the old one gets another inode, so an equal
    // number before and after shows that no such replacement took place. 0 means that there is no
    // file.
    ino_t Inode(const std::string& rel) {
        struct stat st {};
        return ::stat((m_data / rel).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    platform::SceneNode* Find(const std::string& path) { return m_scene->Find(path); }
    // The found node and its image are used unchecked, here and in Shown, so the path must exist
    // in the scene.
    std::string Sprite(const std::string& icon) {
        return Find("/Engine/CrossPromo/Banner/" + icon)->GetComponent<platform::ImageView>()->sprite;
    }
    bool Shown(const std::string& path) { return Find(path)->ActiveSelf(); }
    // Launches on a feed of banners a, b and popup p, and waits for the download.
    void FirstDownload(SceneSettings settings = {}) {
        // Leaves the server's counters at one feed request and three icon requests, the base from
        // which the later tests count.
        m_server.SetFeed(Feed({"a.png", "b.png"}, {"p.png"}));
        Launch(settings);
        WaitIdle();
    }

    // Declared first and so destroyed last: the server outlives the scene that talks to it.
    FeedServer m_server;
    fs::path m_data;
    std::unique_ptr<testing_support::TestScene> m_scene;
};

}  // namespace

TEST_F(CrossPromoFeedTest, FirstDownloadStoresTheFeedCachesEveryIconAsPngAndShowsTheBanner) {
    platform::LogCapture log;
    const std::string feed = Feed({"a.png", "b.png"}, {"p.png"});
    m_server.SetFeed(feed);
    Launch();
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : cross promo doesnt exist, create new"));
    // After a single frame the file already holds an empty feed, while the first download is still
    // under way.
    EXPECT_EQ(Read("crosspromo.txt"), R"({"banners":[],"popups":[]})");
    EXPECT_TRUE(Manager()->IsDownloading());
    WaitIdle();

    for (const char* line :
         {"cross promo : try to load json ", "cross promo : load json  success",
          "cross promo : Start downloading, Image banner total : 2",
          "cross promo : Start downloading, Image popup total : 1", "cross promo : refresh stored json"})
        EXPECT_TRUE(log.Has(LogLevel::Info, line)) << line;
    // Icons are counted from 0, so b.png, the second banner, is number 1.
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : Load Icon [0 stored] 1 - fileName : b.png"));
    EXPECT_EQ(Read("crosspromo.txt"), feed);
    EXPECT_EQ(m_server.IconRequests(), 3);
    for (const char* name : {"a.png", "b.png", "p.png"}) {
        std::string error;
        // 2048 is the largest side allowed, the same limit that turns huge.png away in the test of
        // failing icons.
        EXPECT_TRUE(platform::CheckImage(Read(std::string("crosspromo/") + name), 2048, error))
            << name << error;
    }
    // The banner is refreshed and shown at once in the first scene; icons 2 and 3 have no entry.
    EXPECT_TRUE(Shown("/Engine/CrossPromo/Banner"));
    EXPECT_EQ(Sprite("Icon0"), "@crosspromo/a.png");
    EXPECT_EQ(Sprite("Icon1"), "@crosspromo/b.png");
    EXPECT_FALSE(Shown("/Engine/CrossPromo/Banner/Icon2"));
    // The request says who asks and nothing more.
    const auto headers = m_server.LastHeaders();
    EXPECT_EQ(headers.find("User-Agent")->second, platform::CurlWebRequests::UserAgent());
    EXPECT_EQ(headers.count("Cookie"), 0u);
}

TEST_F(CrossPromoFeedTest, AnIdenticalFeedFetchesNoImageWritesNothingAndRefreshesNothing) {
    FirstDownload();
    const ino_t stored = Inode("crosspromo.txt");
    platform::LogCapture log;
    ChangeScene("third");
    WaitIdle();
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : load json  success"));
    // The feed is asked for again, but the icon count stays at the three of the first download.
    EXPECT_EQ(m_server.Requests("/feed.json"), 2);
    EXPECT_EQ(m_server.IconRequests(), 3);
    EXPECT_FALSE(log.Has(LogLevel::Info, "cross promo : refresh stored json"));
    EXPECT_EQ(Inode("crosspromo.txt"), stored);
    // The server sent no ETag, so there is no validator to keep and no file for one.
    EXPECT_FALSE(fs::exists(m_data / "crosspromo.validators.txt"));
}

TEST_F(CrossPromoFeedTest, AnUnchangedAnswerToTheKeptValidatorsCountsAsTheIdenticalFeed) {
    m_server.SetEtag("\"v1\"");
    FirstDownload();
    // The ETag's own quotes are part of its value and are stored escaped, as \"v1\". The header
    // checked below must carry them unescaped again.
    EXPECT_NE(Read("crosspromo.validators.txt").find("\\\"v1\\\""), std::string::npos);
    const ino_t stored = Inode("crosspromo.txt");
    // Next launch: the request carries the validator, the server answers 304 without a body.
    platform::LogCapture log;
    Launch();
    WaitIdle();
    EXPECT_EQ(m_server.LastHeaders().find("If-None-Match")->second, "\"v1\"");
    EXPECT_EQ(m_server.IconRequests(), 3);
    EXPECT_FALSE(log.Has(LogLevel::Info, "cross promo : refresh stored json"));
    EXPECT_EQ(Inode("crosspromo.txt"), stored);
    EXPECT_EQ(Sprite("Icon0"), "@crosspromo/a.png");
}

TEST_F(CrossPromoFeedTest, AReorderedFeedIsStoredAsNewAndTheBannerRefreshed) {
    FirstDownload();
    ASSERT_EQ(Sprite("Icon0"), "@crosspromo/a.png");
    m_server.SetFeed(Feed({"b.png", "a.png"}, {"p.png"}));
    platform::LogCapture log;
    ChangeScene("first");
    WaitIdle();
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : refresh stored json"));
    EXPECT_EQ(Read("crosspromo.txt"), Feed({"b.png", "a.png"}, {"p.png"}));
    // Both pictures are in the cache under the same names, so a new order costs no download.
    EXPECT_EQ(m_server.IconRequests(), 3);
    EXPECT_EQ(Sprite("Icon0"), "@crosspromo/b.png");
    EXPECT_EQ(Sprite("Icon1"), "@crosspromo/a.png");
}

TEST_F(CrossPromoFeedTest, AFeedWhereOnlyAStoreLinkChangedIsStoredAsNewWithoutFetchingPictures) {
    FirstDownload();
    // Written out by hand because Feed derives the link from the icon's name and so cannot give
    // b.png a different one.
    const std::string changed = R"({"banners":[)" + Icon("a.png", "https://example.org/a.png") + "," +
                                Icon("b.png", "https://example.org/b-moved") + R"(],"popups":[)" +
                                Icon("p.png", "https://example.org/p.png") + "]}";
    m_server.SetFeed(changed);
    platform::LogCapture log;
    ChangeScene("first");
    WaitIdle();
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : refresh stored json"));
    EXPECT_EQ(Read("crosspromo.txt"), changed);
    EXPECT_EQ(m_server.IconRequests(), 3);
    EXPECT_EQ(Persister()->StoredData().banners[1].url, "https://example.org/b-moved");
}

TEST_F(CrossPromoFeedTest, AFailingSecondImageKeepsTheStoredFeedTheViewsAndTheFirstImage) {
    FirstDownload();
    m_server.SetFailing("c.png");
    // This popup icon could be served, so the zero requests for it below show that the download
    // stopped at c.png and never reached the popups.
    m_server.SetIcon("q.png", IconPng(10, 10, 10));
    m_server.SetFeed(Feed({"pony.png", "c.png"}, {"q.png"}));
    const std::string before = Read("crosspromo.txt");
    platform::LogCapture log;
    ChangeScene("first");
    WaitIdle();
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "cross promo : Load Failed"));
    EXPECT_FALSE(log.HasContaining(LogLevel::Info, "Image popup total"));
    EXPECT_EQ(m_server.Requests("/icons/q.png"), 0);
    EXPECT_EQ(Read("crosspromo.txt"), before);
    EXPECT_EQ(Sprite("Icon0"), "@crosspromo/a.png");
    // The picture that arrived before the failure stays in the cache, although the feed naming it
    // was not stored.
    EXPECT_TRUE(fs::exists(m_data / "crosspromo" / "pony.png"));
    // The failure lets the next scene change try again at once.
    EXPECT_EQ(Persister()->m_lastTimeLoad, 0);
}

TEST_F(CrossPromoFeedTest, WithinTheIntervalAfterASuccessNoRequestIsSentButAfterAFailureTheNextChangeTries) {
    SceneSettings hour;
    hour.interval = 3600;
    FirstDownload(hour);
    platform::LogCapture log;
    ChangeScene("second");
    ChangeScene("third");
    ChangeScene("first");
    EXPECT_EQ(m_server.Requests("/feed.json"), 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : try to load json, but interval too short"));

    // No server at the address: the request fails and the next change tries without waiting.
    hour.feedUrl = m_server.Url("/missing.json");
    m_server.SetFeed("", 404);
    // This launch asks at once although the last success lies within the hour: the interval holds
    // within one launch and is not carried to the next.
    Launch(hour);
    WaitIdle();
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "cross promo : Json Load Failed"));
    // Cleared so that the line found next comes from the scene change and not from the launch.
    log.Clear();
    ChangeScene("third");
    // The space at the end belongs to the logged text and sets it apart from the line about the
    // short interval, which has a comma there.
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : try to load json "));
    WaitIdle();
}

TEST_F(CrossPromoFeedTest, ATryExactlyOneIntervalAfterTheLastGoesAheadAndOneSecondSoonerDoesNot) {
    FirstDownload();
    CrossPromoPersister& persister = *Persister();
    const int32_t now = CrossPromoUtils::GetCurrentSecond();
    // Keeps both times set below above zero, since 0 is the value a failure leaves behind to allow
    // a retry at once.
    ASSERT_GT(now, 3600);
    platform::LogCapture log;
    persister.m_lastTimeLoad = now - 3599;
    // 3599 seconds have passed of 3600, so the try is refused and the last time stays as it was.
    EXPECT_FALSE(persister.IsIntervalValid(3600));
    EXPECT_TRUE(log.Has(LogLevel::Info, "cross promo : try to load json, but interval too short"));
    EXPECT_EQ(persister.m_lastTimeLoad, now - 3599);
    persister.m_lastTimeLoad = now - 3600;
    // Not a mere question: when the full 3600 seconds have passed, the call also moves the last
    // time to now, so a second call right after it would be refused.
    EXPECT_TRUE(persister.IsIntervalValid(3600));
    EXPECT_EQ(persister.m_lastTimeLoad, now);
}

TEST_F(CrossPromoFeedTest, RawSuffixesAreDroppedFromCacheNamesAndOtherQueriesKept) {
    // Two banners with empty links. The first loses its ?raw=1 in the cache name, while ?v=2 stays
    // as part of the second file's name.
    m_server.SetFeed(R"({"banners":[{"img":")" + m_server.Url("/icons/pony.png?raw=1") + R"(","url":""},
        {"img":")" + m_server.Url("/icons/alpha.png?v=2") +
                     R"(","url":""}],"popups":[]})");
    Launch();
    WaitIdle();
    EXPECT_TRUE(fs::exists(m_data / "crosspromo" / "pony.png"));
    EXPECT_TRUE(fs::exists(m_data / "crosspromo" / "alpha.png?v=2"));
    EXPECT_EQ(Sprite("Icon0"), "@crosspromo/pony.png");
}

TEST_F(CrossPromoFeedTest, TheFirstSceneChangeDoesNothingAndALaterOneToAnUnlistedSceneHidesTheBanner) {
    // The first scene's own load is the first change after start: no second request, the banner only
    // waits for its two seconds.
    m_server.SetFeed(Feed({"a.png", "b.png"}, {"p.png"}));
    platform::LogCapture log;
    Launch();
    WaitIdle();
    EXPECT_EQ(m_server.Requests("/feed.json"), 1);
    EXPECT_EQ(Manager()->CurrentSceneIndex(), 0);
    ASSERT_TRUE(Shown("/Engine/CrossPromo/Banner"));
    ChangeScene("second");  // index 1 is not a banner scene
    EXPECT_FALSE(Shown("/Engine/CrossPromo/Banner"));
    WaitIdle();
    // Scene 2 shows both, two seconds after the change.
    ChangeScene("third");
    WaitIdle();
    EXPECT_FALSE(Shown("/Engine/CrossPromo/Popup"));
    // Two seconds are 120 frames at 60 a second; five more leave a margin.
    m_scene->Step(125);
    EXPECT_TRUE(Shown("/Engine/CrossPromo/Banner"));
    EXPECT_TRUE(Shown("/Engine/CrossPromo/Popup"));
    EXPECT_TRUE(Shown("/Engine/CrossPromo/Popup/Icon"));
}

TEST_F(CrossPromoFeedTest, APopupStillWaitingWhenTheChildMovesOnToAnUnlistedSceneNeverShowsThere) {
    m_server.SetFeed(Feed({"a.png"}, {"p.png"}));
    Launch();
    WaitIdle();
    ChangeScene("third");  // the popup's scene: it waits two seconds
    // About one second, half of the wait, so the popup is due but not yet shown.
    m_scene->Step(60);
    ASSERT_TRUE(Manager()->m_popup.Get()->IsShowPending());
    ChangeScene("second");  // on before the two seconds are over
    // Runs well past the moment at which the popup would have appeared had its wait gone on.
    m_scene->Step(125);
    EXPECT_FALSE(Shown("/Engine/CrossPromo/Popup"));
}

// Every failing feed: logged, stored feed and views as they were, and the game goes on.
TEST_F(CrossPromoFeedTest, FeedsThatFailLeaveTheStoredFeedAlone) {
    struct Case {
        const char* path;
        const char* body;
        int status;
        LogLevel level;
        const char* line;
        // Whether the failure sets the last load time back to 0. A feed that arrives but cannot be
        // read does not, so it waits out the interval; the failed requests do.
        bool retryAtOnce;
    };
    const Case cases[] = {
        {"/feed.json", "this is not json", 200, LogLevel::Warning, "cross promo : the feed cannot be read",
         false},
        {"/feed.json", "", 404, LogLevel::Warning, "cross promo : Json Load FailedHTTP/1.1 404", true},
        {"/stall", "", 200, LogLevel::Warning, "cross promo : Json Load Failed", true},
        {"/big.json", "", 200, LogLevel::Warning,
         "cross promo : Json Load Failedthe answer is larger than 1048576 bytes", true},
        {"/to-file", "", 200, LogLevel::Warning, "cross promo : Json Load Failed", true},
        {"/loop", "", 200, LogLevel::Warning, "cross promo : Json Load Failed", true},
    };
    FirstDownload();
    const std::string before = Read("crosspromo.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        m_server.SetFeed(c.body, c.status);
        SceneSettings s;
        s.feedUrl = m_server.Url(c.path);
        // With an hour's interval, only a last load time of 0 would let the next scene change ask
        // again.
        s.interval = 3600;
        platform::LogCapture log;
        Launch(s);
        WaitIdle();
        EXPECT_TRUE(log.HasContaining(c.level, c.line));
        // No picture download was begun, so the failure was noticed before the feed's entries were
        // used.
        EXPECT_FALSE(log.HasContaining(LogLevel::Info, "Image banner total"));
        EXPECT_EQ(Read("crosspromo.txt"), before);
        EXPECT_EQ(Sprite("Icon0"), "@crosspromo/a.png");
        EXPECT_EQ(Persister()->m_lastTimeLoad == 0, c.retryAtOnce);
    }
    EXPECT_EQ(m_server.Requests("/loop"), 4);  // the first answer and three redirects
}

// Every icon that arrives but must not be kept counts as a failed image; nothing lands outside the cache.
TEST_F(CrossPromoFeedTest, IconsThatFailTheirChecksAreFailedImages) {
    struct Case {
        std::string img;
        const char* line;
    };
    // The four backslashes in the source are two in the feed's text, which JSON reads as one. The
    // name with %2F holds escaped slashes that would climb out of the cache folder if they were
    // decoded.
    const Case cases[] = {
        {m_server.Url("/icons/text.png"), "not a PNG or JPEG image"},
        {m_server.Url("/icons/huge.png"), "image of 20000x20000 is larger than 2048 per side"},
        {m_server.Url("/icons/x.png?n=..%2F..%2Fevil.png"), "refused the icon file name"},
        {m_server.Url("/icons/..\\\\evil.png"), "refused the icon file name"},
        {m_server.Url("/icons/.hidden.png"), "refused the icon file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.img);
        m_server.SetFeed(R"({"banners":[{"img":")" + c.img + R"(","url":""}],"popups":[]})");
        platform::LogCapture log;
        Launch();
        WaitIdle();
        EXPECT_TRUE(log.HasContaining(LogLevel::Warning, c.line));
        EXPECT_TRUE(Manager()->IsImagesDownloadFailed());
        // Still the empty feed written at the first launch, since all the cases share one folder
        // and none of them may store its own.
        EXPECT_EQ(Read("crosspromo.txt"), R"({"banners":[],"popups":[]})");
        EXPECT_EQ(Persister()->m_lastTimeLoad, 0);
    }
    // The places evil.png would reach by going up one or two folders from the cache.
    EXPECT_FALSE(fs::exists(m_data / "evil.png"));
    EXPECT_FALSE(fs::exists(m_data.parent_path() / "evil.png"));
    // The cache folder must exist but be empty, so a refused picture may not leave even a partial
    // file behind.
    for (const auto& entry : fs::directory_iterator(m_data / "crosspromo")) ADD_FAILURE() << entry.path();
}

TEST_F(CrossPromoFeedTest, FramesGoOnWhileAStalledServerHoldsTheRequestOpen) {
    SceneSettings s;
    s.feedUrl = m_server.Url("/stall");
    platform::LogCapture log;
    Launch(s);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    // Half a second of frames: every one completes with the request still under way.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) {
        const auto before = std::chrono::steady_clock::now();
        m_scene->Step(1);
        ++frames;
        // A guard against a frame that waits on the network, far above any frame's cost.
        ASSERT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
        // Shows that the frames timed here really ran beside an open request, not after it had
        // already ended.
        ASSERT_TRUE(Manager()->IsDownloading());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(frames, 20);
    WaitIdle();
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "cross promo : Json Load Failed"));
    // The request has to give up by itself within three seconds of the launch, well before the
    // five second guard in WaitIdle.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(CrossPromoUtils, FileNamesFromAddresses) {
    EXPECT_EQ(CrossPromoUtils::GetFileName("https://h/icons/pony.png?raw=1"), "pony.png");
    // The suffix is dropped even when it comes twice.
    EXPECT_EQ(CrossPromoUtils::GetFileName("https://h/a.png?raw=1?raw=1"), "a.png");
    EXPECT_EQ(CrossPromoUtils::GetFileName("https://h/alpha.png?v=2"), "alpha.png?v=2");
    EXPECT_EQ(CrossPromoUtils::GetFileName("plain.png"), "plain.png");
    struct Case {
        const char* name;
        bool plain;
    };
    // A plain name has a stem, a picture extension in either case and perhaps a simple query. The
    // extension must stand before the query, so a.txt?x=.png fails, and an escape such as %2F is
    // refused even inside the query.
    const Case cases[] = {
        {"pony.png", true},
        {"alpha.png?v=2", true},
        {"a-b_c.JPEG", true},
        {"x.jpg?a=1&b=2", true},
        {"", false},
        {".png", false},
        {"a..png", false},
        {"../a.png", false},
        {"a\\b.png", false},
        {"a.gif", false},
        {"a", false},
        {"a.png/", false},
        {"a b.png", false},
        {"a.png?x=%2F", false},
        {"\x01.png", false},
        {"caf\xC3\xA9.png", false},
        {"a.txt?x=.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CrossPromoUtils::IsPlainFileName(c.name), c.plain) << c.name;
    // The limit is 128 characters with the extension: 125 + 4 = 129 is one too many, 124 + 4 = 128
    // just fits.
    EXPECT_FALSE(CrossPromoUtils::IsPlainFileName(std::string(125, 'a') + ".png"));
    EXPECT_TRUE(CrossPromoUtils::IsPlainFileName(std::string(124, 'a') + ".png"));
}
