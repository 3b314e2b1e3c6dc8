// Every scene of the build, entered from the menu as the player meets it, drawn offscreen twice: as the
// renderer draws it (rectangle copies, images behind opaque sprites and off the screen left out) and as
// general geometry for every image. The two pictures must agree within the screenshot test's tolerance,
// at the window's size and at a smaller one whose scale puts sprites between whole pixels. SDL's copy steps
// through a stretched texture in 16.16 fixed point where its geometry divides exactly, so now and then a
// texel edge lands one pixel over: a pixel that matches the other picture one pixel away (a corner,
// diagonally) counts as shifted, and only a few may be (a sprite put or scaled wrongly shifts whole
// outlines).
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/shipped_game.h"
#include "platform/sdl/renderer.h"

namespace {

// The renderer screenshot test's: the largest difference allowed in any channel of any pixel.
constexpr int kTolerance = 8;
// Of a picture's pixels, at most one in this many may match only one pixel away.
constexpr int kShiftedShare = 1000;

class BlitPictureTest : public testing_support::ShippedGameTest {
protected:
    struct Difference {
        // Pixels matching only a neighbour of theirs in the other picture, and those matching none.
        int shifted = 0;
        int over = 0;
        int worstX = 0;
        int worstY = 0;
    };

    static const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
        return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    }
    static bool Near(const Uint8* a, const Uint8* b) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(a[c] - b[c]) > kTolerance) return false;
        return true;
    }

    static Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
        Difference d;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const Uint8* pa = Pixel(a, x, y);
                if (Near(pa, Pixel(b, x, y))) continue;
                // Within what the other picture's pixels around it span, channel by channel: layers blended
                // over a shifted edge mix their neighbours' colours.
                int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= b->w || ny >= b->h) continue;
                        const Uint8* pb = Pixel(b, nx, ny);
                        for (int c = 0; c < 4; ++c)
                            lo[c] = std::min<int>(lo[c], pb[c]), hi[c] = std::max<int>(hi[c], pb[c]);
                    }
                bool neighbour = true;
                for (int c = 0; c < 4; ++c)
                    if (pa[c] < lo[c] - kTolerance || pa[c] > hi[c] + kTolerance) neighbour = false;
                if (neighbour) {
                    ++d.shifted;
                } else {
                    if (d.over == 0) d.worstX = x, d.worstY = y;
                    ++d.over;
                }
            }
        return d;
    }
};

TEST_F(BlitPictureTest, EverySceneDrawsAsItsGeneralGeometryDoes) {
    int blits = 0;
    Launch();
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        World().SetScreenSize(w, h);
        platform::sdl::OffscreenRenderer copies(w, h, m_content), geometry(w, h, m_content);
        ASSERT_TRUE(copies.Ok() && geometry.Ok());
        geometry.Get().SetGeneralGeometry(true);
        for (const std::string& scene : World().BuildList()) {
            ASSERT_TRUE(World().LoadSceneNow(scene)) << scene;
            // Past the scene's opening moves, so that its toys have come to their places.
            Frames(30);
            copies.Draw(World());
            geometry.Draw(World());
            const auto& stats = copies.Get().LastStats();
            blits += stats.blits;
            EXPECT_EQ(geometry.Get().LastStats().blits, 0) << scene;
            const Difference d = Compare(copies.Surface(), geometry.Surface());
            if (d.over > 0 || d.shifted > w * h / kShiftedShare) {
                const std::string base = testing::TempDir() + "blit_" + scene + "_" + std::to_string(w);
                copies.SavePng(base + "_copies.png");
                geometry.SavePng(base + "_geometry.png");
                ADD_FAILURE() << scene << " at " << w << "x" << h << ": " << d.over
                              << " pixels differ by more than " << kTolerance << " (the first at ("
                              << d.worstX << ", " << d.worstY << ") from the top left), " << d.shifted
                              << " match one pixel over; pictures: " << base << "_*.png";
            }
        }
    }
    // The copies were really drawn.
    EXPECT_GT(blits, 0);
}

}  // namespace
