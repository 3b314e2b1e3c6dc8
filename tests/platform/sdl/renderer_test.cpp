// The renderer drawing offscreen: a fixture scene against its stored screenshot, and exact probes of
// where plain rectangles land under rotation, tint, fade and clipping.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/content_folder.h"
#include "platform/scene/display.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/image_codec.h"
#include "platform/services/log.h"
#include "sdl_test_env.h"
#include "support/run_program.h"
#include "support/test_scene.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Rgba;
using platform::sdl::OffscreenRenderer;

platform::headless::HeadlessBackend::Options Screen(int w, int h) {
    platform::headless::HeadlessBackend::Options o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

// Every channel within the tolerance (0..255) of the expected one.
void ExpectNear(Rgba actual, Rgba expected, float tolerance, const std::string& where) {
    const float t = tolerance / 255.f;
    EXPECT_NEAR(actual.r, expected.r, t) << where;
    EXPECT_NEAR(actual.g, expected.g, t) << where;
    EXPECT_NEAR(actual.b, expected.b, t) << where;
}

TEST(RendererScreenshot, FixtureSceneMatchesStoredImage) {
    constexpr int kW = 320, kH = 240;
    // Largest difference allowed in any channel of any pixel.
    constexpr int kTolerance = 8;
    testing_support::TestScene scene(Screen(kW, kH));
    ASSERT_TRUE(
        scene.LoadText(testing_support::ReadWholeFile(sdl_test::RenderFixture("scene.json"))).empty());
    auto* arabic = scene.Find("/Canvas/Arabic")->GetComponent<platform::TextLabel>();
    arabic->text = platform::sdl::FribidiShaper().Shape(arabic->text);
    scene.Step();

    OffscreenRenderer offscreen(kW, kH, sdl_test::RenderFixture());
    ASSERT_TRUE(offscreen.Ok());
    offscreen.Draw(scene.World());
    EXPECT_EQ(offscreen.Get().LastStats().texts, 4);

    const std::string expectedPath = sdl_test::RenderFixture("expected.png");
    if (const char* update = std::getenv("PLAYSET_UPDATE_SCREENSHOTS");
        update && std::string(update) == "1") {
        ASSERT_TRUE(offscreen.SavePng(expectedPath));
        GTEST_SKIP() << "stored a new screenshot at " << expectedPath;
    }
    std::string error;
    SDL_Surface* expected =
        platform::sdl::DecodeImage(testing_support::ReadWholeFile(expectedPath), 4096, error);
    ASSERT_NE(expected, nullptr) << expectedPath << ": " << error;
    ASSERT_EQ(expected->w, kW);
    ASSERT_EQ(expected->h, kH);
    const SDL_Surface* actual = offscreen.Surface();
    int worst = 0, worstX = 0, worstY = 0, over = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch + x * 4;
            const auto* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch + x * 4;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(a[c] - e[c]);
                if (d > worst) worst = d, worstX = x, worstY = y;
                if (d > kTolerance) ++over;
            }
        }
    SDL_FreeSurface(expected);
    if (over > 0) {
        const std::string actualPath = testing::TempDir() + "render_actual.png";
        offscreen.SavePng(actualPath);
        ADD_FAILURE() << over << " channel values differ by more than " << kTolerance << "; worst " << worst
                      << " at (" << worstX << ", " << worstY
                      << " from the top); this run's image: " << actualPath;
    }
}

class RendererProbe : public testing::Test {
protected:
    void SetUp() override {
        // Flat rectangles on a black 200x200 screen, canvas at scale 1 with its origin in the middle.
        ASSERT_TRUE(m_scene.LoadFixture("platform/sdl/probe.json").empty());
        m_offscreen.Get().SetClearColor({0.f, 0.f, 0.f, 1.f});
        Draw();
    }
    void Draw() {
        m_scene.Step();
        m_offscreen.Draw(m_scene.World());
    }
    Rgba At(int x, int y) const { return m_offscreen.PixelAt(x, y); }

