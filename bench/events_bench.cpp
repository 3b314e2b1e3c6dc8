// One event broadcast through the game controller to 1,000 play objects with three receivers each,
// against a plain loop over flat records whose ids were folded beforehand, with the same scope rule
// (scope first, then sender id, then event id).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/component_catalog.h"
#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "platform/content/scene_loader.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "play_scene_text.h"
#include "ratio_reporter.h"

using namespace Mirovan::Kivo;

namespace {

// Sets both the number of toys in the scene and the divisor of the per-delivery counters.
constexpr int kObjects = 1000;

// Three receivers that look at every event; counts matches so the work cannot be optimised away.
class ListenerComponent : public KvoComponentActive {
public:
    std::vector<BaseReceiverEv> m_receivers;
    template <class V>
    void Fields(V& f) {
        // The base class visits its own fields first, so a listener still reads whatever settings
        // it inherits.
        KvoComponentActive::Fields(f);
        f("m_receivers", m_receivers);
    }
    // The base handler runs too, so its cost is part of the broadcast's time. Every receiver is
    // then tested, with no early exit after a match.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        KvoComponentActive::OnReceiveEvent(ev, scope);
        for (const BaseReceiverEv& r : m_receivers)
            if (r.Matches(ev, scope, false)) ++matches;
        return false;
    }
    // A running total that is not reset between sends; a reader must take the difference of two
    // sums.
    long matches = 0;
};

// For the event "toy_dropped_in_bin" from "bin", the first receiver matches by its prefix
// "toy_dropped". The second, such as "tap_7", agrees on the sender and so costs a further
// comparison of event ids. The third is turned away by scope on every object but the sender's own.
std::string Receivers(int i) {
    // A global sender match, a global miss by event id, and an internal receiver.
    return R"([{"m_type": "Global", "m_eventId": "toy_dropped", "m_senderId": "bin", "m_compareEvType": "StartsWith"},
               {"m_type": "Global", "m_eventId": "tap_)" +
           std::to_string(i) + R"(", "m_senderId": "bin"},
               {"m_type": "Internal", "m_eventId": "self"}])";
}

std::string SceneText() {
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        if (i) objects += ",";
        // The type name BenchListener must be the one the Fixture registers for ListenerComponent.
        objects += R"({"name": "Toy)" + std::to_string(i) + R"(", "components": [{"type": "KvoObject"},
            {"type": "BenchListener", "m_receivers": )" +
                   Receivers(i) + "}]}";
    }
    return PlaySceneText(objects);
}

// A receiver record reduced to what matching reads, its ids folded once.
struct FlatReceiver {
    EventScope type;
    // Both forms are kept: equality tests read the folded one, while the other comparison types
    // need the id as written.
    std::string eventId, foldedEventId;
    ComparisonType eventCmp;
    std::string senderId, foldedSenderId;
    ComparisonType senderCmp;

    explicit FlatReceiver(const BaseReceiverEv& r)
        : type(r.m_type),
          eventId(r.m_eventId),
          eventCmp(r.m_compareEvType),
          senderId(r.m_senderId),
          senderCmp(r.m_compareSenderType) {
        Mirovan::StringExt::FoldInto(eventId, foldedEventId);
        Mirovan::StringExt::FoldInto(senderId, foldedSenderId);
    }
};

// Equality and inequality compare the strings folded beforehand; every other type, such as
// StartsWith, goes to StringExt::Matches with the unfolded ones.
bool FlatMatches(const std::string& text, const std::string& foldedText, const std::string& pattern,
                 const std::string& foldedPattern, ComparisonType type) {
    switch (type) {
        case ComparisonType::Match:
            // An empty text matches nothing, not even an empty pattern.
            return !foldedText.empty() && foldedText == foldedPattern;
        case ComparisonType::NotEqual:
            // The exact negation of Match, so an empty text always counts as different.
            return foldedText.empty() || foldedText != foldedPattern;
        default:
            return Mirovan::StringExt::Matches(text, pattern, type);
    }
}

// Loads the scene once and derives the flat records from its live receivers, so both sides work on
// the same data.
struct Fixture {
    Fixture() {
        platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
        static bool registered = [] {
            Luntor::Kivo::RegisterAllComponents();
            // Has to happen before the scene loads, since the scene text names this type.
            platform::ComponentRegistry::Global().Register<ListenerComponent>("BenchListener");
            return true;
        }();
        (void)registered;
        const std::string text = SceneText();
        backend.GetWorld().SetBuildList({"bench"});
        // The text is captured by value because the backend keeps this function after the
        // constructor's local string is gone.
        backend.GetWorld().SetSceneSource([text](const std::string&, int) {
            return platform::SceneLoader().LoadText(text, "bench.json").roots;
        });
        backend.GetWorld().LoadSceneNow("bench");
        backend.Step(1.f / 60.f);
        controller = backend.GetWorld().Find("/Canvas/Controller")->GetComponent<KvoGameController>();
        // The sender is the first listed object, and the loop below fills flat in the same order.
        // Its three receivers are therefore flat[0] to flat[2], which PlainMatchingPass relies on.
        sender = controller->Objects()[0].second;
        for (auto& [id, obj] : controller->Objects())
            for (auto* l : obj->Node()->GetComponents<ListenerComponent>())
                for (const BaseReceiverEv& r : l->m_receivers) flat.emplace_back(r);
    }
    platform::headless::HeadlessBackend backend;
    KvoGameController* controller = nullptr;
    KvoObject* sender = nullptr;
    std::vector<FlatReceiver> flat;
};

