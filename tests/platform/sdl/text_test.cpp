// Text through the SDL backend: UTF-8 decoding, font fallback run by run, wrapping, the fonts file, and
// Arabic shaping with FriBidi.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/utf8.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/media_libraries.h"
#include "platform/services/log.h"
#include "sdl_test_env.h"

namespace {

using platform::DecodeUtf8;
using platform::LogCapture;
using platform::LogLevel;
using platform::sdl::FontSet;
using platform::sdl::HAlign;

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xD0\xB6\xE4\xB8\xAD\xF0\x9F\x99\x82", U"a\u0436\u4E2D\U0001F642"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xE4\xB8", U"\uFFFD\uFFFD"},            // cut short
        {"\xFF"
         "b",
         U"\uFFFDb"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
    EXPECT_EQ(platform::EncodeUtf8(U"a\u0436\u4E2D\U0001F642"), cases[0].bytes);
}

class FontSetTest : public testing::Test {
protected:
    platform::sdl::MediaLibraries m_libs;
    // The fixture chain: DejaVu Sans (0), Noto Sans CJK (1), Noto Naskh Arabic (2).
    FontSet m_fonts{sdl_test::RenderFixture()};
};

TEST_F(FontSetTest, EachCharacterGoesToTheFirstFaceThatHasIt) {
    struct Case {
        std::u32string line;
        std::vector<std::pair<int, std::string>> runs;
    };
    const Case cases[] = {
        {U"Hi жук", {{0, "Hi жук"}}},
        {U"ab中文cd", {{0, "ab"}, {1, "中文"}, {0, "cd"}}},
        // The space after the CJK run stays with it; the combining acute stays with its Cyrillic letter.
        {U"日本 ру\u0301с", {{1, "日本 "}, {0, "ру\u0301с"}}},
        // Heh goal and yeh barree are only in the Arabic face; the plain letters around them are in the
        // first.
        {U"\u0639\u06C1\u06D2\u0628", {{0, "\u0639"}, {2, "\u06C1\u06D2"}, {0, "\u0628"}}},
    };
    for (const Case& c : cases) {
        const auto runs = m_fonts.SplitRuns(c.line, "");
        ASSERT_EQ(runs.size(), c.runs.size()) << platform::EncodeUtf8(c.line);
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].face, c.runs[i].first) << platform::EncodeUtf8(c.line) << " run " << i;
            EXPECT_EQ(runs[i].utf8, c.runs[i].second);
        }
    }
}

// Whether any pixel of the column range has ink.
bool HasInk(SDL_Surface* s, int x0, int x1) {
    for (int y = 0; y < s->h; ++y)
        for (int x = x0; x < x1 && x < s->w; ++x)
            if ((static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) > 128) return true;
    return false;
}

TEST_F(FontSetTest, EveryScriptOfALineGetsInk) {
    // Each script alone renders to a surface with visible glyphs, not empty missing-glyph space.
    for (const char* text : {"中文", "日本語", "ру́сский", "\uFEF0\uFE91\uFEAE\uFECB"}) {
        SDL_Surface* s = m_fonts.RenderText(text, "", 24, 0, HAlign::Left);
        ASSERT_NE(s, nullptr) << text;
        EXPECT_GT(s->w, 20) << text;
        EXPECT_TRUE(HasInk(s, 0, s->w)) << text;
        SDL_FreeSurface(s);
    }
}

TEST_F(FontSetTest, LongTextWrapsToTheWidthAndLineFeedsBreak) {
    const std::string text = "one two three four five six seven eight nine ten";
    SDL_Surface* single = m_fonts.RenderText(text, "", 20, 0, HAlign::Left);
    SDL_Surface* wrapped = m_fonts.RenderText(text, "", 20, 120, HAlign::Left);
    SDL_Surface* broken = m_fonts.RenderText("one\ntwo", "", 20, 0, HAlign::Left);
    ASSERT_TRUE(single && wrapped && broken);
    EXPECT_GT(single->w, 120);
    EXPECT_LE(wrapped->w, 120);
    EXPECT_GE(wrapped->h, 4 * single->h);
    EXPECT_GE(broken->h, 2 * single->h - 2);
    SDL_FreeSurface(single);
    SDL_FreeSurface(wrapped);
    SDL_FreeSurface(broken);

    // CJK text has no spaces: it breaks between characters.
    SDL_Surface* cjk = m_fonts.RenderText("中文中文中文中文中文中文", "", 20, 60, HAlign::Left);
    ASSERT_NE(cjk, nullptr);
    EXPECT_LE(cjk->w, 60);
    SDL_FreeSurface(cjk);
}

