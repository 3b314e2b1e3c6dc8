// The renderer leaves out an image wholly behind an opaque sprite drawn later, and the picture stays the
// one general geometry draws with it. A cover that lets anything through (alpha below one, a fade, a
// sprite with transparent pixels), that is turned, that a clip cuts off the image, or that comes earlier
// in the draw order hides nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/scene/display.h"
#include "platform/scene/world.h"
#include "platform/sdl/renderer.h"
#include "sdl_test_env.h"

namespace {

constexpr int kSide = 200;

struct CoverScene {
    platform::World world;
    platform::SceneNode* behind = nullptr;
    platform::SceneNode* holder = nullptr;
    platform::SceneNode* cover = nullptr;

    CoverScene() {
        world.SetScreenSize(kSide, kSide);
        auto canvas = std::make_unique<platform::SceneNode>("Canvas");
        canvas->AddComponent<platform::ScreenScaler>()->referenceResolution = {kSide, kSide};
        behind = canvas->CreateChild("Behind");
        behind->Rect().SetSizeDelta({40.f, 40.f});
        behind->AddComponent<platform::ImageView>()->color = {1.f, 0.f, 0.f, 1.f};
        holder = canvas->CreateChild("Holder");
        holder->Rect().SetSizeDelta({kSide, kSide});
        cover = holder->CreateChild("Cover");
        cover->Rect().SetSizeDelta({120.f, 120.f});
        cover->AddComponent<platform::ImageView>()->color = {0.f, 0.f, 1.f, 1.f};
        world.AddRoot(std::move(canvas));
    }
    platform::ImageView& CoverImage() { return *cover->GetComponent<platform::ImageView>(); }
};

// The largest difference of any channel of any pixel of two same-sized 32-bit surfaces.
int WorstChannel(const SDL_Surface* a, const SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w * 4; ++x)
            worst = std::max(worst, std::abs(static_cast<const Uint8*>(a->pixels)[y * a->pitch + x] -
                                             static_cast<const Uint8*>(b->pixels)[y * b->pitch + x]));
    return worst;
}

TEST(OpaqueCoversTest, OnlyAWhollyOpaqueUnturnedUnclippedLaterCoverHidesWhatIsBehindIt) {
    struct Case {
        const char* what;
        std::function<void(CoverScene&)> change;
        int hidden;
    };
    const Case cases[] = {
        {"an opaque plain cover", [](CoverScene&) {}, 1},
        {"an opaque cover moved but still over it",
         [](CoverScene& s) {
             s.cover->Rect().SetAnchoredPosition({30.f, -30.f});
         },
         1},
        {"a cover with alpha below one", [](CoverScene& s) { s.CoverImage().color.a = 0.9f; }, 0},
        {"a cover under a fade",
         [](CoverScene& s) { s.holder->AddComponent<platform::FadeGroup>()->alpha = 0.5f; }, 0},
        {"a cover sprite with transparent pixels", [](CoverScene& s) { s.CoverImage().sprite = "ball"; }, 0},
        {"a turned cover", [](CoverScene& s) { s.cover->Rect().SetZRotation(20.f); }, 0},
        {"a cover whose clip cuts it beside the image",
         [](CoverScene& s) {
             s.holder->AddComponent<platform::ClipMask>();
             s.holder->Rect().SetSizeDelta({60.f, kSide});
             s.holder->Rect().SetAnchoredPosition({30.f, 0.f});
         },
         0},
        {"a cover drawn before the image", [](CoverScene& s) { s.behind->SetSiblingIndex(1); }, 0},
        {"a cover beside the image",
         [](CoverScene& s) {
             s.cover->Rect().SetAnchoredPosition({70.f, 0.f});
         },
         0},
    };
    for (const Case& c : cases) {
        CoverScene scene;
        c.change(scene);
        scene.world.Frame(1.f / 60.f);
        platform::sdl::OffscreenRenderer culled(kSide, kSide, sdl_test::RenderFixture());
        platform::sdl::OffscreenRenderer everything(kSide, kSide, sdl_test::RenderFixture());
        ASSERT_TRUE(culled.Ok() && everything.Ok());
        everything.Get().SetGeneralGeometry(true);
        culled.Draw(scene.world);
        everything.Draw(scene.world);
        EXPECT_EQ(culled.Get().LastStats().hidden, c.hidden) << c.what;
        EXPECT_EQ(everything.Get().LastStats().hidden, 0) << c.what;
        EXPECT_EQ(everything.Get().LastStats().images, 2) << c.what;
        // A translucent fill blends with its own rounding as a rectangle and as geometry.
        EXPECT_LE(WorstChannel(culled.Surface(), everything.Surface()), 2) << c.what;
    }
}

}  // namespace