    testing_support::TestScene m_scene{Screen(200, 200)};
    OffscreenRenderer m_offscreen{200, 200, sdl_test::RenderFixture()};
};

TEST_F(RendererProbe, RectanglesLandWithYUpAndRotateAboutTheirPivot) {
    struct Probe {
        int x, y;
        Rgba colour;
        const char* what;
    };
    const Probe probes[] = {
        // Red spans x 30..70, y 130..170 (y up): the upper-left quarter of the screen.
        {50, 150, {1, 0, 0, 1}, "red centre"},
        {32, 168, {1, 0, 0, 1}, "red near its top-left corner"},
        {50, 125, {0, 0, 0, 1}, "just below red"},
        // The diamond is a 40-square turned 45 degrees about its centre (150, 150): its points reach 28 px
        // out.
        {150, 176, {0, 1, 0, 1}, "diamond's top point"},
        {172, 150, {0, 1, 0, 1}, "diamond's right point"},
        {168, 168, {0, 0, 0, 1}, "where the unturned square's corner would be"},
        // White at half the group's alpha over black.
        {50, 50, {0.5f, 0.5f, 0.5f, 1}, "faded white"},
        // Blue, 80 wide, shows only inside its 20-wide window at (150, 50).
        {150, 50, {0, 0, 1, 1}, "blue inside the window"},
        {165, 50, {0, 0, 0, 1}, "blue outside the window"},
    };
    for (const Probe& p : probes) ExpectNear(At(p.x, p.y), p.colour, 3.f, p.what);
    // The heart is red; tinted cyan, its red channel goes and what green and blue it has stays.
    const Rgba heart = At(100, 100);
    EXPECT_LT(heart.r, 0.02f);
    EXPECT_GT(heart.g, 0.1f);
    EXPECT_EQ(m_offscreen.Get().LastStats().images, 5);
}

TEST_F(RendererProbe, InactiveNodesAndZeroAlphaDrawNothing) {
    m_scene.Find("/Canvas/Red")->SetActive(false);
    m_scene.Find("/Canvas/Faded")->GetComponent<platform::FadeGroup>()->alpha = 0.f;
    Draw();
    ExpectNear(At(50, 150), {0, 0, 0, 1}, 1.f, "inactive red");
    ExpectNear(At(50, 50), {0, 0, 0, 1}, 1.f, "white under a zero fade");
    EXPECT_EQ(m_offscreen.Get().LastStats().images, 3);
}

TEST_F(RendererProbe, ClipWindowOutsideTheScreenLeavesNothingOfItsChildren) {
    // An empty clip rectangle must clip everything, not switch clipping off.
    m_scene.Find("/Canvas/Window")->Rect().SetSizeDelta({0.f, 0.f});
    Draw();
    ExpectNear(At(150, 50), {0, 0, 0, 1}, 1.f, "blue under an empty window");
    EXPECT_EQ(m_offscreen.Get().LastStats().clippedAway, 1);
}

TEST_F(RendererProbe, CanvasFollowsTheScreenScale) {
    // The same scene on a screen twice the size: the canvas scales by 2, red's centre lands at (100, 300).
    testing_support::TestScene big(Screen(400, 400));
    ASSERT_TRUE(big.LoadFixture("platform/sdl/probe.json").empty());
    big.Step();
    OffscreenRenderer offscreen(400, 400, sdl_test::RenderFixture());
    offscreen.Get().SetClearColor({0.f, 0.f, 0.f, 1.f});
    offscreen.Draw(big.World());
    ExpectNear(offscreen.PixelAt(100, 300), {1, 0, 0, 1}, 3.f, "red centre at scale 2");
    ExpectNear(offscreen.PixelAt(64, 336), {1, 0, 0, 1}, 3.f, "red near its corner at scale 2");
    ExpectNear(offscreen.PixelAt(100, 255), {0, 0, 0, 1}, 3.f, "below red at scale 2");
}

