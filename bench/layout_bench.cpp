// Rectangle layout as a frame runs it: a node near the top of the canvas moves, the world re-places its
// root canvas, and the draw walk reads every node's world corners (what drawing and hit testing ask for).
// Measured on a 64-deep chain and on a 10,000-node wide tree, against a plain loop over a flat array of
// parent indices that computes the same rectangles with the same formulas, in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/display.h"
#include "platform/scene/draw_walk.h"
#include "platform/scene/world.h"
#include "ratio_reporter.h"

namespace {

using platform::Affine2;
using platform::Vec2;
using platform::Vec3;

constexpr int kScreenW = 1920;
constexpr int kScreenH = 1080;

// One node's own values, as the scene sets them.
struct Local {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 scale;
    float rotation;
};

// Varied placement so that no term of the arithmetic is trivial: point and stretched anchors, off-centre
// pivots, some rotation and scale.
Local Varied(int i) {
    const float f = static_cast<float>(i % 11);
    Local l;
    if (i % 3 == 0) {
        l.anchorMin = {0.1f, 0.2f};
        l.anchorMax = {0.9f, 0.7f};
    } else {
        l.anchorMin = l.anchorMax = {0.5f, 0.25f + 0.05f * f};
    }
    l.pivot = {0.5f, i % 2 ? 0.5f : 0.25f};
    l.anchoredPosition = {f * 3.f - 15.f, 7.f - f};
    l.sizeDelta = {40.f + f, 30.f - f};
    l.scale = {i % 4 ? 1.f : 0.98f, i % 4 ? 1.f : 1.02f, 1.f};
    l.rotation = static_cast<float>(i % 5) - 2.f;
    return l;
}

void Apply(platform::NodeRect& r, const Local& l) {
    r.SetAnchorMin(l.anchorMin);
    r.SetAnchorMax(l.anchorMax);
    r.SetPivot(l.pivot);
    r.SetAnchoredPosition(l.anchoredPosition);
    r.SetSizeDelta(l.sizeDelta);
    r.SetLocalScale(l.scale);
    r.SetZRotation(l.rotation);
}

// The top node moves between these two every frame.
constexpr Vec2 kTopAt[2] = {{10.f, 20.f}, {12.f, 18.f}};

// The shape under the top node: `depth` levels of `fanOut` children each (a chain has a fan-out of 1).
struct Shape {
    int depth;
    int fanOut;
};

// The same tree twice: as scene nodes in a world (canvas > top > shape) and as a flat array in tree order.
struct Fixture {
    platform::World world;
    platform::SceneNode* top = nullptr;
    std::vector<int> parents;
    std::vector<Local> locals;

    explicit Fixture(Shape shape) {
        world.SetScreenSize(kScreenW, kScreenH);
        auto canvas = std::make_unique<platform::SceneNode>("Canvas");
        auto* scaler = canvas->AddComponent<platform::ScreenScaler>();
        scaler->referenceResolution = {1280.f, 720.f};
        platform::SceneNode* root = world.AddRoot(std::move(canvas));
        parents.push_back(-1);
        locals.push_back(LocalOf(*root));
        top = Add(root, 0, 0);
        top->Rect().SetAnchoredPosition(kTopAt[0]);
        locals[1].anchoredPosition = kTopAt[0];
        Grow(top, 1, shape, 1);
    }

    Local LocalOf(const platform::SceneNode& n) const {
        const auto& r = n.Rect();
        return {r.AnchorMin(), r.AnchorMax(),  r.Pivot(),    r.AnchoredPosition(),
                r.SizeDelta(), r.LocalScale(), r.ZRotation()};
    }

    platform::SceneNode* Add(platform::SceneNode* parent, int parentIndex, int i) {
        platform::SceneNode* n = parent->CreateChild("n" + std::to_string(locals.size()));
        Apply(n->Rect(), Varied(i));
        parents.push_back(parentIndex);
        locals.push_back(Varied(i));
        return n;
    }

    // Depth first, so the flat array is in draw order.
    void Grow(platform::SceneNode* parent, int parentIndex, Shape shape, int level) {
        if (level > shape.depth) return;
        for (int c = 0; c < shape.fanOut; ++c) {
            const int index = static_cast<int>(locals.size());
            platform::SceneNode* n = Add(parent, parentIndex, index);
            Grow(n, index, shape, level + 1);
        }
    }

    size_t Count() const { return locals.size(); }
};

// The frame's rectangle work through the engine: move the top, re-place the canvas, walk and read.
void EngineFrame(Fixture& f, int64_t frame, std::vector<std::array<Vec2, 4>>& corners) {
    f.top->Rect().SetAnchoredPosition(kTopAt[frame & 1]);
    f.world.ApplyScalers();
    size_t i = 0;
    platform::WalkDrawOrder(f.world, [&](platform::SceneNode& n, const platform::DrawState&) {
        corners[i++] = n.Rect().WorldCorners();
    });
}

// The same rectangles by hand: parent size and rect min, anchor corners, own size, pivot point,
// translate * rotate * scale, the parent's world times that, the four corners.
struct HandLayout {
    std::vector<Vec2> size, rectMin;
    std::vector<Affine2> world;

