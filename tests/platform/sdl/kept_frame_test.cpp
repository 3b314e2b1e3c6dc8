// The kept frame against the plain full redraw, offscreen: after every change to the screenshot fixture
// (sprites scaled, tinted and turned, a fade, a clipped strip, turned and plain text) the frame redrawn in
// regions is the full redraw's pixel for pixel, and the plan is the one the change calls for. The fixture's
// sprites all go through triangles, so regions are asked for on the software renderer.
#include "platform/sdl/kept_frame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/display.h"
#include "platform/sdl/renderer.h"
#include "sdl_test_env.h"
#include "support/run_program.h"
#include "support/surface_pixels.h"
#include "support/test_scene.h"

namespace {

using platform::RedrawPlan;
using platform::Vec2;
using platform::sdl::KeptFrame;
using platform::sdl::OffscreenRenderer;
using Kind = RedrawPlan::Kind;

constexpr int kW = 320, kH = 240;

platform::headless::HeadlessBackend::Options Screen() {
    platform::headless::HeadlessBackend::Options o;
    o.screenWidth = kW;
    o.screenHeight = kH;
    return o;
}

class KeptFrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_scene.LoadText(testing_support::ReadWholeFile(sdl_test::RenderFixture("scene.json"))).empty());
        ASSERT_TRUE(m_full.Ok() && m_kept.Ok());
        m_scene.Step();
    }
    platform::SceneNode* Find(const std::string& name) { return m_scene.Find("/Canvas/" + name); }
    // Draws the frame both ways and answers how many pixels differ.
    int Frame() {
        m_scene.Step();
        m_full.Draw(m_scene.World());
        m_frame.Draw(m_scene.World());
        SDL_RenderPresent(m_kept.Get().Sdl());
        const int differ = testing_support::DifferingPixels(m_full.Surface(), m_kept.Surface());
        if (differ > 0) {
            m_full.SavePng(testing::TempDir() + "kept_frame_full.png");
            m_kept.SavePng(testing::TempDir() + "kept_frame_regions.png");
        }
        return differ;
    }
    void Move(const std::string& name, Vec2 by) {
        auto& rect = Find(name)->Rect();
        rect.SetAnchoredPosition(rect.AnchoredPosition() + by);
    }

    testing_support::TestScene m_scene{Screen()};
    OffscreenRenderer m_full{kW, kH, sdl_test::RenderFixture()};
    OffscreenRenderer m_kept{kW, kH, sdl_test::RenderFixture()};
    KeptFrame m_frame{m_kept.Get(), {SDL_PIXELFORMAT_RGBA32, true}};
};

TEST_F(KeptFrameTest, EveryChangeRedrawnInRegionsIsTheFullRedrawPixelForPixel) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        Kind plan;
    };
    const Change changes[] = {
        {"the first frame", [] {}, Kind::Everything},
        {"nothing changed", [] {}, Kind::Nothing},
        {"a scaled sprite moved by a fraction",
         [&] {
             Move("Ball", {3.4f, -1.7f});
         },
         Kind::Regions},
        {"a sprite turned", [&] { Find("RotatedCrate")->Rect().SetZRotation(41.f); }, Kind::Regions},
        {"two sprites moved apart",
         [&] {
             Move("Ball", {-2.f, 0.f}), Move("RotatedCrate", {1.f, 2.f});
         },
         Kind::Regions},
        {"a fade changed", [&] { Find("Faded")->GetComponent<platform::FadeGroup>()->alpha = 0.8f; },
         Kind::Regions},
        {"a tint changed",
         [&] {
             Find("TintedStar")->GetComponent<platform::ImageView>()->color = {1, .5f, 0, 1};
         },
         Kind::Regions},
        {"a press squash",
         [&] {
             Find("TintedStar")->GetComponent<platform::ImageView>()->drawScale = {1.2f, .8f};
         },
         Kind::Regions},
        {"a strip slid inside its clip",
         [&] {
             Move("Window/Strip", {-7.3f, 1.f});
         },
         Kind::Regions},
        {"the clip moved over the text below",
         [&] {
             Move("Window", {0.f, -9.5f});
         },
         Kind::Regions},
        {"a sprite slid under the turned text",
         [&] {
             Move("Faded", {-15.f, -60.f});
         },
         Kind::Regions},
        {"a sprite moved over another",
         [&] {
             Move("TintedStar", {-40.f, 0.f});
         },
         Kind::Regions},
        {"the two changed places in the order, nothing else", [&] { Find("Ball")->SetSiblingIndex(2); },
         Kind::Regions},
        {"a sprite switched off", [&] { Find("Faded")->SetActive(false); }, Kind::Regions},
        {"a sprite switched on again", [&] { Find("Faded")->SetActive(true); }, Kind::Regions},
        // Wrapped to its width, the text runs out of its rectangle at the top and the bottom.
        {"a text grew past its rectangle",
         [&] {
             Find("Latin")->GetComponent<platform::TextLabel>()->text =
                 "Hello again and again, and again and again";
         },
         Kind::Everything},
        {"the text went back", [&] { Find("Latin")->GetComponent<platform::TextLabel>()->text = "Hello"; },
         Kind::Everything},
        {"the turned text moved",
         [&] {
             Move("Tilted", {2.5f, 1.f});
         },
         Kind::Everything},
        {"the background recoloured",
         [&] {
             Find("Background")->GetComponent<platform::ImageView>()->color = {.9f, .9f, .8f, 1};
         },
         Kind::Everything},
        {"a small move after a full redraw",
         [&] {
             Move("Ball", {1.f, 1.f});
         },
         Kind::Regions},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(Frame(), 0) << c.what << ": frames in " << testing::TempDir();
        EXPECT_EQ(m_frame.LastStats().kind, c.plan) << c.what;
        if (c.plan == Kind::Regions) {
            EXPECT_LT(m_frame.LastStats().pixels, kW * kH / 2) << c.what;
        }
    }
}

// A device reset takes the target with every texture, a targets reset only its pixels: the next frame is
// drawn whole, and right.
TEST_F(KeptFrameTest, ALostTargetIsDrawnWholeAgain) {
    ASSERT_EQ(Frame(), 0);
    ASSERT_TRUE(m_frame.Keeps());
    m_kept.Get().DropTextures();
    m_frame.DropTarget();
    Move("Ball", {2.f, 0.f});
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(m_frame.LastStats().kind, Kind::Everything);
    EXPECT_TRUE(m_frame.Keeps());

    Move("Ball", {2.f, 0.f});
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(m_frame.LastStats().kind, Kind::Regions);
    // Scribbled over, as lost pixels would be: forgetting them draws everything again.
    SDL_SetRenderTarget(m_kept.Get().Sdl(), nullptr);
    m_frame.Forget();
    Move("Ball", {2.f, 0.f});
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(m_frame.LastStats().kind, Kind::Everything);
}

// Unless asked, the software renderer draws every frame whole, straight to the output.
TEST(KeptFrameSoftware, DrawsWholeFramesUnlessAsked) {
    testing_support::TestScene scene{Screen()};
    ASSERT_TRUE(
        scene.LoadText(testing_support::ReadWholeFile(sdl_test::RenderFixture("scene.json"))).empty());
    OffscreenRenderer offscreen{kW, kH, sdl_test::RenderFixture()};
    KeptFrame frame(offscreen.Get());
    for (int i = 0; i < 3; ++i) {
        scene.Step();
        frame.Draw(scene.World());
        EXPECT_FALSE(frame.Keeps());
        EXPECT_EQ(frame.LastStats().kind, Kind::Everything);
    }
}

}  // namespace
