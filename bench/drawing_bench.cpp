// A long crayon stroke over a canvas whose pool holds 10,000 stamps, all shown: one frame of the game with
// the finger moving the crayon's tip to a new place (the drawing controller finds the canvas under the tip,
// checks the place against every stamp and moves the next one there), against one frame in which a plain
// loop places the next of 10,000 plain sprites the same way. Also a filled stroke of ten stamps a frame
// against ten plain sprites a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/component_catalog.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "ratio_reporter.h"

namespace {

constexpr int kStamps = 10000;
// The stroke walks a 100 x 100 grid of places 10 units apart: 10,000 different places on the canvas.
constexpr int kSide = 100;
constexpr float kSpacing = 10.f;

// Which of the two scenes: a canvas with a crayon (its strokes filled or not), or plain sprites.
enum class Kind { Dots, Filled, Sprites };

std::string SceneText(Kind kind) {
    const bool fill = kind == Kind::Filled;
    return R"({"nodes": [
  {"name": "Engine", "components": [{"type": "MrvEngine", "m_systemTemplates": [
    {"name": "Persisters", "components": [{"type": "GamePersisters"}], "children": [{"name": "P", "components": [{"type": "KvoPersister"}]}]},
    {"name": "Play", "components": [{"type": "KvoSystem"}]}]}]},
  {"name": "Canvas", "components": [{"type": "ScreenScaler", "referenceResolution": [1280, 1280], "match": 0}], "children": [
    {"name": "Controller", "components": [{"type": "KvoGameController", "m_screenId": "bench", "m_mainScreen": "/Canvas/Main", "m_objectRoot": "/Canvas/Main"}]},
    {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": ["/Canvas/Controller"]}]},
    {"name": "Main", "rect": {"size": [1280, 1280]}, "children": [
      {"name": "Paper", "rect": {"size": [1200, 1200]}, "components": [{"type": "KvoObject"},
         {"type": "KvoCanvas", "m_canvasArea": "Area", "m_reference": "Area/Dot", "m_size": [12, 12],
          "m_maxCapacity": 10000, "m_isRecycleable": true, "m_fillStroke": )" +
           std::string(fill ? "true" : "false") + R"(}],
       "children": [{"name": "Area", "rect": {"size": [1200, 1200]}, "children": [
         {"name": "Dot", "rect": {"size": [12, 12]}, "components": [{"type": "ImageView", "sprite": "dot", "pointerTarget": false}]}]}]},
      {"name": "Sprites", "rect": {"size": [1200, 1200]}},
      {"name": "Crayon", "rect": {"pos": [-560, -560], "size": [40, 40]}, "components": [{"type": "KvoObject"},
         {"type": "ImageView"}, {"type": "KvoDraggable"}, {"type": "KvoDrawer", "m_drawArea": "Tip", "m_color": [1, 0, 0, 1]}],
       "children": [{"name": "Tip", "rect": {"size": [2, 2]}}]}]}]}]})";
}

// Place i of the stroke, in screen pixels (the canvas is 1280 x 1280 at scale 1, centred).
platform::Vec2 Place(long i) {
    const long n = i % (kSide * kSide);
    const long row = n / kSide, column = n % kSide;
    // Back and forth, row by row: every step is a short one, as a finger moves.
    const long x = row % 2 == 0 ? column : kSide - 1 - column;
    return {640.f - 495.f + static_cast<float>(x) * kSpacing,
            640.f - 495.f + static_cast<float>(row) * kSpacing};
}

