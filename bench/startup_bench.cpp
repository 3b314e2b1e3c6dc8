// The launch of the shipped game to its first frame, against the bare parse of the files a launch reads
// (the build list, the first scene, the fonts list, every language table and the save files), in the same
// run. Two launches are measured: the real executable from fork to exit (headless, one frame, a tiny
// screenshot), and the same start inside this process (backend, engine with every system, first scene,
// one frame), which leaves out the process and the drawing. The data folder is that of a returning player:
// one launch with the demo script fills it first.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "app/consent_option.h"
#include "platform/content/content_folder.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "ratio_reporter.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the game executable with the arguments, its output thrown away; its exit status.
int RunGame(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv;
        std::string exe = PLAYSET_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The content folder and a data folder with a played session in it; removed at exit.
struct Setup {
    Setup() {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        Luntor::Kivo::RegisterAllComponents();
        content = platform::ContentFolder::Locate("");
        std::string pattern = (fs::temp_directory_path() / "playset-bench-start-XXXXXX").string();
        if (::mkdtemp(pattern.data())) data = pattern;
        const int played = RunGame({"--headless", "--save", "--consent-given", "--content", content, "--data",
                                    data.string(), "--script", content + "/scripts/demo.json", "--frames",
                                    "400", "--size", "64x64", "--screenshot", (data / "shot.png").string()});
        if (played != 0) std::fprintf(stderr, "the first launch failed: %d\n", played);
        const std::string scenes = content + "/scenes";
        buildList = platform::ReadBuildList(scenes + "/build.json");
        files.push_back(scenes + "/build.json");
        if (!buildList.empty()) files.push_back(scenes + "/" + buildList.front() + ".json");
        files.push_back(content + "/fonts.json");
        for (const auto& e : fs::directory_iterator(content + "/locale")) files.push_back(e.path());
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().extension() == ".txt") files.push_back(e.path());
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    std::string content;
    fs::path data;
    std::vector<std::string> buildList;
    std::vector<fs::path> files;
};

Setup& Shared() {
    static Setup s;
    return s;
}

void BM_Launch_Process(benchmark::State& state) {
    Setup& s = Shared();
    const std::vector<std::string> args = {
        "--headless", "--consent-given", "--content",    s.content,
        "--data",     s.data.string(),   "--frames",     "1",
        "--size",     "64x64",           "--screenshot", (s.data / "shot.png").string()};
    for (auto _ : state)
        if (RunGame(args) != 0) state.SkipWithError("the game did not start");
}
BENCHMARK(BM_Launch_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Launch_InProcess(benchmark::State& state) {
    Setup& s = Shared();
    for (auto _ : state) {
        platform::headless::HeadlessBackend::Options options;
        options.contentRoot = s.content;
        options.dataRoot = s.data.string();
        auto backend = std::make_unique<platform::headless::HeadlessBackend>(options);
        Luntor::Kivo::MarkConsentGiven();
        platform::World& world = backend->GetWorld();
        const std::string scenes = s.content + "/scenes";
        world.SetBuildList(platform::ReadBuildList(scenes + "/build.json"));
        world.SetSceneSource([scenes](const std::string& name, int) {
            return std::move(platform::SceneLoader().LoadFile(scenes + "/" + name + ".json").roots);
        });
        world.LoadSceneNow(world.BuildList().front());
        backend->Step(1.f / 60.f);
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Launch_InProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Launch_BareParse(benchmark::State& state) {
    Setup& s = Shared();
    size_t members = 0;
    for (auto _ : state) {
        for (const fs::path& p : s.files) {
            const nlohmann::json j = nlohmann::json::parse(ReadAll(p), nullptr, false);
            members += j.size();
        }
        benchmark::DoNotOptimize(members);
    }
    state.counters["files"] = static_cast<double>(s.files.size());
}
BENCHMARK(BM_Launch_BareParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"launch process to first frame / bare parse", "BM_Launch_Process", "BM_Launch_BareParse"},
         {"start in process to first frame / bare parse", "BM_Launch_InProcess", "BM_Launch_BareParse"}});
}
