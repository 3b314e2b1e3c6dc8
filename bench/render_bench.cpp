// Frame cost of drawing sprite nodes through the scene graph renderer (offscreen, SDL's software renderer)
// against a plain loop of the same SDL draw calls on the same textures, measured in the same run. A
// quarter of the sprites are rotated, all are tinted, and every fourth group of them sits under a fade.
// After the benchmarks it prints the ratio scene graph / plain loop for each count.
// Then every shipped scene, entered from the menu and settled, drawn as the renderer draws it, and again
// as general geometry for every image (the renderer before rectangle copies), against plain copies: the
// same clear, then in draw order every image that can show (a texture, some alpha, not wholly off the
// target) copied tinted to its rectangle, and every text label's texture, rendered once as the renderer
// caches it, copied tinted to its place. Images behind an opaque cover are copied too: leaving them out
// is the renderer's own saving. Clips are not set: a clipped image is copied whole.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"
#include "platform/sdl/renderer.h"
#include "platform/services/log.h"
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

// The shipped game on the headless backend, moved to one scene at a time, with the offscreen renderer and
// the plain copies of that scene's images.
struct ShippedScenes {
    std::string content = platform::ContentFolder::Locate("");
    std::unique_ptr<platform::headless::HeadlessBackend> backend;
    platform::sdl::OffscreenRenderer offscreen{kScreenW, kScreenH, content};
    std::vector<std::string> scenes = platform::ReadBuildList(content + "/scenes/build.json");
    int current = -1;
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect rect;
        SDL_Color color;
    };
    std::vector<Copy> copies;
    // The text labels' textures, made for the copies.
    std::vector<SDL_Texture*> texts;

    ShippedScenes() {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        Luntor::Kivo::RegisterAllComponents();
        platform::headless::HeadlessBackend::Options options;
        options.contentRoot = content;
        backend = std::make_unique<platform::headless::HeadlessBackend>(options);
        auto& world = backend->GetWorld();
        world.SetBuildList(scenes);
        world.SetSceneSource([this](const std::string& name, int) {
            return std::move(platform::SceneLoader().LoadFile(content + "/scenes/" + name + ".json").roots);
        });
    }

    ~ShippedScenes() { DropTexts(); }

    void DropTexts() {
        for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
        texts.clear();
    }

    static Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

    // A label's text rendered as the renderer renders it (its size on screen, wrapped to its width),
    // placed centred in its rectangle.
    void AddText(const platform::TextLabel& label, const platform::SceneNode& node, float alpha) {
        if (label.text.empty() || label.color.a * alpha <= 0.f) return;
        const platform::Affine2 world = node.Rect().WorldTransform();
        const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
        const int pixelSize = static_cast<int>(std::lround(label.fontSize * sy));
        const platform::Vec2 size = node.Rect().Size();
        const int wrap = size.x > 0.f ? static_cast<int>(std::lround(size.x * sx)) : 0;
        const int column = static_cast<int>(label.alignment) % 3;
        const auto align = column == 0   ? platform::sdl::HAlign::Left
                           : column == 2 ? platform::sdl::HAlign::Right
                                         : platform::sdl::HAlign::Center;
        SDL_Surface* surface =
            offscreen.Get().Fonts().RenderText(label.text, label.font, pixelSize, wrap, align);
        if (!surface) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(offscreen.Get().Sdl(), surface);
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        texts.push_back(texture);
        const platform::Vec2 centre = world.Apply(node.Rect().RectMin() + size * 0.5f);
        copies.push_back(
            {texture,
             {static_cast<int>(centre.x) - w / 2, kScreenH - static_cast<int>(centre.y) - h / 2, w, h},
             {Byte(label.color.r), Byte(label.color.g), Byte(label.color.b), Byte(label.color.a * alpha)}});
    }

    void Enter(int index) {
        if (index == current) return;
        current = index;
        auto& world = backend->GetWorld();
        world.LoadSceneNow(scenes[static_cast<size_t>(index)]);
        for (int i = 0; i < 60; ++i) backend->Step(1.f / 60.f);
        copies.clear();
        DropTexts();
        auto& sprites = offscreen.Get().Sprites();
        platform::WalkDrawOrder(world, [&](platform::SceneNode& node, const platform::DrawState& state) {
            for (const auto& c : node.Components()) {
                if (const auto* label = dynamic_cast<const platform::TextLabel*>(c.get()))
                    AddText(*label, node, state.alpha);
                const auto* image = dynamic_cast<const platform::ImageView*>(c.get());
                if (!image || image->color.a * state.alpha <= 0.f) continue;
                const auto* sprite = image->sprite.empty() ? nullptr : sprites.Get(image->sprite);
                if (!sprite || !sprite->texture) continue;
                const auto corners = node.Rect().WorldCorners();
                float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
                for (const auto& p : corners)
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                    y1 = std::max(y1, p.y);
                if (x1 <= 0.f || y1 <= 0.f || x0 >= kScreenW || y0 >= kScreenH) continue;
                copies.push_back({sprite->texture,
                                  {static_cast<int>(x0), static_cast<int>(kScreenH - y1),
                                   static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)},
                                  {Byte(image->color.r), Byte(image->color.g), Byte(image->color.b),
                                   Byte(image->color.a * state.alpha)}});
            }
        });
    }
};

