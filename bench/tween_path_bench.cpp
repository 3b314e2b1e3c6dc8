// The game's own tween path: 10,000 play objects, each with a move behaviour (endless Yoyo, OutQuad,
// durations 1 to 2.5 s) started through its object's tweener, advanced frame by frame at 1/60 s by the
// game controller's frame (its component controllers, then every object). The baseline is a hand loop over
// flat arrays that computes the same positions with the same step rule and writes them to the same node
// rectangles. Both report their heap allocations per frame (there must be none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "app/component_catalog.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/game_persisters.h"
#include "mirovan/tween/core/easing.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "play_scene_text.h"
#include "ratio_reporter.h"

using namespace Mirovan::Kivo;

namespace {

constexpr int kObjects = 10000;
constexpr float kDt = 1.f / 60.f;

float Spread(int i, int mod, float scale) {
    return static_cast<float>(i % mod) * scale;
}

platform::Vec2 StartOf(int i) {
    return {Spread(i, 97, 3.f), Spread(i, 89, 2.f)};
}
platform::Vec2 EndOf(int i) {
    return {Spread(i, 83, 5.f), Spread(i, 79, 7.f)};
}
float DurationOf(int i) {
    return 1.f + Spread(i, 7, 0.25f);
}

// withGestures: each object also answers taps, as the room's toys do (a gesture handler and an updateable
// tap component, resting between taps).
std::string SceneText(bool withGestures) {
    std::string objects;
    objects.reserve(static_cast<size_t>(kObjects) * 420);
    for (int i = 0; i < kObjects; ++i) {
        const platform::Vec2 from = StartOf(i), to = EndOf(i);
        if (i) objects += ",";
        objects +=
            R"({"name": "Toy)" + std::to_string(i) + R"(", "rect": {"pos": [)" + std::to_string(from.x) +
            ", " + std::to_string(from.y) + R"(]}, "components": [{"type": "KvoObject"},)" +
            (withGestures ? R"({"type": "KvoTappable"},)" : "") + R"(
            {"type": "TweenMove", "m_tweenData": {"m_id": "tw_float"}, "m_type": "NodeRect",
             "m_loopData": {"m_loopCount": -1, "m_loopType": "Yoyo"}, "m_moveData": [{"m_pos": [)" +
            std::to_string(to.x) + ", " + std::to_string(to.y) +
            R"(], "m_tween": {"m_easeType": "OutQuad", "m_timeData": {"m_duration": {"m_min": )" +
            std::to_string(DurationOf(i)) + R"(, "m_max": )" + std::to_string(DurationOf(i)) + "}}}}]}]}";
    }
    return PlaySceneText(objects);
}

// The scene, loaded and started once, with every object's move playing and past its first frame.
struct PlayWorld {
    explicit PlayWorld(bool withGestures) {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        static const bool registered = [] {
            Luntor::Kivo::RegisterAllComponents();
            return true;
        }();
        (void)registered;
        const std::string text = SceneText(withGestures);
        backend.GetWorld().SetBuildList({"bench"});
        backend.GetWorld().SetSceneSource([text](const std::string&, int) {
            return platform::SceneLoader().LoadText(text, "bench.json").roots;
        });
        backend.GetWorld().LoadSceneNow("bench");
        backend.Step(kDt);
        controller = backend.GetWorld().Find("/Canvas/Controller")->GetComponent<KvoGameController>();
        for (auto& [id, obj] : controller->Objects()) {
            objects.push_back(obj);
            obj->Tweener().PlayExistingTween("tw_float");
        }
        Frame();
        // The scene's first save is written in the background: done before any frame is counted, so its
        // allocations are not taken for a frame's.
        Mirovan::Core::MrvEngine::Instance()
            ->GetSystem<Mirovan::Serialization::GamePersisters>()
            ->Serializer()
            .Flush();
    }
    // The game controller's frame, as the scene starter runs it.
    void Frame() { controller->UpdateSceneController(kDt); }

    platform::headless::HeadlessBackend backend;
    KvoGameController* controller = nullptr;
    std::vector<KvoObject*> objects;
};

PlayWorld& Shared() {
    static PlayWorld world(false);
    return world;
}
PlayWorld& Toys() {
    static PlayWorld world(true);
    return world;
}

void BM_PlayObjectMoves(benchmark::State& state) {
    PlayWorld& world = Shared();
    if (world.objects.size() != static_cast<size_t>(kObjects)) state.SkipWithError("the scene did not load");
    const size_t before = bench_support::Allocations();
    for (auto _ : state) world.Frame();
    bench_support::ReportFrameAllocations(state, before, state.iterations(), kObjects, "ns_per_tween");
}
BENCHMARK(BM_PlayObjectMoves)->Unit(benchmark::kMicrosecond);

// The same moves on objects that also answer taps, the shape of the game's toys.
void BM_ToyMoves(benchmark::State& state) {
    PlayWorld& world = Toys();
    if (world.objects.size() != static_cast<size_t>(kObjects)) state.SkipWithError("the scene did not load");
    const size_t before = bench_support::Allocations();
    for (auto _ : state) world.Frame();
    bench_support::ReportFrameAllocations(state, before, state.iterations(), kObjects, "ns_per_tween");
}
BENCHMARK(BM_ToyMoves)->Unit(benchmark::kMicrosecond);

// The hand-written baseline: per tween its start, end, elapsed time, length and curve, the same step rule
// (a first frame that only ends the delay, time advanced, fraction, curve, clamp, the Yoyo turn) and the
// same write to the node's rectangle.
struct HandTween {
    float startX, startY, endX, endY;
    float elapsed, length;
    int ease;
    bool waiting;
};

void HandLoop(benchmark::State& state, PlayWorld& world) {
    std::vector<HandTween> tweens(kObjects);
    std::vector<platform::NodeRect*> rects(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        const platform::Vec2 from = StartOf(i), to = EndOf(i);
        const auto k = static_cast<size_t>(i);
        tweens[k] = {
            from.x, from.y, to.x, to.y, 0.f, DurationOf(i), static_cast<int>(Mirovan::Tween::Easing::OutQuad),
            false};
        rects[k] = &world.objects[k]->Node()->Rect();
    }
    const size_t before = bench_support::Allocations();
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            HandTween& t = tweens[i];
            if (t.waiting) {
                t.waiting = false;
                rects[i]->SetAnchoredPosition({t.startX, t.startY});
                continue;
            }
            t.elapsed += kDt;
            const float p = t.elapsed / t.length;
            if (p > 1.f) {
                std::swap(t.startX, t.endX);
                std::swap(t.startY, t.endY);
                t.elapsed = 0.f;
                t.waiting = true;
                rects[i]->SetAnchoredPosition({t.startX, t.startY});
                continue;
            }
            float e = Mirovan::Tween::CEasings::GetEasing(p, t.ease);
            if (!(e >= 0.f))
                e = 0.f;
            else if (e > 1.f)
                e = 1.f;
            rects[i]->SetAnchoredPosition(
                {t.startX + e * (t.endX - t.startX), t.startY + e * (t.endY - t.startY)});
        }
        benchmark::ClobberMemory();
    }
    bench_support::ReportFrameAllocations(state, before, state.iterations(), kObjects, "ns_per_tween");
}
void BM_HandLoopOnTheSameRects(benchmark::State& state) {
    HandLoop(state, Shared());
}
BENCHMARK(BM_HandLoopOnTheSameRects)->Unit(benchmark::kMicrosecond);

// The same loop on the toys' rectangles, which lie in nodes that also carry the tap's pointer trigger.
void BM_HandLoopOnTheToysRects(benchmark::State& state) {
    HandLoop(state, Toys());
}
BENCHMARK(BM_HandLoopOnTheToysRects)->Unit(benchmark::kMicrosecond);

// The same frames with every player taken out of the scene's batch: each tween updated through its
// player, its set and its own object, as before the batch. Runs last, since it leaves the players so.
void BM_PlayObjectMovesWithoutTheBatch(benchmark::State& state) {
    PlayWorld& world = Shared();
    for (KvoObject* obj : world.objects) obj->Tweener().UseBatch(nullptr);
    const size_t before = bench_support::Allocations();
    for (auto _ : state) world.Frame();
    bench_support::ReportFrameAllocations(state, before, state.iterations(), kObjects, "ns_per_tween");
}
BENCHMARK(BM_PlayObjectMovesWithoutTheBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"play objects' moves / hand loop on the same rects (aim: within 2)", "BM_PlayObjectMoves",
          "BM_HandLoopOnTheSameRects"},
         {"toys' moves (objects that answer taps) / hand loop on their rects (aim: within 2)", "BM_ToyMoves",
          "BM_HandLoopOnTheToysRects"},
         {"the same without the batch / hand loop", "BM_PlayObjectMovesWithoutTheBatch",
          "BM_HandLoopOnTheSameRects"}});
}
