// A visit to the house drawn two ways offscreen, every frame of it: whole, and into a kept frame redrawn
// only where something changed. From the menu into the room (a scene change), the kitten fed, a toy held,
// the hat put on, a block stood on the wall, the car dropped in the basket, while the clouds drift, and back
// to the menu: every frame redrawn in regions is the full redraw pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/component_catalog.h"
#include "app/consent_option.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/fribidi_shaper.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/renderer.h"
#include "support/game_components.h"
#include "support/surface_pixels.h"

namespace {

using Kind = platform::RedrawPlan::Kind;
using platform::sdl::KeptFrame;
using platform::sdl::OffscreenRenderer;

// The house script's screen, a third of its size: small enough that every sprite, the backdrop too, is drawn
// through triangles, which land the same pixels under any clip (the software renderer's stretched copy of a
// backdrop drawn large does not, so its windows draw whole frames).
constexpr int kW = 640, kH = 360;
// The script ends back in the menu within this many frames.
constexpr int kFrames = 720;

TEST(RedrawRegionsSession, EveryFrameOfAHouseVisitRedrawnInRegionsIsTheFullRedrawPixelForPixel) {
    testing_support::RegisterGameComponents();
    const std::string content = platform::ContentFolder::Locate("");
    // They outlive the backend, whose world uses their sprites while it is cleared.
    OffscreenRenderer full(kW, kH, content);
    OffscreenRenderer regions(kW, kH, content);
    ASSERT_TRUE(full.Ok() && regions.Ok());
    KeptFrame kept(regions.Get(), {SDL_PIXELFORMAT_RGBA32, true});
    platform::sdl::FribidiShaper shaper;
    platform::headless::HeadlessBackend::Options options;
    options.contentRoot = content;
    options.screenWidth = kW;
    options.screenHeight = kH;
    options.sprites = &full.Get().Sprites();
    options.textShaper = &shaper;
    platform::headless::HeadlessBackend backend(options);
    ASSERT_TRUE(Luntor::Kivo::MarkConsentGiven());
    platform::World& world = backend.GetWorld();
    const std::string scenes = content + "/scenes";
    world.SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
    world.SetSceneSource([scenes](const std::string& name, int) {
        return std::move(platform::SceneLoader().LoadFile(scenes + "/" + name + ".json").roots);
    });
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    std::string error;
    ASSERT_TRUE(backend.Host().PlayScriptFile(
        (std::filesystem::path(PLAYSET_FIXTURES) / "app" / "house" / "play.json").string(), error))
        << error;

    int byKind[3] = {0, 0, 0};
    int64_t redrawn = 0;
    int wrongFrames = 0;
    bool visitedRoom = false;
    for (int frame = 1; frame <= kFrames; ++frame) {
        backend.Step(1.f / 60.f);
        visitedRoom = visitedRoom || world.ActiveSceneName() == "room";
        full.Draw(world);
        kept.Draw(world);
        SDL_RenderPresent(regions.Get().Sdl());
        const auto& stats = kept.LastStats();
        ++byKind[static_cast<int>(stats.kind)];
        redrawn += stats.pixels;
        if (const int differ = testing_support::DifferingPixels(full.Surface(), regions.Surface());
            differ > 0) {
            // The first wrong frame is kept to look at; the count says how far it went.
            if (wrongFrames++ == 0) {
                full.SavePng(testing::TempDir() + "session_full.png");
                regions.SavePng(testing::TempDir() + "session_regions.png");
                ADD_FAILURE() << "frame " << frame << " in " << world.ActiveSceneName() << ": " << differ
                              << " pixels differ (plan " << static_cast<int>(stats.kind) << ", "
                              << stats.regions << " regions); both frames in " << testing::TempDir();
            }
        }
    }
    EXPECT_EQ(wrongFrames, 0);
    EXPECT_TRUE(visitedRoom);
    EXPECT_EQ(world.ActiveSceneName(), "menu");
    // Not a session of full redraws: most frames are regions, and they draw far less than the whole.
    EXPECT_GT(byKind[static_cast<int>(Kind::Regions)], kFrames / 2)
        << "nothing " << byKind[0] << ", regions " << byKind[1] << ", everything " << byKind[2];
    EXPECT_GT(byKind[static_cast<int>(Kind::Everything)], 1);
    EXPECT_LT(redrawn, int64_t{kFrames} * kW * kH / 2);
}

}  // namespace
