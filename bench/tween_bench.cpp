// 10,000 running move tweens advanced frame by frame at 1/60 s, against a hand-written loop that does the
// same interpolation on plain arrays in the same run. Global operator new is replaced by a counting one,
// so each benchmark also reports how many heap allocations a frame of running tweens makes (it must be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/scene/scene_node.h"
#include "ratio_reporter.h"

namespace {

using namespace Mirovan::Tween;

constexpr int kTweens = 10000;
constexpr float kDt = 1.f / 60.f;
// A runtime value, so neither loop can fold the curve away.
volatile int g_ease = static_cast<int>(Easing::OutQuad);

float Spread(int i, int mod, float scale) {
    return static_cast<float>(i % mod) * scale;
}

// Nodes with one endless (Yoyo) move tween each, already past their first frame.
struct TweenWorld {
    std::unique_ptr<platform::SceneNode> root = std::make_unique<platform::SceneNode>("Root");
    std::vector<std::unique_ptr<CTweenMove>> tweens;

    TweenWorld() {
        tweens.reserve(kTweens);
        const auto ease = static_cast<Easing>(g_ease);
        for (int i = 0; i < kTweens; ++i) {
            platform::SceneNode* node = root->CreateChild("n" + std::to_string(i));
            node->Rect().SetAnchoredPosition({Spread(i, 97, 3.f), Spread(i, 89, 2.f)});
            auto tween =
                std::make_unique<CTweenMove>(node, platform::Vec2{Spread(i, 83, 5.f), Spread(i, 79, 7.f)},
                                             1.f + Spread(i, 7, 0.25f), ease, TargetType::NodeRect);
            tween->SetLoop(-1, Loop::Yoyo).Start();
            tween->UpdateTween(kDt);
            tweens.push_back(std::move(tween));
        }
    }
};

// One world for every benchmark here: the baseline writes the very nodes the tweens write, laid out in
// memory as they are.
TweenWorld& SharedWorld() {
    static TweenWorld world;
    return world;
}

void ReportAllocations(benchmark::State& state, size_t before, int64_t frames) {
    bench_support::ReportFrameAllocations(state, before, frames, kTweens, "ns_per_tween");
}

void BM_TweenMoveUpdate(benchmark::State& state) {
    TweenWorld& world = SharedWorld();
    const size_t before = bench_support::Allocations();
    for (auto _ : state)
        for (auto& tween : world.tweens) benchmark::DoNotOptimize(tween->UpdateTween(kDt));
    ReportAllocations(state, before, state.iterations());
}
BENCHMARK(BM_TweenMoveUpdate)->Unit(benchmark::kMicrosecond);

// The same tweens as one set on a chainer, as play objects and screens run them.
void BM_TweenChainerUpdate(benchmark::State& state) {
    TweenWorld& world = SharedWorld();
    CTweenChainer chainer;
    std::vector<ITween*> all;
    for (auto& t : world.tweens) all.push_back(t.get());
    chainer.Add(all);
    chainer.PlayExistingAll();
    chainer.Update(kDt);
    const size_t before = bench_support::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(chainer.Update(kDt));
    ReportAllocations(state, before, state.iterations());
}
BENCHMARK(BM_TweenChainerUpdate)->Unit(benchmark::kMicrosecond);

// The hand-written baseline: the same step rule (time advanced, fraction, curve, clamp, two values; at
// the step's end its end values, the Yoyo turn, then the frame that ends the next step's delay) on flat
// arrays, writing each position into the same nodes' rectangles as the tweens do (the renderer reads it
// there, so no path can skip that write).
struct HandTween {
    float startX, startY, endX, endY;
    float elapsed, duration;
    // Every tween has its own curve, as the engine's do.
    int ease;
    // The frame after a turn only ends the next step's delay.
    bool waiting;
    platform::NodeRect* rect;
};

// The world's tweens as flat records, at the start of their first interpolating frame.
std::vector<HandTween> HandTweensOf(TweenWorld& world) {
    std::vector<HandTween> tweens(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens[static_cast<size_t>(i)] = {Spread(i, 97, 3.f),
                                          Spread(i, 89, 2.f),
                                          Spread(i, 83, 5.f),
                                          Spread(i, 79, 7.f),
                                          0.f,
                                          1.f + Spread(i, 7, 0.25f),
                                          g_ease,
                                          false,
                                          &world.root->Children()[static_cast<size_t>(i)]->Rect()};
    return tweens;
}

void HandFrame(std::vector<HandTween>& tweens) {
    for (HandTween& t : tweens) {
        if (t.waiting) {
            t.waiting = false;
            t.rect->SetAnchoredPosition({t.startX, t.startY});
            continue;
        }
        t.elapsed += kDt;
        const float p = t.elapsed / t.duration;
        if (p > 1.f) {
            t.rect->SetAnchoredPosition({t.endX, t.endY});
            std::swap(t.startX, t.endX);
            std::swap(t.startY, t.endY);
            t.elapsed = 0.f;
            t.waiting = true;
            continue;
        }
        float e = CEasings::GetEasing(p, t.ease);
        if (!(e >= 0.f))
            e = 0.f;
        else if (e > 1.f)
            e = 1.f;
        t.rect->SetAnchoredPosition({t.startX + e * (t.endX - t.startX), t.startY + e * (t.endY - t.startY)});
    }
}

void BM_HandLoop(benchmark::State& state) {
    std::vector<HandTween> tweens = HandTweensOf(SharedWorld());
    const size_t before = bench_support::Allocations();
    for (auto _ : state) {
        HandFrame(tweens);
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before, state.iterations());
}

// Both sides must do the same work: over a few seconds of frames (every tween turning at least once), the
// loop writes every rectangle exactly as the tweens do.
bool HandLoopWritesWhatTheTweensWrite() {
    TweenWorld tweened, handled;
    std::vector<HandTween> hand = HandTweensOf(handled);
    for (int frame = 0; frame < 240; ++frame) {
        for (auto& tween : tweened.tweens) tween->UpdateTween(kDt);
        HandFrame(hand);
        for (size_t i = 0; i < hand.size(); ++i) {
            const platform::Vec2 a = tweened.root->Children()[i]->Rect().AnchoredPosition();
            const platform::Vec2 b = hand[i].rect->AnchoredPosition();
            if (a.x != b.x || a.y != b.y) {
                std::fprintf(stderr,
                             "tween %zu at frame %d: the tween writes (%g, %g), the hand loop (%g, %g)\n", i,
                             frame, static_cast<double>(a.x), static_cast<double>(a.y),
                             static_cast<double>(b.x), static_cast<double>(b.y));
                return false;
            }
        }
    }
    return true;
}

BENCHMARK(BM_HandLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The shared world first, so that the check's worlds leave it as every run lays it out.
    SharedWorld();
    if (!HandLoopWritesWhatTheTweensWrite()) return 1;
    return bench_support::RunWithRatios(
        argc, argv,
        {{"move tween update / hand loop (aim: within 4)", "BM_TweenMoveUpdate", "BM_HandLoop"},
         {"chainer update / hand loop (aim: within 4)", "BM_TweenChainerUpdate", "BM_HandLoop"}});
}