TEST_F(FontSetTest, ShapedRightToLeftTextWrapsFromItsRightEnd) {
    // Shaped text arrives in visual order: the words read first stand at the right.
    const std::u32string first = U"\u0628\u0628\u0628\u0628", second = U"\u0633\u0633\u0633\u0633",
                         third = U"\u0645\u0645\u0645\u0645", fourth = U"\u0646\u0646\u0646\u0646";
    const std::u32string visual = fourth + U" " + third + U" " + second + U" " + first;
    const int two = m_fonts.MeasureLine(second + U" " + first, "", 20);
    ASSERT_GT(two, 0);
    const std::vector<std::u32string> rtl = m_fonts.Wrap(visual, "", 20, two + 2);
    ASSERT_EQ(rtl.size(), 2u);
    EXPECT_TRUE(rtl[0] == second + U" " + first) << platform::EncodeUtf8(rtl[0]);
    EXPECT_TRUE(rtl[1] == fourth + U" " + third) << platform::EncodeUtf8(rtl[1]);

    // Left-to-right text, digits and all, still fills from the left.
    const std::vector<std::u32string> ltr =
        m_fonts.Wrap(U"12 one two three", "", 20, m_fonts.MeasureLine(U"12 one", "", 20) + 2);
    ASSERT_FALSE(ltr.empty());
    EXPECT_TRUE(ltr[0] == U"12 one") << platform::EncodeUtf8(ltr[0]);
}

TEST_F(FontSetTest, AlignmentPlacesShortLinesInTheBlock) {
    auto inkAt = [&](HAlign align, int x0, int x1) {
        SDL_Surface* s = m_fonts.RenderText("a long first line\nx", "", 20, 0, align);
        // Only the second line's band (the lower half).
        SDL_Surface* lower = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect band{0, s->h / 2, s->w, s->h / 2};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &band, lower, nullptr);
        const int w = s->w;
        const bool ink = HasInk(lower, x0 < 0 ? w + x0 : x0, x1 <= 0 ? w + x1 : x1);
        SDL_FreeSurface(lower);
        SDL_FreeSurface(s);
        return ink;
    };
    EXPECT_TRUE(inkAt(HAlign::Left, 0, 14));
    EXPECT_FALSE(inkAt(HAlign::Right, 0, 14));
    EXPECT_TRUE(inkAt(HAlign::Right, -14, 0));
}

TEST_F(FontSetTest, NothingToDrawGivesNoSurface) {
    EXPECT_EQ(m_fonts.RenderText("", "", 20, 0, HAlign::Left), nullptr);
    // Control characters draw nothing; a tab draws as a space, which takes room.
    EXPECT_EQ(m_fonts.RenderText("\x01\x02", "", 20, 0, HAlign::Left), nullptr);
    SDL_Surface* tab = m_fonts.RenderText("\t\x01", "", 20, 0, HAlign::Left);
    ASSERT_NE(tab, nullptr);
    EXPECT_GT(tab->w, 0);
    SDL_FreeSurface(tab);
    EXPECT_EQ(m_fonts.RenderText("text", "", 0, 0, HAlign::Left), nullptr);
}

TEST_F(FontSetTest, TextTooLargeForATextureIsNotDrawn) {
    LogCapture log;
    EXPECT_EQ(m_fonts.RenderText(std::string(2000, 'W'), "", 200, 0, HAlign::Left), nullptr);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "too large to draw"));
}

TEST_F(FontSetTest, BadFontsFilesAreRefusedAndLeaveTheChainsAsTheyWere) {
    LogCapture log;
    const size_t before = m_fonts.Chain("").size();
    for (const char* text : {"not json", "[]", R"({"fonts": []})", R"({"fonts": {}})"}) {
        EXPECT_FALSE(m_fonts.ReadFontsFile(text, "bad.json")) << text;
        EXPECT_EQ(m_fonts.Chain("").size(), before);
    }
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 4u);

    // Missing files and malformed entries are left out; an unknown default falls back to a known font.
    log.Clear();
    ASSERT_TRUE(m_fonts.ReadFontsFile(
        R"({"default": "nope", "fonts": {"only": ["/no/such/font.ttf", 7, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]}})",
        "odd.json"));
    ASSERT_EQ(m_fonts.Chain("anything").size(), 1u);
    EXPECT_EQ(m_fonts.DefaultName(), "only");
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "no file /no/such/font.ttf"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"default\" names no font"));
}