// Built on the first call, which main makes through its check, so loading the scene falls outside
// both benchmarks' timing.
Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_BroadcastThroughGameController(benchmark::State& state) {
    Fixture& f = Shared();
    // Built once outside the loop, so only the broadcast is timed. The ids must stay the same in
    // BM_PlainMatchingLoop and in the check main runs, or the two sides would do different work.
    const BaseSenderEv ev("bin", "toy_dropped_in_bin");
    for (auto _ : state) f.controller->BroadcastEvent(f.sender, ev);
    // The inverted rate is time divided by iterations times 1,000 objects, in seconds: a 50
    // microsecond broadcast gives 5e-8, which is 50 ns. A delivery is one object, with its three
    // receivers together.
    state.counters["ns_per_delivery"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BroadcastThroughGameController)->Unit(benchmark::kMicrosecond);

// One send through the plain loop: the matches it finds.
long PlainMatchingPass(const std::vector<FlatReceiver>& flat, const std::string& senderId,
                       const std::string& eventId) {
    long matches = 0;
    // The sent record's ids are folded once per send, as the game does.
    std::string foldedSender, foldedEvent;
    // Folding the sent ids is part of the pass, so it is timed with it.
    Mirovan::StringExt::FoldInto(senderId, foldedSender);
    Mirovan::StringExt::FoldInto(eventId, foldedEvent);
    for (size_t i = 0; i < flat.size(); ++i) {
        // The sender's own object hears its event as Internal, every other one as Global.
        const EventScope scope = i < 3 ? EventScope::Internal : EventScope::Global;
        const FlatReceiver& r = flat[i];
        // The cheapest test comes first and spares the string comparisons. At i = 0 the scope is
        // Internal and the record Global, so it is dropped here; at i = 3, the next object's first
        // receiver, both are Global and the ids are compared.
        if (scope != r.type) continue;
        // An Internal event skips the sender test and is decided by its event id alone.
        if (scope != EventScope::Internal &&
            !FlatMatches(senderId, foldedSender, r.senderId, r.foldedSenderId, r.senderCmp))
            continue;
        if (FlatMatches(eventId, foldedEvent, r.eventId, r.foldedEventId, r.eventCmp)) ++matches;
    }
    return matches;
}

void BM_PlainMatchingLoop(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string senderId = "bin", eventId = "toy_dropped_in_bin";
    // DoNotOptimize uses the returned count, so the compiler cannot drop the pass.
    for (auto _ : state) benchmark::DoNotOptimize(PlainMatchingPass(f.flat, senderId, eventId));
    state.counters["ns_per_delivery"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainMatchingLoop)->Unit(benchmark::kMicrosecond);

// Both sides must do the same work: one broadcast makes the receivers find the matches the plain loop finds.
bool PlainLoopFindsWhatTheBroadcastDelivers() {
    Fixture& f = Shared();
    // Sums the counters of all listeners. Taking it before and after one broadcast isolates that
    // send's matches.
    const auto delivered = [&f] {
        long sum = 0;
        for (auto& [id, obj] : f.controller->Objects())
            for (auto* l : obj->Node()->GetComponents<ListenerComponent>()) sum += l->matches;
        return sum;
    };
    const long before = delivered();
    f.controller->BroadcastEvent(f.sender, BaseSenderEv("bin", "toy_dropped_in_bin"));
    const long broadcast = delivered() - before;
    const long plain = PlainMatchingPass(f.flat, "bin", "toy_dropped_in_bin");
    // Two zeros would also be equal, for instance if no listener had been loaded, so at least one
    // match is required.
    if (broadcast == plain && broadcast > 0) return true;
    std::fprintf(stderr, "one send: the broadcast delivers %ld matches, the plain loop finds %ld\n",
                 broadcast, plain);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before any benchmark, whatever the arguments select, and ends the program with status 1
    // if the two sides disagree, as their ratio would then mean nothing.
    if (!PlainLoopFindsWhatTheBroadcastDelivers()) return 1;
    return bench_support::RunWithRatios(argc, argv,
                                        {{"broadcast / pre-folded matching loop (aim: within 1.5)",
                                          "BM_BroadcastThroughGameController", "BM_PlainMatchingLoop"}});
}
