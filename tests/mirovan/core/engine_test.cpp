/*
 * Runs the engine inside test scenes and checks how it creates, starts, finds and updates systems,
 * drives scene controllers, and survives scene changes. The recording classes write their calls to
 * one shared list, so tests can compare the order across objects; per-frame updates are only
 * counted, which keeps that list short. A test loads its scenes first, which already creates the
 * engine, and then steps frames to let controllers run. Messaging and link opening are checked
 * through the same engine class.
 */
#include "mirovan/core/engine.h"

#include <gtest/gtest.h>

#include "mirovan/core/scene_starter.h"
#include "support/test_scene.h"

using namespace Mirovan::Core;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// One list serves all recorders and outlives each test, so the fixture empties it in SetUp. Tests
// also clear it midway to look only at what happens next.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class RecordingSystem : public platform::Component, public ISystem {
public:
    std::string m_label;
    template <class V>
    void Fields(V& f) {
        // The label is read from the scene file under this name and tells two systems of the same
        // type apart in the call list.
        f("m_label", m_label);
    }
    void InitSystem() override { Calls().push_back("init " + m_label); }
    void StartSystem(MrvEngine* engine) override {
        Calls().push_back("start " + m_label);
        foundAtStart = engine->GetSystem<RecordingSystem>();
        engineAtStart = engine;
    }
    void UpdateSystem(float) override { ++updates; }
    void OnChangeScene(int index) override {
        Calls().push_back("scene " + m_label + " " + std::to_string(index));
    }

    RecordingSystem* foundAtStart = nullptr;
    MrvEngine* engineAtStart = nullptr;
    int updates = 0;
};

// Adds nothing but a type of its own, so that lookups by base and by derived type can be told
// apart. It still records its calls like the base.
class DerivedSystem : public RecordingSystem {};

// A system that looks for one made after it.
class LateFinder : public platform::Component, public ISystem {
public:
    void InitSystem() override {}
    // The lookup happens during the start itself: it gives null unless the later system has
    // already been created.
    void StartSystem(MrvEngine* engine) override { found = engine->GetSystem<DerivedSystem>(); }
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    DerivedSystem* found = nullptr;
};

// Logs with the node's name, as controllers carry no label. The prefixes cinit and cstart keep
// these entries apart from those of the systems.
class RecordingController : public platform::Component, public ISceneController {
public:
    void InitSceneController(ISceneStarter* s) override {
        Calls().push_back("cinit " + Node()->Name());
        sawEngine = s->Engine();
    }
    void StartSceneController(ISceneStarter*) override { Calls().push_back("cstart " + Node()->Name()); }
    void UpdateSceneController(float) override { ++updates; }
    MrvEngine* sawEngine = nullptr;
    int updates = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scene files refer to components by registered name, so the registrations must come
        // before a test loads a scene.
        testing_support::RegisterAllForTests();
        auto& reg = platform::ComponentRegistry::Global();
        reg.Register<RecordingSystem>("RecordingSystem");
        reg.Register<DerivedSystem>("DerivedSystem");
        reg.Register<LateFinder>("LateFinder");
        reg.Register<RecordingController>("RecordingController");
        Calls().clear();
    }
};

// The two scenes of the build list (see their files).
std::vector<std::pair<std::string, std::string>> TwoScenes() {
    // The position in this list is the build index that systems are told on a scene change: first
    // is 0 and second is 1.
    return {{"first", testing_support::FixtureText("mirovan/core/first_scene.json")},
            {"second", testing_support::FixtureText("mirovan/core/second_scene.json")}};
}

}  // namespace

TEST_F(EngineTest, SystemsInitialisedInTemplateOrderThenStarted) {
    testing_support::TestScene scene;
    scene.SetScenes(TwoScenes());
    // Both inits come before either start. The third system, LateFinder, writes nothing to the
    // list, so only a and b appear.
    const std::vector<std::string> expected = {"init a", "init b", "start a", "start b"};
    ASSERT_GE(Calls().size(), 4u);
    EXPECT_EQ(std::vector<std::string>(Calls().begin(), Calls().begin() + 4), expected);

    MrvEngine* engine = MrvEngine::Instance();
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->Systems().size(), 3u);
    // The systems' nodes are children of the engine's node, in template order.
    EXPECT_EQ(engine->Node()->Child(0)->Name(), "Finder");
    EXPECT_EQ(engine->Node()->Child(2)->Name(), "B");
    // A request for the base type finds the first system that is one; a derived request finds the derived
    // one.
    auto* a = engine->GetSystem<RecordingSystem>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_label, "a");
    EXPECT_EQ(engine->GetSystem<DerivedSystem>()->m_label, "b");
    // A type that no system has gives null, even though it is a registered component.
    EXPECT_EQ(engine->GetSystem<RecordingController>(), nullptr);
    // StartSystem sees every system, also those created after it.
    EXPECT_NE(engine->GetSystem<LateFinder>()->found, nullptr);
    EXPECT_EQ(a->engineAtStart, engine);
}

TEST_F(EngineTest, ControllerListedTwiceRunsOnce) {
    testing_support::TestScene scene;
    scene.SetScenes(TwoScenes());
    // Drops the entries the systems made while the scene was loading, leaving only those of the
    // controllers.
    Calls().clear();
    scene.Step(3);
    // All controllers are initialised before the first one is started, and the one listed twice
    // appears once in each phase.
    const std::vector<std::string> expected = {"cinit C1", "cinit C2", "cstart C1", "cstart C2"};
    EXPECT_EQ(Calls(), expected);
    auto* c1 = scene.Find("/Scene/C1")->GetComponent<RecordingController>();
    // Three frames give three updates, so the first frame already updates, and the double listing
    // does not double the count.
    EXPECT_EQ(c1->updates, 3);
    // Every system is started before any controller is initialised, so the engine is there.
    EXPECT_EQ(c1->sawEngine, MrvEngine::Instance());
    EXPECT_EQ(MrvEngine::Instance()->GetSystem<RecordingSystem>()->updates, 3);
}

