// How a frame grows with the toys of a room: the shipped room with N more copies of a fridge food (the
// apple), all at rest on the floor, for 10, 100, 1,000 and 10,000 toys. Measured in frame time, one frame
// at a time: the steady frame (the median of a half second of frames) and its cost per toy, the room's
// first update after its load, the change from the menu into the room (the load and that first update),
// and the frame that holds the autosave's check against one without it (each frame of the check's period
// at its fastest over a few periods, so that the host's stray delays drop out). The ratios compare the
// sizes with each other and the check's frame with the others, all measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/autosaver.h"
#include "mirovan/serialization/game_persisters.h"
#include "one_game.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "ratio_reporter.h"

namespace {

constexpr float kDt = 1.f / 60.f;
// The autosave compares the state every half second: one check in every such run of frames.
constexpr int kCheckFrames = 30;

using Json = nlohmann::ordered_json;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Json* ChildNamed(Json& node, const std::string& name) {
    for (Json& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// The shipped room with `toys` copies of the apple standing in rows on the floor, clear of the strip.
std::string RoomWithFood(const std::string& roomText, int toys) {
    Json room = Json::parse(roomText);
    Json* holder = nullptr;
    for (Json& root : room["nodes"])
        if (root.value("name", "") == "Canvas") holder = &root;
    for (const char* name : {"Room", "Toys"}) holder = holder ? ChildNamed(*holder, name) : nullptr;
    Json* apple = holder ? ChildNamed(*holder, "Apple") : nullptr;
    if (!apple) return {};
    const Json food = *apple;
    for (int i = 0; i < toys; ++i) {
        Json copy = food;
        copy["name"] = "Food" + std::to_string(i);
        copy["rect"]["pos"] = {-800 + i % 64 * 25, -200 + i / 64 % 8 * 12};
        (*holder)["children"].push_back(std::move(copy));
    }
    return room.dump();
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The shipped game, headless, started on its menu, with the room grown by N toys.
struct Game {
    explicit Game(int toyCount) : toys(toyCount) {
        platform::headless::HeadlessBackend::Options options;
        options.contentRoot = PLAYSET_CONTENT;
        backend = std::make_unique<platform::headless::HeadlessBackend>(options);
        const std::string scenes = std::string(PLAYSET_CONTENT) + "/scenes";
        room = RoomWithFood(ReadAll(scenes + "/room.json"), toys);
        World().SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
        World().SetSceneSource([this, scenes](const std::string& name, int) {
            const std::string path = scenes + "/" + name + ".json";
            if (name == "room") return std::move(platform::SceneLoader().LoadText(room, path).roots);
            return std::move(platform::SceneLoader().LoadFile(path).roots);
        });
        World().LoadSceneNow(World().BuildList().front());
        backend->StepFrames(2, kDt);
        // A first visit writes the room's start; the measured ones restore it from the records.
        EnterRoom();
        LeaveRoom();
    }

    platform::World& World() { return backend->GetWorld(); }
    bool InRoom() { return World().ActiveSceneName() == "room"; }

    // Seconds the frame took.
    double TimedStep() {
        const auto start = std::chrono::steady_clock::now();
        backend->Step(kDt);
        return Seconds(std::chrono::steady_clock::now() - start);
    }
    // The frame that carries out the load, then the room's first update; seconds of each.
    std::pair<double, double> EnterRoom() {
        World().LoadScene("room");
        const double load = TimedStep();
        const double first = TimedStep();
        // The toys rest and the first writes are done before anything else is measured.
        backend->StepFrames(60, kDt);
        Flush();
        return {load, first};
    }
    void LeaveRoom() {
        World().LoadScene("menu");
        backend->StepFrames(3, kDt);
        Flush();
    }
    void Flush() {
        if (auto* engine = Mirovan::Core::MrvEngine::Instance())
            if (auto* persisters = engine->GetSystem<Mirovan::Serialization::GamePersisters>())
                persisters->Serializer().Flush();
    }

    int toys;
    std::string room;
    std::unique_ptr<platform::headless::HeadlessBackend> backend;
};

Game& GameOf(int toys) {
    return bench_support::GameOf<Game>(toys);
}

// Into the room from the menu: the frame that loads it and the room's first update.
void BM_SceneChange(benchmark::State& state) {
    Game& g = GameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto [load, first] = g.EnterRoom();
        state.SetIterationTime(load + first);
        g.LeaveRoom();
    }
    if (!g.InRoom() && g.World().ActiveSceneName() != "menu") state.SkipWithError("no room");
}

// The room's first update alone: its controllers start, the toys are restored and sorted.
void BM_FirstUpdate(benchmark::State& state) {
    Game& g = GameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(g.EnterRoom().second);
        g.LeaveRoom();
    }
}

// Half a second of the room at rest, one frame at a time.
std::vector<double> RestingFrames(Game& g) {
    std::vector<double> frames;
    frames.reserve(kCheckFrames);
    for (int i = 0; i < kCheckFrames; ++i) frames.push_back(g.TimedStep());
    return frames;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

Game& InRoom(benchmark::State& state) {
    Game& g = GameOf(static_cast<int>(state.range(0)));
    if (!g.InRoom()) g.EnterRoom();
    const platform::SceneNode* toys = g.World().Find("/Canvas/Room/Toys");
    if (!toys || toys->ChildCount() < static_cast<size_t>(g.toys))
        state.SkipWithError("the room has not all its toys");
    return g;
}

// The steady frame: the median frame of each half second (the autosave's check falls on one of them).
void BM_SteadyFrame(benchmark::State& state) {
    Game& g = InRoom(state);
    for (auto _ : state) state.SetIterationTime(Median(RestingFrames(g)));
}

// The same per toy of the scene's extra toys.
void BM_SteadyFramePerToy(benchmark::State& state) {
    Game& g = InRoom(state);
    for (auto _ : state) state.SetIterationTime(Median(RestingFrames(g)) / static_cast<double>(g.toys));
}

// The worst frame of each half second, the host's stray delays included.
void BM_WorstFrame(benchmark::State& state) {
    Game& g = InRoom(state);
    for (auto _ : state) {
        const std::vector<double> frames = RestingFrames(g);
        state.SetIterationTime(*std::max_element(frames.begin(), frames.end()));
    }
}

// Frames from one of the autosave's checks to the next, counted as its timer counts them.
int CheckPeriod() {
    float since = 0.f;
    int frames = 0;
    do {
        since += kDt;
        ++frames;
    } while (since < Mirovan::Kivo::KvoAutosaver::kCheck);
    return frames;
}

// Each frame of the check's period at its fastest over a few periods. A stray delay of the host lands
// on one period's frame, not on the same frame of every period; the check costs its frame every time.
std::vector<double> PeriodFloor(Game& g) {
    constexpr int kPeriods = 8;
    const int period = CheckPeriod();
    std::vector<double> floor(static_cast<size_t>(period), 1e9);
    for (int p = 0; p < kPeriods; ++p)
        for (double& frame : floor) frame = std::min(frame, g.TimedStep());
    return floor;
}

// The frame that holds the autosave's check: the slowest of the floors.
void BM_CheckFrame(benchmark::State& state) {
    Game& g = InRoom(state);
    for (auto _ : state) {
        const std::vector<double> floor = PeriodFloor(g);
        state.SetIterationTime(*std::max_element(floor.begin(), floor.end()));
    }
}

// A frame without the check, measured the same way: the floors' median.
void BM_QuietFrame(benchmark::State& state) {
    Game& g = InRoom(state);
    for (auto _ : state) state.SetIterationTime(Median(PeriodFloor(g)));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int toys : {10, 100, 1000, 10000}) b->Arg(toys);
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// The loads take half a second at 10,000 toys: a few of them, the median of seven runs, as one run
// against another wandered by a third.
BENCHMARK(BM_SceneChange)->Apply(Sizes)->Iterations(3)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstUpdate)->Apply(Sizes)->Iterations(3)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SteadyFrame)->Apply(Sizes)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SteadyFramePerToy)->Apply(Sizes)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_WorstFrame)->Apply(Sizes)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckFrame)->Apply(Sizes)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_QuietFrame)->Apply(Sizes)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"steady frame per toy, 10000 over 100 toys (aim <= 1.5)", "BM_SteadyFramePerToy/10000",
          "BM_SteadyFramePerToy/100"},
         {"steady frame per toy, 1000 over 100 toys", "BM_SteadyFramePerToy/1000",
          "BM_SteadyFramePerToy/100"},
         {"steady frame, 10000 over 100 toys", "BM_SteadyFrame/10000", "BM_SteadyFrame/100"},
         {"first update growth, 10000 over 1000 toys (aim <= 11)", "BM_FirstUpdate/10000",
          "BM_FirstUpdate/1000"},
         {"scene change growth, 10000 over 1000 toys (aim <= 11)", "BM_SceneChange/10000",
          "BM_SceneChange/1000"},
         {"autosave check's frame / a frame without it, 10000 toys (aim <= 1.2)", "BM_CheckFrame/10000",
          "BM_QuietFrame/10000"},
         {"autosave check's frame / a frame without it, 1000 toys", "BM_CheckFrame/1000",
          "BM_QuietFrame/1000"},
         {"worst frame of a half second / steady, 10000 toys (host delays included)", "BM_WorstFrame/10000",
          "BM_SteadyFrame/10000"}});
}
