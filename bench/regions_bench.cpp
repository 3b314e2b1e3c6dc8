// Drawing a room where only the clouds move: the shipped house headless at 1280x720, drawn offscreen either
// whole every frame or into a kept frame redrawn only where something changed (and then copied whole to the
// output), in the same run. The world's own frame is left out of both: only drawing is timed. Regions are
// asked for on the software renderer, whose windows draw whole frames (its stretched copy of the backdrop
// is sampled anew along a region's edge): its fill cost stands in for a window's.
// The band benchmarks set the threshold where regions give way to one full redraw: a band of sprites
// covering a quarter, a half or three quarters of a screen of sprites is redrawn as one region, against the
// full redraw of the same frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/component_catalog.h"
#include "app/consent_option.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/display.h"
#include "platform/sdl/kept_frame.h"
#include "platform/sdl/renderer.h"
#include "platform/services/log.h"
#include "ratio_reporter.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// The room, a few seconds in: whatever moves then is its ambient animation (the clouds).
struct Room {
    std::string content = platform::ContentFolder::Locate("");
    platform::sdl::OffscreenRenderer full{kW, kH, content};
    platform::sdl::OffscreenRenderer kept{kW, kH, content};
    platform::sdl::KeptFrame frame{kept.Get(), {SDL_PIXELFORMAT_RGBA32, true}};
    std::unique_ptr<platform::headless::HeadlessBackend> backend;
    int64_t framesByRegions = 0;
    int64_t framesDrawn = 0;
    int64_t pixelsRedrawn = 0;

    Room() {
        platform::headless::HeadlessBackend::Options o;
        o.contentRoot = content;
        o.screenWidth = kW;
        o.screenHeight = kH;
        o.sprites = &full.Get().Sprites();
        backend = std::make_unique<platform::headless::HeadlessBackend>(o);
        Luntor::Kivo::MarkConsentGiven();
        platform::World& world = backend->GetWorld();
        const std::string scenes = content + "/scenes";
        world.SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
        world.SetSceneSource([scenes](const std::string& name, int) {
            return std::move(platform::SceneLoader().LoadFile(scenes + "/" + name + ".json").roots);
        });
        world.LoadSceneNow("room");
        backend->StepFrames(180);
        full.Draw(world);
        frame.Draw(world);
    }
    ~Room() { backend.reset(); }
};

Room& TheRoom() {
    static bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        Luntor::Kivo::RegisterAllComponents();
        return true;
    }();
    (void)quiet;
    static Room room;
    return room;
}

void BM_CloudsFullRedraw(benchmark::State& state) {
    Room& room = TheRoom();
    for (auto _ : state) {
        state.PauseTiming();
        room.backend->Step(1.f / 60.f);
        state.ResumeTiming();
        room.full.Draw(room.backend->GetWorld());
    }
}

void BM_CloudsByRegions(benchmark::State& state) {
    Room& room = TheRoom();
    for (auto _ : state) {
        state.PauseTiming();
        room.backend->Step(1.f / 60.f);
        state.ResumeTiming();
        room.frame.Draw(room.backend->GetWorld());
        SDL_RenderPresent(room.kept.Get().Sdl());
        const auto& stats = room.frame.LastStats();
        room.framesDrawn += 1;
        room.framesByRegions += stats.kind == platform::RedrawPlan::Kind::Regions;
        room.pixelsRedrawn += stats.pixels;
    }
}

// A screen of sprites over a backdrop; the band moves one pixel a frame.
struct Band {
    platform::World world;
    platform::sdl::OffscreenRenderer offscreen{kW, kH, platform::ContentFolder::Locate("")};
    SDL_Texture* target = nullptr;
    platform::SceneNode* band = nullptr;

    Band() {
        world.SetScreenSize(kW, kH);
        auto canvas = std::make_unique<platform::SceneNode>("Canvas");
        canvas->AddComponent<platform::ScreenScaler>()->referenceResolution = {kW, kH};
        platform::SceneNode* back = canvas->CreateChild("Backdrop");
        back->Rect().SetSizeDelta({kW, kH});
        back->AddComponent<platform::ImageView>()->color = {0.8f, 0.85f, 0.9f, 1.f};
        const char* const sprites[] = {"ball", "star", "crate", "heart", "flower"};
        int i = 0;
        for (int y = 0; y < kH; y += 48)
            for (int x = 0; x < kW; x += 48, ++i) {
                platform::SceneNode* n = canvas->CreateChild("Sprite" + std::to_string(i));
                n->Rect().SetSizeDelta({56.f, 56.f});
                n->Rect().SetAnchoredPosition({x - kW / 2 + 24.f, y - kH / 2 + 24.f});
                n->AddComponent<platform::ImageView>()->sprite = sprites[i % 5];
            }
        world.AddRoot(std::move(canvas));
        world.Frame(1.f / 60.f);
        target = SDL_CreateTexture(offscreen.Get().Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   kW, kH);
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    }
};

Band& TheBand() {
    static Band band;
    return band;
}

void BM_BandFullRedraw(benchmark::State& state) {
    Band& b = TheBand();
    for (auto _ : state) b.offscreen.Draw(b.world);
}

// The band's share of the screen in percent, redrawn as one region (or in strips) into a target, copied
// whole.
void BM_BandByRegion(benchmark::State& state) {
    Band& b = TheBand();
    SDL_Renderer* r = b.offscreen.Get().Sdl();
    // The band in as many strips, one region each, spread over the screen.
    const int strips = static_cast<int>(state.range(1));
    const int height = static_cast<int>(kH * state.range(0) / 100) / strips;
    std::vector<platform::PixelRect> region;
    for (int i = 0; i < strips; ++i) {
        const int y0 = i * kH / strips;
        region.push_back({0, y0, kW, y0 + height});
    }
    SDL_SetRenderTarget(r, b.target);
    b.offscreen.Get().Draw(b.world);
    SDL_SetRenderTarget(r, nullptr);
    for (auto _ : state) {
        SDL_SetRenderTarget(r, b.target);
        b.offscreen.Get().DrawRegions(b.world, region);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderCopy(r, b.target, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
}

// Repeated, and compared by the median: other work on the machine shifts single runs a lot.
BENCHMARK(BM_CloudsFullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CloudsByRegions)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BandFullRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BandByRegion)
    ->Args({25, 1})
    ->Args({50, 1})
    ->Args({75, 1})
    ->Args({50, 8})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"room, clouds moving: by regions / full redraw", "BM_CloudsByRegions", "BM_CloudsFullRedraw"},
         {"band of 25% of the screen: one region / full redraw", "BM_BandByRegion/25/1", "BM_BandFullRedraw"},
         {"band of 50% of the screen: one region / full redraw", "BM_BandByRegion/50/1", "BM_BandFullRedraw"},
         {"band of 75% of the screen: one region / full redraw", "BM_BandByRegion/75/1", "BM_BandFullRedraw"},
         {"band of 50% of the screen: 8 regions / full redraw", "BM_BandByRegion/50/8", "BM_BandFullRedraw"}},
        [] {
            const Room& room = TheRoom();
            if (room.framesDrawn > 0)
                std::printf(
                    "room by regions: %.1f%% of frames drawn in regions, %.2f%% of the pixels redrawn\n",
                    100.0 * static_cast<double>(room.framesByRegions) / static_cast<double>(room.framesDrawn),
                    100.0 * static_cast<double>(room.pixelsRedrawn) /
                        (static_cast<double>(room.framesDrawn) * kW * kH));
        });
}