TEST_F(FontSetTest, AFaceKeptFromArabicLeavesItToTheArabicFaceWhichDrawsItWhole) {
    // A shaped Arabic word: DejaVu draws some of its letters below its own line, where they are cut off.
    const std::string word = "\uFEF0\uFE91\uFEAE\uFECB";
    EXPECT_FALSE(m_fonts.CutGlyphs(word, "", 44).empty());
    EXPECT_TRUE(m_fonts.CutGlyphs("Hi \u0436\u0443\u043A gjy", "", 44).empty());

    LogCapture log;
    ASSERT_TRUE(m_fonts.ReadFontsFile(R"({"fonts": {"sans": [
        {"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "except": [[1536, 1791], [65136, 65279]]},
        "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf"]}})",
                                      "arabic.json"));
    const auto runs = m_fonts.SplitRuns(U"ab \uFEF0\uFE91\uFEAE\uFECB", "");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].face, 0);
    EXPECT_EQ(runs[1].face, 1);
    EXPECT_TRUE(m_fonts.CutGlyphs(word, "", 44).empty());
    EXPECT_TRUE(m_fonts.MissingGlyphs(word, "").empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    // Ranges that are not [first, last] pairs are refused with a message; the face then serves every
    // character it has.
    for (const char* except : {"[1, 2]", "[[2, 1]]", "[[1, 2, 3]]", "[[-1, 5]]", "\"arabic\""}) {
        log.Clear();
        ASSERT_TRUE(m_fonts.ReadFontsFile(
            std::string(
                R"({"fonts": {"sans": [{"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "except": )") +
                except + "}]}}",
            "bad-except.json"))
            << except;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "\"except\" is a list of [first, last]")) << except;
        EXPECT_EQ(m_fonts.SplitRuns(U"\uFEF0", "").front().face, 0) << except;
    }
}

TEST(FontSetFile, AFontsFileThatIsNoPlainFileOrTooLargeIsRefusedWithoutWaiting) {
    // A FIFO once made the reader wait for a writer forever: the guard turns that into a failure.
    ::alarm(60);
    platform::sdl::MediaLibraries libs;
    sdl_test::TempDir dir;
    const std::string path = dir.Path() + "/fonts.json";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* error;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"over the cap",
         [&] {
             { std::ofstream(path) << R"({"fonts": {"a": []}})"; }
             ASSERT_EQ(::truncate(path.c_str(), FontSet::kMaxFontsFileBytes + 1), 0);
         },
         "larger than 1 MiB, the limit for this file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        c.make();
        LogCapture log;
        FontSet fonts(dir.Path());
        EXPECT_TRUE(
            log.Has(LogLevel::Error, "fonts: " + path + ": " + c.error + "; using the built-in font list"))
            << testing::PrintToString(log.Texts(LogLevel::Error));
        EXPECT_FALSE(fonts.Chain("").empty()) << "the built-in chain is used";
    }
    ::alarm(0);
}

TEST(FribidiShaper, ArabicLettersJoinAndRunRightToLeft) {
    const platform::sdl::FribidiShaper shaper;
    struct Case {
        const char* logical;
        const char* display;
    };
    const Case cases[] = {
        // ain, reh, beh, alef maksura: initial ain, final reh, initial beh, final alef maksura, reversed.
        {"\u0639\u0631\u0628\u0649", "\uFEF0\uFE91\uFEAE\uFECB"},
        // Lam and alef become one ligature.
        {"\u0644\u0627", "\uFEFB"},
        // Two words keep their order right to left.
        {"\u0645\u0631\u062D\u0628\u0627 \u0639\u0631\u0628\u0649",
         "\uFEF0\uFE91\uFEAE\uFECB \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        // Left-to-right text is left as it is, and each line is shaped on its own.
        {"Hello (1)", "Hello (1)"},
        {"ab\n\u0644\u0627", "ab\n\uFEFB"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shaper.Shape(c.logical), c.display) << c.logical;
}

TEST(FribidiShaper, EveryShapedLetterIsAPresentationForm) {
    const std::u32string shaped =
        DecodeUtf8(platform::sdl::FribidiShaper().Shape("\u0645\u0631\u062D\u0628\u0627"));
    ASSERT_EQ(shaped.size(), 5u);
    for (char32_t c : shaped) {
        EXPECT_GE(c, 0xFE70u);
        EXPECT_LE(c, 0xFEFFu);
    }
}

}  // namespace