ShippedScenes& Shipped() {
    static ShippedScenes shipped;
    return shipped;
}

void BM_SceneFrame(benchmark::State& state) {
    ShippedScenes& s = Shipped();
    s.Enter(static_cast<int>(state.range(0)));
    s.offscreen.Get().SetGeneralGeometry(false);
    for (auto _ : state) s.offscreen.Draw(s.backend->GetWorld());
    const auto& stats = s.offscreen.Get().LastStats();
    state.counters["images"] = stats.images;
    state.counters["blits"] = stats.blits;
    state.counters["left_out"] = stats.offscreen + stats.hidden;
    state.counters["texts"] = stats.texts;
    state.counters["stretched_px"] = static_cast<double>(s.offscreen.Get().StretchedPixels());
}

void BM_SceneGeometry(benchmark::State& state) {
    ShippedScenes& s = Shipped();
    s.Enter(static_cast<int>(state.range(0)));
    s.offscreen.Get().SetGeneralGeometry(true);
    for (auto _ : state) s.offscreen.Draw(s.backend->GetWorld());
    s.offscreen.Get().SetGeneralGeometry(false);
}

void BM_ScenePlainCopies(benchmark::State& state) {
    ShippedScenes& s = Shipped();
    s.Enter(static_cast<int>(state.range(0)));
    SDL_Renderer* r = s.offscreen.Get().Sdl();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 31, 33, 41, 255);
        SDL_RenderClear(r);
        for (const auto& c : s.copies) {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopy(r, c.texture, nullptr, &c.rect);
        }
        SDL_RenderPresent(r);
    }
    state.counters["copies"] = static_cast<double>(s.copies.size());
    state.counters["texts"] = static_cast<double>(s.texts.size());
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
    std::vector<bench_support::Ratio> ratios = {
        {"render 1000 sprites: scene graph / plain SDL loop", "BM_SceneGraph/1000", "BM_PlainLoop/1000"},
        {"render 5000 sprites: scene graph / plain SDL loop", "BM_SceneGraph/5000", "BM_PlainLoop/5000"}};
    const std::vector<std::string> scenes =
        platform::ReadBuildList(platform::ContentFolder::Locate("") + "/scenes/build.json");
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string arg = "/" + std::to_string(i);
        // One scene's three runs together, so that it is entered once.
        for (auto* b : {benchmark::RegisterBenchmark("BM_SceneFrame", BM_SceneFrame),
                        benchmark::RegisterBenchmark("BM_SceneGeometry", BM_SceneGeometry),
                        benchmark::RegisterBenchmark("BM_ScenePlainCopies", BM_ScenePlainCopies)})
            b->Arg(static_cast<int64_t>(i))
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        ratios.push_back({"frame " + scenes[i] + ": renderer / plain copies", "BM_SceneFrame" + arg,
                          "BM_ScenePlainCopies" + arg});
        ratios.push_back({"frame " + scenes[i] + ": general geometry / plain copies",
                          "BM_SceneGeometry" + arg, "BM_ScenePlainCopies" + arg});
    }
    return bench_support::RunWithRatios(argc, argv, ratios);
}
