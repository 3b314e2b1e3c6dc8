// The cost of a frame while a cross-promotion request is held open by a server that never answers,
// against the same frame with no request under way. Both run the cross-promotion system with its banner
// and popup; the pending side also steps the web requests, which must not wait on the network.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/component_catalog.h"
#include "crosspromo/cross_promo_manager.h"
#include "mirovan/core/engine.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "ratio_reporter.h"

namespace {

// Holds every request open for as long as the server runs.
class StallServer {
public:
    // The port is bound before the thread starts, so Url() is usable as soon as the constructor
    // returns, and connections can queue while listen_after_bind() gets going.
    StallServer() {
        // The handler holds its request by sleeping in 5 ms steps until m_stopping is set; only
        // then does it answer, with an empty JSON object.
        m_server.Get("/feed.json", [this](const httplib::Request&, httplib::Response& res) {
            while (!m_stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("{}", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~StallServer() {
        // The flag must be set before the join: a handler still looping would keep
        // listen_after_bind() from returning, and the join would wait forever.
        m_stopping = true;
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/feed.json"; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    // Atomic because the destructor's thread writes it while the server's threads poll it.
    std::atomic<bool> m_stopping{false};
};

// The scene text for both sides, which differ only in the url. It is spliced into the JSON
// unescaped, so it must hold no quote or backslash.
std::string Scene(const std::string& url) {
    std::string icons;
    // Yields Icon0 to Icon3 with a comma before each but the first. The names have to agree with
    // the banner's m_icons list below.
    for (int i = 0; i < 4; ++i)
        icons += std::string(i ? "," : "") + R"({"name": "Icon)" + std::to_string(i) +
                 R"(", "rect": {"size": [100, 100]}, "components": [{"type": "ImageView"},
                    {"type": "BannerIcon", "m_image": ".", "m_placeHolder": "."}]})";
    return R"({"nodes": [{"name": "Engine", "components": [{"type": "ScreenScaler"}, {"type": "MrvEngine",
        "m_systemTemplates": [
          {"name": "Persisters", "components": [{"type": "GamePersisters"}],
           "children": [{"name": "Data", "components": [{"type": "CrossPromoPersister"}]}]},
          {"name": "CrossPromo", "components": [{"type": "CrossPromoManager", "m_jsonUrlAndroid": ")" +
           url +
           R"(", "m_banner": "Banner", "m_popup": "Popup", "m_connectTimeout": 60, "m_requestTimeout": 600}],
           "children": [
             {"name": "Banner", "rect": {"size": [1000, 100]}, "components": [{"type": "CrossPromoBanner",
              "m_icons": ["Icon0", "Icon1", "Icon2", "Icon3"]}], "children": [)" +
           icons + R"(]},
             {"name": "Popup", "rect": {"size": [600, 600]}, "components": [{"type": "FadeGroup"},
              {"type": "CrossPromoPopup", "m_icon": "Icon"}], "children": [{"name": "Icon", "rect": {"size": [500, 500]},
              "components": [{"type": "ImageView"}, {"type": "PopupIcon", "m_image": "."}]}]}]}]}]}]})";
}

void Frames(benchmark::State& state, const std::string& url, bool expectPending) {
    // The library may call a benchmark function several times to settle its iteration count, so
    // registration and the silent log sink are set up once per process.
    static const bool registered = [] {
        Luntor::Kivo::RegisterAllComponents();
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        return true;
    }();
    (void)registered;
    platform::headless::HeadlessBackend backend;
    const std::string text = Scene(url);
    backend.GetWorld().SetBuildList({"bench"});
    backend.GetWorld().SetSceneSource([&text](const std::string& name, int) {
        return std::move(platform::SceneLoader().LoadText(text, name + ".json").roots);
    });
    backend.GetWorld().LoadSceneNow("bench");
    // One untimed step, so that the scene's first frame stays out of the measurement and the
    // download's state can be checked after it.
    backend.Step(1.f / 60.f);
    auto* manager = Mirovan::Core::MrvEngine::Instance()->GetSystem<CrossPromo::CrossPromoManager>();
    // Without this check a request that failed at once would leave both benchmarks timing the same
    // idle frame, and the ratio would look perfect.
    if (!manager || manager->IsDownloading() != expectPending) {
        state.SkipWithError("the download is not in the state the benchmark needs");
        return;
    }
    for (auto _ : state) backend.Step(1.f / 60.f);
    // Checked again because a request that ended midway would mix pending and idle frames in one
    // average.
    if (manager->IsDownloading() != expectPending) state.SkipWithError("the request ended during the run");
}

void BM_FrameWhileARequestIsPending(benchmark::State& state) {
    // Declared here so that it outlives the backend, which is local to Frames: the request's owner
    // goes first, then the server.
    StallServer server;
    Frames(state, server.Url(), true);
}
BENCHMARK(BM_FrameWhileARequestIsPending)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutARequest(benchmark::State& state) {
    Frames(state, "", false);
}
BENCHMARK(BM_FrameWithoutARequest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The two names must stay equal to the registered benchmark functions' names.
    return bench_support::RunWithRatios(argc, argv,
                                        {{"frame with a pending request / frame without",
                                          "BM_FrameWhileARequestIsPending", "BM_FrameWithoutARequest"}});
}