struct Stroke {
    explicit Stroke(Kind kind) {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        static bool registered = [] {
            Luntor::Kivo::RegisterAllComponents();
            return true;
        }();
        (void)registered;
        platform::headless::HeadlessBackend::Options options;
        options.screenWidth = 1280;
        options.screenHeight = 1280;
        backend = std::make_unique<platform::headless::HeadlessBackend>(options);
        const std::string text = SceneText(kind);
        backend->GetWorld().SetBuildList({"bench"});
        backend->GetWorld().SetSceneSource([text](const std::string&, int) {
            return platform::SceneLoader().LoadText(text, "bench.json").roots;
        });
        backend->GetWorld().LoadSceneNow("bench");
        finger = std::make_unique<platform::headless::ScriptedPointer>(*backend);
        finger->Frames(2);
        platform::SceneNode* paper = backend->GetWorld().Find("/Canvas/Main/Paper");
        sprites = backend->GetWorld().Find("/Canvas/Main/Sprites");
        if (kind == Kind::Sprites) {
            // As many copies of the stamp as the pool holds, under a node of their own; no canvas.
            platform::SceneNode* dot = backend->GetWorld().Find("/Canvas/Main/Paper/Area/Dot");
            for (int i = 0; i < kStamps; ++i) platform::Instantiate(*dot, sprites, true);
            paper->Destroy();
            finger->Frames(1);
            for (long i = 0; i < kStamps; ++i) PlaceSprite(i);
            return;
        }
        canvas = paper->GetComponent<Mirovan::Kivo::KvoCanvas>();
        // Pick the crayon up and draw until every stamp is shown: the stroke is long from here on.
        finger->Press(1, {80.f, 80.f});
        for (long i = 0; i < kStamps; ++i) Step(i);
        for (platform::ImageView* stamp : canvas->Renderers()) shown += stamp->Node()->ActiveSelf() ? 1 : 0;
    }
    ~Stroke() {
        if (canvas) finger->Release(1);
    }

    // One frame of the game with the tip moved to place i.
    void Step(long i) {
        finger->Move(1, Place(i));
        finger->Frames(1);
    }
    // What the canvas does to a stamp, done to plain sprite i by hand.
    void PlaceSprite(long i) {
        platform::SceneNode* node = sprites->Children()[static_cast<size_t>(i % kStamps)].get();
        node->Rect().SetWorldPosition(Place(i));
        Mirovan::NodeRectExtensions::SetSize(node, {12.f, 12.f});
        node->GetComponent<platform::ImageView>()->color = {1.f, 0.f, 0.f, 1.f};
        node->SetActive(true);
    }

    std::unique_ptr<platform::headless::HeadlessBackend> backend;
    std::unique_ptr<platform::headless::ScriptedPointer> finger;
    Mirovan::Kivo::KvoCanvas* canvas = nullptr;
    platform::SceneNode* sprites = nullptr;
    // Stamps shown once the stroke is long: all of the pool, or the stroke missed the canvas.
    int shown = 0;
};

Stroke& Shared(Kind kind) {
    static Stroke dots(Kind::Dots);
    static Stroke filled(Kind::Filled);
    static Stroke sprites(Kind::Sprites);
    return kind == Kind::Dots ? dots : kind == Kind::Filled ? filled : sprites;
}

void BM_StrokeThroughTheDrawingController(benchmark::State& state) {
    Stroke& s = Shared(Kind::Dots);
    if (s.shown != kStamps) state.SkipWithError("the stroke does not cover the canvas's pool");
    long i = kStamps;
    for (auto _ : state) s.Step(i++);
    benchmark::DoNotOptimize(s.canvas->CurIdx());
}
BENCHMARK(BM_StrokeThroughTheDrawingController)->Unit(benchmark::kMicrosecond);

void BM_PlainSpritesPlacedByHand(benchmark::State& state) {
    Stroke& s = Shared(Kind::Sprites);
    long i = kStamps;
    for (auto _ : state) {
        s.PlaceSprite(i++);
        s.finger->Frames(1);
    }
}
BENCHMARK(BM_PlainSpritesPlacedByHand)->Unit(benchmark::kMicrosecond);

// Every other place of the grid: each frame's step is two places long, which a filled stroke of 12-unit
// stamps (4 units apart) fills with five.
void BM_FilledStrokeThroughTheDrawingController(benchmark::State& state) {
    Stroke& s = Shared(Kind::Filled);
    if (s.shown != kStamps) state.SkipWithError("the stroke does not cover the canvas's pool");
    long i = kStamps;
    for (auto _ : state) {
        i += 2;
        s.Step(i);
    }
    benchmark::DoNotOptimize(s.canvas->CurIdx());
}
BENCHMARK(BM_FilledStrokeThroughTheDrawingController)->Unit(benchmark::kMicrosecond);

void BM_FivePlainSpritesPlacedByHand(benchmark::State& state) {
    Stroke& s = Shared(Kind::Sprites);
    long i = kStamps;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) s.PlaceSprite(i++);
        s.finger->Frames(1);
    }
}
BENCHMARK(BM_FivePlainSpritesPlacedByHand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"stroke frame / plain sprites frame", "BM_StrokeThroughTheDrawingController",
          "BM_PlainSpritesPlacedByHand"},
         {"filled stroke frame / five plain sprites frame", "BM_FilledStrokeThroughTheDrawingController",
          "BM_FivePlainSpritesPlacedByHand"}});
}