TEST_F(EngineTest, NodeWithoutControllerIsSkippedWithErrorLine) {
    testing_support::TestScene scene;
    scene.SetScenes(TwoScenes());
    scene.Step();
    LogCapture log;
    scene.World().LoadScene("second");
    scene.Step(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "scene controller objects Plain is not a scene controller"));
    auto* c = scene.Find("/Scene2/C")->GetComponent<RecordingController>();
    // Only one of the two frames updates the controller: the first is taken up by the scene load.
    // The faulty node beside it does not keep it from running.
    EXPECT_EQ(c->updates, 1);
}

TEST_F(EngineTest, ReturningToFirstSceneKeepsTheRunningEngine) {
    testing_support::TestScene scene;
    scene.SetScenes(TwoScenes());
    MrvEngine* engine = MrvEngine::Instance();
    scene.Step();
    scene.World().LoadScene("second");
    scene.Step();
    // Cleared right before the return to the first scene, so an init or start found below can only
    // come from that load.
    Calls().clear();
    scene.World().LoadScene("first");
    scene.Step();
    scene.Step();
    EXPECT_EQ(MrvEngine::Instance(), engine);
    for (const auto& c : Calls()) {
        // Searching backwards from position 0 tests only the beginning of the string. Controller
        // entries such as "cinit C1" therefore do not match, and they are expected here.
        EXPECT_EQ(c.rfind("init", 0), std::string::npos) << c;
        EXPECT_EQ(c.rfind("start", 0), std::string::npos) << c;
    }
    // Both systems hear of the load with the first scene's index.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "scene a 0"), Calls().end());
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "scene b 0"), Calls().end());
    // Only one engine node remains once the frame ended.
    int engines = 0;
    // Loading the first scene again brings its own engine node, which must be gone by now, or the
    // count would be 2.
    for (auto* r : scene.World().AllRoots()) engines += r->GetComponent<MrvEngine>() ? 1 : 0;
    EXPECT_EQ(engines, 1);
    // The systems are updated once per frame, not twice.
    const int before = engine->GetSystem<RecordingSystem>()->updates;
    scene.Step();
    EXPECT_EQ(engine->GetSystem<RecordingSystem>()->updates, before + 1);
}

TEST_F(EngineTest, SceneChangeReachesSystemsWithBuildIndex) {
    testing_support::TestScene scene;
    scene.SetScenes(TwoScenes());
    scene.Step();
    Calls().clear();
    scene.World().LoadScene("second");
    scene.Step();
    // The exact match also requires that the second scene's controller has not been initialised
    // yet in the frame of the load.
    const std::vector<std::string> expected = {"scene a 1", "scene b 1"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(EngineTest, TemplateWithoutSystemIsReported) {
    testing_support::TestScene scene;
    LogCapture log;
    scene.LoadFixture("mirovan/core/template_without_system.json");
    EXPECT_TRUE(log.Has(LogLevel::Error, "system template Empty carries no system"));
    ASSERT_NE(MrvEngine::Instance(), nullptr);
    // The empty template is reported and skipped; the other system is still created and the engine
    // runs with it.
    EXPECT_EQ(MrvEngine::Instance()->Systems().size(), 1u);
}

namespace {
struct Ping {
    int value;
};
struct Pong {};
// Observes two message types at once, so the type of the broadcast message decides which overload
// receives it.
class PingObserver : public Mirovan::Generic::IObserver<Ping>, public Mirovan::Generic::IObserver<Pong> {
public:
    void ReceiveMessage(const Ping& p) override { pings.push_back(p.value); }
    void ReceiveMessage(const Pong&) override { ++pongs; }
    std::vector<int> pings;
    int pongs = 0;
};
}  // namespace

TEST_F(EngineTest, GlobalMessengerPassesThrough) {
    testing_support::TestScene scene;
    scene.SetScenes({{"first", testing_support::FixtureText("mirovan/core/first_scene.json")}});
    PingObserver o;
    MrvEngine::Instance()->AddGlobalObserver(&o);
    MrvEngine::Instance()->BroadcastGlobalEvent(Ping{7});
    MrvEngine::Instance()->BroadcastGlobalEvent(Pong{});
    // The engine was given the address of a local object, so it is removed before that object goes
    // out of scope. Ping 8 below must not reach it.
    MrvEngine::Instance()->RemoveGlobalObserver(&o);
    MrvEngine::Instance()->BroadcastGlobalEvent(Ping{8});
    EXPECT_EQ(o.pings, std::vector<int>{7});
    EXPECT_EQ(o.pongs, 1);
}

TEST_F(EngineTest, OpenUrlLogsAndAsksThePlatform) {
    testing_support::TestScene scene;
    LogCapture log;
    // Called on the class, not on an instance: no scene has been loaded here. The test backend
    // only records the link.
    MrvEngine::OpenURLiOS("https://example.org/more");
    EXPECT_TRUE(log.Has(LogLevel::Info, "ios url"));
    ASSERT_EQ(scene.Backend().OpenedLinks().size(), 1u);
    EXPECT_EQ(scene.Backend().OpenedLinks()[0], "https://example.org/more");
}