TEST_F(RendererProbe, MissingSpriteIsReportedOnceAndDrawsItsTint) {
    LogCapture log;
    auto* image = m_scene.Find("/Canvas/Red")->GetComponent<platform::ImageView>();
    image->sprite = "no_such_sprite";
    Draw();
    Draw();
    ExpectNear(At(50, 150), {1, 0, 0, 1}, 3.f, "a missing sprite draws as its tint");
    int reports = 0;
    for (const auto& t : log.Texts(LogLevel::Error))
        if (t.find("no_such_sprite") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST(RendererSprites, BrokenAndUnsafeSpriteFilesAreRefused) {
    sdl_test::TempDir dir;
    std::filesystem::create_directories(dir.Path() + "/sprites");
    std::ofstream(dir.Path() + "/sprites/broken.png") << "not an image at all";
    LogCapture log;
    OffscreenRenderer offscreen(8, 8, dir.Path());
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "using the built-in font list"));
    platform::Vec2 size;
    EXPECT_FALSE(offscreen.Get().Sprites().NativeSize("broken", size));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "broken.png: not a PNG or JPEG image"));
    EXPECT_FALSE(offscreen.Get().Sprites().NativeSize("../sprites/broken", size));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "not a plain sprite name"));
}

TEST(RendererSprites, NativeSizeComesFromTheImage) {
    OffscreenRenderer offscreen(8, 8, sdl_test::RenderFixture());
    platform::Vec2 size;
    ASSERT_TRUE(offscreen.Get().Sprites().NativeSize("tiles", size));
    EXPECT_EQ(size, (platform::Vec2{512.f, 64.f}));
}

TEST(RendererText, TextTexturesOfLabelsNoLongerDrawnAreDropped) {
    testing_support::TestScene scene(Screen(64, 64));
    ASSERT_TRUE(scene.LoadFixture("platform/sdl/counter_label.json").empty());
    OffscreenRenderer offscreen(64, 64, sdl_test::RenderFixture());
    auto* label = scene.Find("/Canvas/Count")->GetComponent<platform::TextLabel>();
    // A counter changing every frame must not pile up textures.
    for (int i = 0; i < 400; ++i) {
        label->text = std::to_string(i);
        scene.Step();
        offscreen.Draw(scene.World());
    }
    EXPECT_LE(offscreen.Get().CachedTextCount(), platform::sdl::Renderer::kTextKeepFrames + 31);
}

}  // namespace

// A wide sprite stretched over a big screen once overflowed the software triangle setup (a crash or a
// shifted, wrapped picture): big quads go through the rectangle copy, mirrored ones flipped.
TEST(RendererLargeQuads, FullScreenSpriteDrawsWholeAndMirrorsExactly) {
    constexpr int kW = 1920, kH = 1080;
    std::vector<Rgba> plain, mirrored;
    for (const char* scale : {"[1, 1]", "[-1, 1]"}) {
        testing_support::TestScene scene(Screen(kW, kH));
        ASSERT_TRUE(scene.LoadFixture("platform/sdl/full_screen_sprite.json", {{"scale", scale}}).empty());
        scene.Step();
        // The game's own opaque backdrop photo.
        OffscreenRenderer offscreen(kW, kH, platform::ContentFolder::Locate(""));
        ASSERT_TRUE(offscreen.Ok());
        offscreen.Get().SetClearColor({1.f, 0.f, 1.f, 1.f});
        offscreen.Draw(scene.World());
        auto& out = std::string(scale) == "[1, 1]" ? plain : mirrored;
        for (int x : {2, 400, 960, 1500, 1917})
            for (int y : {2, 540, 1077})
                out.push_back(offscreen.PixelAt(scale[1] == '1' ? x : kW - 1 - x, y));
    }
    ASSERT_EQ(plain.size(), mirrored.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        // Drawn everywhere (no clear colour shows through) and the mirror matches point for point.
        EXPECT_FALSE(plain[i].r > 0.98f && plain[i].g < 0.02f && plain[i].b > 0.98f) << i;
        ExpectNear(mirrored[i], plain[i], 12.f, "mirrored point " + std::to_string(i));
    }
}