    explicit HandLayout(size_t n) : size(n), rectMin(n), world(n) {}

    void Run(const std::vector<int>& parents, const std::vector<Local>& locals,
             std::vector<std::array<Vec2, 4>>& corners) {
        for (size_t i = 0; i < locals.size(); ++i) {
            const Local& l = locals[i];
            const int p = parents[i];
            Vec2 a0{}, a1{};
            if (p >= 0) {
                a0 = rectMin[p] + Vec2::Scale(l.anchorMin, size[p]);
                a1 = rectMin[p] + Vec2::Scale(l.anchorMax, size[p]);
            }
            size[i] = (a1 - a0) + l.sizeDelta;
            rectMin[i] = -Vec2::Scale(l.pivot, size[i]);
            const Vec2 pivotPoint = Vec2::Lerp(a0, a1, l.pivot) + l.anchoredPosition;
            const Affine2 local = Affine2::Translate(pivotPoint) * Affine2::RotateDeg(l.rotation) *
                                  Affine2::Scale({l.scale.x, l.scale.y});
            world[i] = p >= 0 ? world[p] * local : local;
            const Vec2 mn = rectMin[i];
            const Vec2 mx = mn + size[i];
            const Affine2& w = world[i];
            corners[i] = {w.Apply(mn), w.Apply({mn.x, mx.y}), w.Apply(mx), w.Apply({mx.x, mn.y})};
        }
    }
};

void HandFrame(Fixture& f, HandLayout& hand, int64_t frame, std::vector<std::array<Vec2, 4>>& corners) {
    f.locals[1].anchoredPosition = kTopAt[frame & 1];
    hand.Run(f.parents, f.locals, corners);
}

// Both paths must give the same corners, bit for bit, or the comparison means nothing.
bool SameCorners(Fixture& f) {
    std::vector<std::array<Vec2, 4>> engine(f.Count()), hand(f.Count());
    HandLayout layout(f.Count());
    for (int64_t frame : {1, 0}) {
        EngineFrame(f, frame, engine);
        HandFrame(f, layout, frame, hand);
        if (engine != hand) return false;
    }
    return true;
}

Shape ShapeOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

void BM_EngineLayout(benchmark::State& state) {
    Fixture f(ShapeOf(state));
    if (!SameCorners(f)) {
        state.SkipWithError("the engine and the hand loop disagree on the corners");
        return;
    }
    std::vector<std::array<Vec2, 4>> corners(f.Count());
    int64_t frame = 0;
    for (auto _ : state) {
        EngineFrame(f, ++frame, corners);
        benchmark::DoNotOptimize(corners.data());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(f.Count());
}

// Nothing moves: every read is answered from the cache (the frames between changes).
void BM_EngineLayoutUnchanged(benchmark::State& state) {
    Fixture f(ShapeOf(state));
    std::vector<std::array<Vec2, 4>> corners(f.Count());
    for (auto _ : state) {
        EngineFrame(f, 0, corners);
        benchmark::DoNotOptimize(corners.data());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(f.Count());
}

void BM_HandLayout(benchmark::State& state) {
    Fixture f(ShapeOf(state));
    HandLayout hand(f.Count());
    std::vector<std::array<Vec2, 4>> corners(f.Count());
    int64_t frame = 0;
    for (auto _ : state) {
        HandFrame(f, hand, ++frame, corners);
        benchmark::DoNotOptimize(corners.data());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = static_cast<double>(f.Count());
}

// {depth, fan-out}: a 64-deep chain, and 100 children of 100 children each.
void Shapes(benchmark::internal::Benchmark* b) {
    b->Args({64, 1})->Args({2, 100})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_EngineLayout)->Apply(Shapes);
BENCHMARK(BM_EngineLayoutUnchanged)->Apply(Shapes);
BENCHMARK(BM_HandLayout)->Apply(Shapes);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"64-deep chain: engine / hand loop (aim: within 3)", "BM_EngineLayout/64/1", "BM_HandLayout/64/1"},
         {"10,000-node tree: engine / hand loop (aim: within 3)", "BM_EngineLayout/2/100",
          "BM_HandLayout/2/100"},
         {"64-deep chain, nothing moved: engine / hand loop", "BM_EngineLayoutUnchanged/64/1",
          "BM_HandLayout/64/1"},
         {"10,000-node tree, nothing moved: engine / hand loop", "BM_EngineLayoutUnchanged/2/100",
          "BM_HandLayout/2/100"}});
}
