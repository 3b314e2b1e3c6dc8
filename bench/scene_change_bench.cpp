// A scene change with a large play state: two play scenes of N saveable toys each; one change saves every
// toy of the scene left, writes the play-state file (2 N saved toys), loads the other scene, restores its
// toys from their records and runs its first frame. Against the bare parse of the same files (the scene
// loaded and the play-state file written) in the same run, for 10 and 1,000 toys, so the growth shows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/component_catalog.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "one_game.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "play_scene_text.h"
#include "ratio_reporter.h"

namespace {

// N saveable toys with a tap cycle each, spread over the screen.
std::string SceneText(int toys) {
    std::string objects;
    for (int i = 0; i < toys; ++i) {
        if (i) objects += ",";
        objects += R"({"name": "Toy)" + std::to_string(i) + R"(", "rect": {"pos": [)" +
                   std::to_string(i % 40 * 30 - 600) + ", " + std::to_string(i / 40 * 25 - 300) +
                   R"(], "size": [40, 40]}, "components": [{"type": "KvoObject", "m_isSaveable": true},
            {"type": "ImageView"},
            {"type": "KvoTappable", "m_tapData": [{"m_eventId": "a"}, {"m_eventId": "b"}]}]})";
    }
    return PlaySceneText(objects);
}

std::string ReadAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two scenes of N toys, each visited once, so that both are in the play state.
struct Game {
    explicit Game(int toyCount) : toys(toyCount), text(SceneText(toyCount)) {
        backend.GetWorld().SetBuildList({"a", "b"});
        backend.GetWorld().SetSceneSource([this](const std::string& name, int) {
            return platform::SceneLoader().LoadText(text, name + ".json").roots;
        });
        backend.GetWorld().LoadSceneNow("a");
        backend.Step(1.f / 60.f);
        Change();
        Change();
        saveFile = Mirovan::Kivo::KvoPersister::GetPath();
    }
    // Leaves the open scene for the other one and runs the new scene's first frame.
    void Change() {
        auto* controller =
            backend.GetWorld().Find("/Canvas/Controller")->GetComponent<Mirovan::Kivo::KvoGameController>();
        controller->ToScene(current == "a" ? "b" : "a");
        current = current == "a" ? "b" : "a";
        backend.Step(1.f / 60.f);
        backend.Step(1.f / 60.f);
    }
    int toys;
    std::string text;
    std::string current = "a";
    std::string saveFile;
    platform::headless::HeadlessBackend backend;
};

Game& GameOf(int toys) {
    return bench_support::GameOf<Game>(toys);
}

void BM_SceneChange(benchmark::State& state) {
    Game& g = GameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) g.Change();
    state.counters["save_bytes"] = static_cast<double>(ReadAll(g.saveFile).size());
}
BENCHMARK(BM_SceneChange)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SceneChange_BareParse(benchmark::State& state) {
    Game& g = GameOf(static_cast<int>(state.range(0)));
    const std::string save = ReadAll(g.saveFile);
    size_t members = 0;
    for (auto _ : state) {
        members += nlohmann::json::parse(g.text, nullptr, false).size();
        members += nlohmann::json::parse(save, nullptr, false).size();
        benchmark::DoNotOptimize(members);
    }
}
BENCHMARK(BM_SceneChange_BareParse)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"scene change, 1000 saved toys / bare parse", "BM_SceneChange/1000",
          "BM_SceneChange_BareParse/1000"},
         {"scene change, 10 saved toys / bare parse", "BM_SceneChange/10", "BM_SceneChange_BareParse/10"},
         {"scene change growth, 1000 over 10 toys", "BM_SceneChange/1000", "BM_SceneChange/10"},
         {"bare parse growth, 1000 over 10 toys", "BM_SceneChange_BareParse/1000",
          "BM_SceneChange_BareParse/10"}});
}
