// Frame cost of drawing sprite nodes through the scene graph renderer (offscreen, SDL's software renderer)
// against a plain loop of the same SDL draw calls on the same textures, measured in the same run. A
// quarter of the sprites are rotated, all are tinted, and every fourth group of them sits under a fade.
// After the benchmarks it prints the ratio scene graph / plain loop for each count.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/content_folder.h"
#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"
#include "platform/sdl/renderer.h"
#include "ratio_reporter.h"

namespace {

constexpr int kScreenW = 1280;
constexpr int kScreenH = 720;
constexpr int kGroupSize = 50;
const char* const kSprites[] = {"ball", "star", "crate", "heart", "flower"};

// The scene: a canvas with groups of sprite nodes, and the same sprites as precomputed SDL geometry.
struct Fixture {
    platform::World world;
    platform::sdl::OffscreenRenderer offscreen{kScreenW, kScreenH, platform::ContentFolder::Locate("")};
    struct Quad {
        SDL_Texture* texture;
        std::array<SDL_Vertex, 4> vertices;
    };
    std::vector<Quad> quads;

    explicit Fixture(int count) {
        world.SetScreenSize(kScreenW, kScreenH);
        auto canvas = std::make_unique<platform::SceneNode>("Canvas");
        auto* scaler = canvas->AddComponent<platform::ScreenScaler>();
        scaler->referenceResolution = {kScreenW, kScreenH};
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        platform::SceneNode* group = nullptr;
        for (int i = 0; i < count; ++i) {
            if (i % kGroupSize == 0) {
                group = canvas->CreateChild("Group" + std::to_string(i / kGroupSize));
                group->Rect().SetSizeDelta({kScreenW, kScreenH});
                if ((i / kGroupSize) % 4 == 3) group->AddComponent<platform::FadeGroup>()->alpha = 0.6f;
            }
            platform::SceneNode* n = group->CreateChild("Sprite" + std::to_string(i));
            n->Rect().SetSizeDelta({40.f, 40.f});
            n->Rect().SetAnchoredPosition(
                {(next() - 0.5f) * (kScreenW - 40), (next() - 0.5f) * (kScreenH - 40)});
            if (i % 4 == 0) n->Rect().SetZRotation(next() * 360.f);
            auto* image = n->AddComponent<platform::ImageView>();
            image->sprite = kSprites[i % 5];
            image->color = {0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 1.f};
        }
        world.AddRoot(std::move(canvas));
        world.Frame(1.f / 60.f);

        // The plain loop's geometry: the very quads the renderer would send, taken from the scene once.
        auto& sprites = offscreen.Get().Sprites();
        platform::WalkDrawOrder(world, [&](platform::SceneNode& node, const platform::DrawState& state) {
            const auto* image = node.GetComponent<platform::ImageView>();
            if (!image) return;
            const auto* sprite = sprites.Get(image->sprite);
            const auto corners = node.Rect().WorldCorners();
            static constexpr float kUv[4][2] = {{0.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
            Quad q{sprite ? sprite->texture : nullptr, {}};
            for (int k = 0; k < 4; ++k) {
                auto byte = [](float v) { return static_cast<Uint8>(v * 255.f + 0.5f); };
                q.vertices[k].position = {corners[k].x, kScreenH - corners[k].y};
                q.vertices[k].color = {byte(image->color.r), byte(image->color.g), byte(image->color.b),
                                       byte(image->color.a * state.alpha)};
                q.vertices[k].tex_coord = {kUv[k][0], kUv[k][1]};
            }
            quads.push_back(q);
        });
    }
};

Fixture& Get(int count) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[count];
    if (!f) f = std::make_unique<Fixture>(count);
    return *f;
}

void BM_SceneGraph(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    for (auto _ : state) f.offscreen.Draw(f.world);
    state.counters["images"] = f.offscreen.Get().LastStats().images;
}

void BM_PlainLoop(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    SDL_Renderer* r = f.offscreen.Get().Sdl();
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 31, 33, 41, 255);
        SDL_RenderClear(r);
        for (const auto& q : f.quads) SDL_RenderGeometry(r, q.texture, q.vertices.data(), 4, kIndices, 6);
        SDL_RenderPresent(r);
    }
    state.counters["images"] = static_cast<double>(f.quads.size());
}

// What the scene graph adds without any drawing: the walk, the fade state and the world corners.
void BM_WalkOnly(benchmark::State& state) {
    Fixture& f = Get(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float sum = 0.f;
        platform::WalkDrawOrder(f.world, [&](platform::SceneNode& node, const platform::DrawState& s) {
            if (node.GetComponent<platform::ImageView>()) sum += node.Rect().WorldCorners()[0].x * s.alpha;
        });
        benchmark::DoNotOptimize(sum);
    }
}

// Repeated, and compared by the median: other work on the machine shifts single runs a lot.
BENCHMARK(BM_PlainLoop)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneGraph)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkOnly)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"render 1000 sprites: scene graph / plain SDL loop", "BM_SceneGraph/1000", "BM_PlainLoop/1000"},
         {"render 5000 sprites: scene graph / plain SDL loop", "BM_SceneGraph/5000", "BM_PlainLoop/5000"}});
}
