// Loading and saving a large play state (50 scenes of 200 records of 6 pairs, about 2 MB of text).
// Our record reader and writer are measured against the JSON library alone on the same text (a plain
// parse and a plain dump), and the read path against simdjson's DOM parse as the reference; the ratios
// are printed at the end of the run. Also measured: the whole load and save of "kvodata.txt" through the
// data folder (read, decode; encode, atomic write, read back, backup), which is what a launch and a
// scene change pay. And the autosaver's half-second check in a room of 10,000 resting toys: the frame it
// runs in against the frame before it.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/serialization/game_persisters.h"
#include "mirovan/serialization/json_data_serializer.h"
#include "mirovan/serialization/record_json.h"
#include "platform/content/field_json.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "play_scene_text.h"
#include "ratio_reporter.h"

using namespace Mirovan::Kivo;
using namespace Mirovan::Serialization;

namespace {

// Every value comes from the loop counters, with nothing random, so each run of the program
// measures the same state and the same bytes.
KvoPersisterData MakePlayState() {
    KvoPersisterData data;
    data.m_language = "es";
    data.m_soundVolume = 0.75f;
    static const char* const kObjectNames[] = {"Ball", "Cup", "Teddy", "Shelf_Top", "Apple", "Window"};
    for (int s = 0; s < 50; ++s) {
        SceneData scene;
        scene.m_sceneId = "scene_" + std::to_string(s);
        for (int r = 0; r < 200; ++r) {
            // The running number keeps names apart within a scene although the six base names
            // repeat: record 1 is "Cup_1" and record 7 is "Cup_7".
            SaveObjectData rec(std::string(kObjectNames[r % 6]) + "_" + std::to_string(r));
            // The remainder keeps x within -640 to 639 and y within -360 to 359. Record 35 gives
            // 35 * 37 = 1295, remainder 15, so x is -625.
            rec.AddPair(KVData(SaveKeys::PosX, -640 + (r * 37) % 1280));
            rec.AddPair(KVData(SaveKeys::PosY, -360 + (r * 53) % 720));
            // Three places further round the six names, so a record never names its own base name
            // as parent: record 0, a "Ball", gets "Shelf_Top".
            rec.AddPair(KVData(SaveKeys::Parent, kObjectNames[(r + 3) % 6]));
            rec.AddPair(KVData(SaveKeys::ColliderArea, "area_top"));
            // The key varies over four component numbers and the value is the parity of the
            // record: record 5 stores 1 for component 1, record 6 stores 0 for component 2.
            rec.AddPair(KVData(SaveKeys::ForComponent(SaveKeys::IsActive, std::to_string(r % 4)), r % 2));
            rec.AddPair(KVData(SaveKeys::ForComponent(SaveKeys::ArrayableKey, "1"),
                               "sprite_" + std::to_string(r % 9)));
            scene.m_saveables.push_back(std::move(rec));
        }
        data.m_sceneData.push_back(std::move(scene));
    }
    for (int i = 0; i < 20; ++i) data.m_records.AddPair(KVData("record_" + std::to_string(i), i * 3));
    return data;
}

// Built on the first call and shared by reference afterwards. Benchmarks fetch it ahead of their
// timed loops, so the cost of building it stays out of the results.
const KvoPersisterData& PlayState() {
    static const KvoPersisterData data = MakePlayState();
    return data;
}

// The text comes from our own writer, and every parser here is given these same bytes. A change in
// what EncodeRecord writes therefore changes the input of all the read benchmarks.
const std::string& PlayStateText() {
    static const std::string text = EncodeRecord(PlayState());
    return text;
}

void BM_Read_RecordReader(benchmark::State& state) {
    const std::string& text = PlayStateText();
    for (auto _ : state) {
        // A new record for each pass, so that nothing decoded earlier is reused. Its construction
        // and destruction are part of the measured time.
        KvoPersisterData rec;
        // The reporter passes over runs marked with an error, so a failure here also drops every
        // ratio that names this benchmark.
        if (!DecodeRecord(text, rec)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(rec);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Read_NlohmannParse(benchmark::State& state) {
    const std::string& text = PlayStateText();
    for (auto _ : state) {
        // The document is freed at the end of each pass, so the time covers building the tree and
        // tearing it down.
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The other way to read a record: a document first, then the fields from it (platform/content/field_json.h).
void BM_Read_NlohmannParseIntoRecord(benchmark::State& state) {
    const std::string& text = PlayStateText();
    for (auto _ : state) {
        KvoPersisterData rec;
        platform::FieldReadContext ctx;
        ctx.reportUnknown = false;
        // The parsed document is a temporary that lives until ReadRecord returns and is then
        // destroyed, so parse, field reading and cleanup are all timed.
        platform::ReadRecord(nlohmann::json::parse(text), rec, ctx, "");
        benchmark::DoNotOptimize(rec);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The kernel simdjson picks for this machine, and the best one it has that does not use AVX-512 (on a
// machine without AVX-512 the two are one).
const simdjson::implementation* BestKernel() {
    // Read once and kept, because the active kernel is overwritten below. The first call must come
    // before any switch to another kernel, or the replacement would be remembered as the best one.
    static const simdjson::implementation* best = simdjson::get_active_implementation().operator->();
    return best;
}
const simdjson::implementation* KernelWithoutAvx512() {
    // Tried in order, so on x86 the AVX2 kernel is preferred to the SSE one, and "fallback" comes
    // last. A name that is not built into the library yields null, and one that is built in may
    // still not run on this processor, hence both checks.
    for (const char* name : {"haswell", "westmere", "arm64", "ppc64", "lsx", "fallback"})
        if (const auto* k = simdjson::get_available_implementations()[name];
            k && k->supported_by_runtime_system())
            return k;
    return nullptr;
}

void BM_Read_SimdjsonDom(benchmark::State& state) {
    // Set explicitly, so the result does not depend on which kernel an earlier benchmark left
    // active.
    simdjson::get_active_implementation() = BestKernel();
    // simdjson may read a little past the end of its input, so it needs a padded copy, made here
    // outside the timed loop.
    const simdjson::padded_string padded(PlayStateText());
    // One parser serves all passes and reuses its buffers. The element points into the parser's
    // memory and is valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc) != simdjson::SUCCESS) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * padded.size()));
}

void BM_Read_SimdjsonDomWithoutAvx512(benchmark::State& state) {
    const simdjson::implementation* kernel = KernelWithoutAvx512();
    if (!kernel) {
        // Leaves before the switch, so the active kernel stays as it was.
        state.SkipWithError("no kernel without AVX-512 runs here");
        return;
    }
    // Must stay above the assignment below, since this may be the first call of BestKernel.
    const simdjson::implementation* before = BestKernel();
    simdjson::get_active_implementation() = kernel;
    {
        const simdjson::padded_string padded(PlayStateText());
        // Made after the switch: a parser takes the kernel that is active when it allocates.
        simdjson::dom::parser parser;
        for (auto _ : state) {
            simdjson::dom::element doc;
            if (parser.parse(padded).get(doc) != simdjson::SUCCESS) state.SkipWithError("parse failed");
            benchmark::DoNotOptimize(doc);
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * padded.size()));
    }
    // Restored only after the block has destroyed the parser made under the other kernel.
    simdjson::get_active_implementation() = before;
}

void BM_Write_RecordWriter(benchmark::State& state) {
    const KvoPersisterData& rec = PlayState();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = EncodeRecord(rec);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Write_NlohmannDump(benchmark::State& state) {
    // The ordered variant keeps members in the order of the text, where plain json would sort them
    // by key. Parsing happens once, untimed, so only the dump is measured.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(PlayStateText());
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = doc.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_Write_NlohmannRecordThenDump(benchmark::State& state) {
    const KvoPersisterData& rec = PlayState();
    size_t bytes = 0;
    for (auto _ : state) {
        // Unlike the plain dump above, this builds the document from the record on each pass and
        // times that too.
        std::string text = platform::WriteRecord(rec).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_File_Load(benchmark::State& state) {
    // Declared first, so it outlives the serializer and the persisters that work while it exists.
    platform::headless::HeadlessBackend backend;
    JsonDataSerializer serializer;
    // Puts the file in place before timing starts, at the path the persister itself gives.
    serializer.Save(PlayState(), KvoPersister::GetPath());
    for (auto _ : state) {
        // A new persister each time, so no pass starts with data that is already loaded.
        KvoPersister persister;
        persister.Init(serializer);
        benchmark::DoNotOptimize(persister.m_data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlayStateText().size()));
}

void BM_File_Save(benchmark::State& state) {
    platform::headless::HeadlessBackend backend;
    JsonDataSerializer serializer;
    KvoPersister persister;
    // The copy of the large state is made once, outside the timed loop.
    persister.m_data = PlayState();
    for (auto _ : state) persister.Save(serializer);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PlayStateText().size()));
}

// A room of resting toys, each the fridge's apple without its fall: saveable, draggable, collidable,
// layered, with a tween it plays on an event. Nothing moves, so no frame writes anything.
class RestingRoom {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit RestingRoom(int toys) : m_text(SceneText(toys)) {
        m_backend.Data().SetBeforeRenameHook([this](const std::string&, const std::string& target) {
            if (target.ends_with(KvoPersister::kFileName)) ++m_writes;
            return true;
        });
        m_backend.GetWorld().SetBuildList({"room"});
        m_backend.GetWorld().SetSceneSource([this](const std::string& name, int) {
            return platform::SceneLoader().LoadText(m_text, name + ".json").roots;
        });
        m_backend.GetWorld().LoadSceneNow("room");
        m_backend.StepFrames(3, kFrame);
        m_controller = m_backend.GetWorld().Find("/Canvas/Controller")->GetComponent<KvoGameController>();
        // The check's phase: a save starts it again, then it comes every FramesPerCheck frames.
        m_controller->Save();
        m_sinceCheck = 0;
    }

    // Frames from one check to the next, as the autosaver adds up their time.
    static int FramesPerCheck() {
        float since = 0.f;
        int frames = 0;
        while (since < KvoAutosaver::kCheck) since += kFrame, ++frames;
        return frames;
    }
    // The check's frame and the frame before it, each the shortest of a few periods (other work on the
    // machine only ever adds), measured side by side so that a change in the machine's load reaches both.
    struct FramePair {
        double check = 1e9;
        double before = 1e9;
    };
    FramePair TimeFramesAtCheck() {
        FramePair shortest;
        for (int period = 0; period < 5; ++period) {
            while (m_sinceCheck % FramesPerCheck() != FramesPerCheck() - 2) Step();
            shortest.before = std::min(shortest.before, TimeStep());
            shortest.check = std::min(shortest.check, TimeStep());
        }
        return shortest;
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // Whether the check runs where the benchmark thinks: a toy moved unnoted is written at the check's
    // frame and not before.
    bool CheckRunsWhereExpected() {
        Serializer().Flush();
        const int before = m_writes.load();
        platform::SceneNode* toy = m_backend.GetWorld().Find("/Canvas/Main/Toy0");
        toy->Rect().SetAnchoredPosition(toy->Rect().AnchoredPosition() + platform::Vec2{5.f, 0.f});
        while (m_sinceCheck % FramesPerCheck() != FramesPerCheck() - 1) Step();
        Serializer().Flush();
        const bool early = m_writes.load() != before;
        Step();
        Serializer().Flush();
        return !early && m_writes.load() == before + 1;
    }

private:
    static std::string SceneText(int toys) {
        std::string objects;
        for (int i = 0; i < toys; ++i) {
            if (i) objects += ",";
            objects += R"({"name": "Toy)" + std::to_string(i) + R"(", "rect": {"pos": [)" +
                       std::to_string(i % 100 * 12 - 600) + ", " + std::to_string(i / 100 * 6 - 300) +
                       R"(], "size": [80, 87]}, "components": [{"type": "ImageView", "sprite": "apple"},
                {"type": "KvoObject", "m_isSaveable": true}, {"type": "KvoDraggable"},
                {"type": "KvoCollider", "m_colliders": [{"m_id": "food_apple", "m_area": "."}]},
                {"type": "KvoLayerable", "m_layerableArea": "."},
                {"type": "KvoAudioVisual", "m_audioVisualEvs": [{"m_type": "Global", "m_senderId": "fridge",
                    "m_eventId": "apple_out", "m_tween": {"m_tweenId": "tw_pop"}}]},
                {"type": "TweenScale", "m_tweenData": {"m_id": "tw_pop"}, "m_type": "NodeRect",
                 "m_scaleData": [{"m_scale": [1.3, 1.3], "m_tween": {"m_easeType": "OutQuad",
                    "m_timeData": {"m_duration": {"m_min": 0.12, "m_max": 0.12}}}}]}]})";
        }
        return PlaySceneText(objects);
    }
    void Step() {
        m_backend.Step(kFrame);
        ++m_sinceCheck;
    }
    double TimeStep() {
        const auto start = std::chrono::steady_clock::now();
        Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    static IDataSerializer& Serializer() {
        return Mirovan::Core::MrvEngine::Instance()->GetSystem<GamePersisters>()->Serializer();
    }

    std::string m_text;
    platform::headless::HeadlessBackend m_backend;
    KvoGameController* m_controller = nullptr;
    // Frames since the check's phase began (a save, or a check).
    int m_sinceCheck = 0;
    std::atomic<int> m_writes{0};
};

RestingRoom& RoomOf(int toys) {
    static bool quiet = [] {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        Luntor::Kivo::RegisterAllComponents();
        return true;
    }();
    (void)quiet;
    static std::unique_ptr<RestingRoom> room;
    if (!room) {
        room = std::make_unique<RestingRoom>(toys);
        if (!room->CheckRunsWhereExpected())
            std::fprintf(stderr, "the autosave check is not where expected\n");
        // Ten seconds of play first: the first frames after a start still settle what the start left.
        room->Play(600);
    }
    return *room;
}

// 0: the frame in which the check runs; 1: the frame before it. The check's also counts its own time over
// the frame before it, pair by pair.
void BM_RestingRoom_Frame(benchmark::State& state) {
    RestingRoom& room = RoomOf(10000);
    const bool check = state.range(0) == 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const RestingRoom::FramePair pair = room.TimeFramesAtCheck();
        state.SetIterationTime(check ? pair.check : pair.before);
        ratios.push_back(pair.check / pair.before);
    }
    std::sort(ratios.begin(), ratios.end());
    if (check && !ratios.empty()) state.counters["over_frame_before"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_RestingRoom_Frame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The ratios divide times expressed in each benchmark's own unit, so both sides of a ratio need
// the same one: 6 ms over 3 ms gives 2, but the same 6 ms registered in microseconds would give
// 2000.
BENCHMARK(BM_Read_RecordReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_NlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_NlohmannParseIntoRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_SimdjsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_SimdjsonDomWithoutAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_RecordWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_NlohmannDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write_NlohmannRecordThenDump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File_Save)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithRatios(
        argc, argv,
        {{"record reader / nlohmann parse", "BM_Read_RecordReader", "BM_Read_NlohmannParse"},
         {"record reader / simdjson DOM, best kernel (aim: within 2)", "BM_Read_RecordReader",
          "BM_Read_SimdjsonDom"},
         {"record reader / simdjson DOM, no AVX-512 (aim: within 2)", "BM_Read_RecordReader",
          "BM_Read_SimdjsonDomWithoutAvx512"},
         {"nlohmann parse into record / record reader", "BM_Read_NlohmannParseIntoRecord",
          "BM_Read_RecordReader"},
         {"record writer / nlohmann dump", "BM_Write_RecordWriter", "BM_Write_NlohmannDump"},
         {"nlohmann record then dump / record writer", "BM_Write_NlohmannRecordThenDump",
          "BM_Write_RecordWriter"},
         {"file load / record reader", "BM_File_Load", "BM_Read_RecordReader"},
         {"file save / record writer", "BM_File_Save", "BM_Write_RecordWriter"},
         {"autosave check's frame / frame without it, 10000 resting toys (aim: at most 1.2)",
          "BM_RestingRoom_Frame/0", "BM_RestingRoom_Frame/1"}},
        [] {
            std::printf("\nplay state text: %zu bytes\n", PlayStateText().size());
            const auto* other = KernelWithoutAvx512();
            std::printf("simdjson kernels: best %s, without AVX-512 %s\n", BestKernel()->name().c_str(),
                        other ? other->name().c_str() : "none");
        });
}
