/*
 * Runs small scenes frame by frame and checks when things happen: component life cycle, deferred
 * destruction, scene loads, key presses, and resting and waking. Probe components write their
 * life-cycle calls to one shared event list, which the fixture empties before each test, so call
 * order can be compared as plain strings. Time moves on only through the scene's Step, so whatever
 * is checked before a Step happened at once, and whatever needs one was put off to a frame.
 */
#include <gtest/gtest.h>

#include "support/test_scene.h"

using namespace platform;

namespace {

// The list is static and outlives any single scene, so entries from an earlier test would remain
// if the fixture did not clear it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records its life cycle under its node's name.
class Probe : public Component {
public:
    void Awake() override { Events().push_back("awake " + Node()->Name()); }
    void Start() override { Events().push_back("start " + Node()->Name()); }
    void Update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    void OnDestroy() override { Events().push_back("destroy " + Node()->Name()); }
    int updates = 0;
    float lastDt = 0.f;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterAllForTests();
        // Registration has to come before a test loads its scene, because components are looked up
        // by their type name during the load.
        ComponentRegistry::Global().Register<Probe>("Probe");
        Events().clear();
    }
};

}  // namespace

TEST_F(WorldTest, AwakeAtLoadStartBeforeFirstUpdateOnlyWhileActive) {
    testing_support::TestScene scene;
    scene.SetScenes({{"s", testing_support::FixtureText("platform/probes.json")}});
    // No frame has run yet, so waking belongs to the load itself. The parent comes before its
    // child, and nothing under the inactive Hidden node appears.
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake Root", "awake A"}));
    scene.Step(2, 0.25f);
    // Two frames ran, yet each probe started once.
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake Root", "awake A", "start Root", "start A"}));
    auto* a = scene.Find("/Root/A")->GetComponent<Probe>();
    EXPECT_EQ(a->updates, 2);
    EXPECT_FLOAT_EQ(a->lastDt, 0.25f);
    EXPECT_EQ(scene.Find("/Root/Hidden/Inner")->GetComponent<Probe>()->updates, 0);

    // Activating a node awakens what was never awake below it; Start follows at the next frame.
    Events().clear();
    scene.Find("/Root/Hidden")->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake Hidden", "awake Inner"}));
    scene.Step();
    EXPECT_EQ(scene.Find("/Root/Hidden/Inner")->GetComponent<Probe>()->updates, 1);

    // The count is compared with itself across the step. The inactive node still exists, so its
    // component can still be read.
    const int before = a->updates;
    scene.Find("/Root/A")->SetActive(false);
    scene.Step();
    EXPECT_EQ(a->updates, before);
}

TEST_F(WorldTest, DestructionIsDeferredToTheEndOfTheFrame) {
    testing_support::TestScene scene;
    scene.SetScenes({{"s", testing_support::FixtureText("platform/probes.json")}});
    scene.Step();
    SceneNode* a = scene.Find("/Root/A");
    // Take the handle while the node is alive. After the next frame the raw pointer dangles, and
    // only the handle can tell that the node is gone.
    NodeHandle handle = a->Handle();
    a->Destroy();
    // Still there until the frame ends, but no longer updated.
    EXPECT_EQ(handle.Get(), a);
    EXPECT_TRUE(a->IsDestroyPending());
    scene.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.Find("/Root/A"), nullptr);
    // The list also holds the wake and start entries, so this searches for the line instead of
    // comparing the whole list.
    EXPECT_NE(std::find(Events().begin(), Events().end(), "destroy A"), Events().end());
}

TEST_F(WorldTest, KeptNodesSurviveLoadsAndTheLoadedNoticeCarriesTheIndex) {
    testing_support::TestScene scene;
    scene.SetScenes({{"s", testing_support::FixtureText("platform/probes.json")},
                     {"t", testing_support::FixtureText("platform/other.json")}});
    // The listener is added after the first scene has loaded, so it hears only of the second,
    // whose index in the list is 1.
    std::vector<int> loaded;
    scene.World().AddSceneLoadedListener([&](int index) { loaded.push_back(index); });
    SceneNode* keep = scene.World().AddRoot(std::make_unique<SceneNode>("Keep"));
    scene.World().KeepAcrossLoads(keep);
    // True means the request was accepted; the old scene stays in place until the frame is over.
    EXPECT_TRUE(scene.World().LoadScene("t"));
    // The load completes at the end of the frame.
    EXPECT_NE(scene.Find("/Root"), nullptr);
    scene.Step();
    EXPECT_EQ(scene.Find("/Root"), nullptr);
    EXPECT_NE(scene.Find("/Other"), nullptr);
    // The same pointer comes back, so the kept node itself survived and was not rebuilt.
    EXPECT_EQ(scene.Find("/Keep"), keep);
    EXPECT_EQ(loaded, std::vector<int>{1});
    EXPECT_EQ(scene.World().ActiveSceneIndex(), 1);
    EXPECT_EQ(scene.World().ActiveSceneName(), "t");
    // Persistent roots draw after the scene's.
    EXPECT_EQ(scene.World().AllRoots().back(), keep);

    LogCapture log;
    // An unknown name is turned down at once with false and one error line, with no frame needed.
    EXPECT_FALSE(scene.World().LoadScene("nowhere"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "scene nowhere is not in the build list"));
}

TEST_F(WorldTest, KeyDownLastsOneFrame) {
    testing_support::TestScene scene;
    bool seen = false, seenLater = false;
    int frame = 0;
    // The hook runs once a frame ahead of the updates, and the frame counter separates the frame
    // that sees the press from the one after it.
    scene.World().AddPreUpdateHook([&](float) {
        if (frame == 0) seen = Services::Get().keyboard->IsKeyDown(Key::S);
        if (frame == 1) seenLater = Services::Get().keyboard->IsKeyDown(Key::S);
        ++frame;
    });
    scene.Backend().PressKey(Key::S);
    scene.Step(2);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(seenLater);
}

TEST_F(WorldTest, LogCaptureReadsLinesBack) {
    LogCapture log;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"two"});
    EXPECT_TRUE(log.Has(LogLevel::Error, "three"));
    // Text alone is not enough for a match: the same line under another level is not found.
    EXPECT_FALSE(log.Has(LogLevel::Info, "three"));
}

namespace {

// Rests after each update until woken; when told, it wakes another at its own turn.
class Sleeper : public Component {
public:
    void Update(float) override {
        ++updates;
        // Waking the other one happens inside this component's own turn, so whether the other
        // still updates in this frame depends on its place in the frame list.
        if (wakes) wakes->Wake();
        RestFrames();
    }
    void Wake() { WakeFrames(); }
    int updates = 0;
    Sleeper* wakes = nullptr;
};

}  // namespace

TEST_F(WorldTest, ARestingComponentIsSkippedUntilWokenAndOneWokenBeforeItsTurnUpdatesInThatFrame) {
    testing_support::TestScene scene;
    scene.SetScenes({{"s", testing_support::FixtureText("platform/probes.json")}});
    SceneNode* root = scene.Find("/Root");
    auto* first = root->CreateChild("First")->AddComponent<Sleeper>();
    auto* second = root->CreateChild("Second")->AddComponent<Sleeper>();
    // New components start awake: both get one update and then rest.
    scene.Step();
    ASSERT_EQ(first->updates, 1);
    ASSERT_EQ(second->updates, 1);
    scene.Step(3);
    EXPECT_EQ(first->updates, 1) << "resting";
    EXPECT_EQ(second->updates, 1) << "resting";

    // Woken between frames; in its update it wakes the later one, which updates in the same frame.
    first->wakes = second;
    // First comes before Second in the frame, so waking it also brings Second's update in the same
    // step, taking both counts from 1 to 2.
    first->Wake();
    scene.Step();
    EXPECT_EQ(first->updates, 2);
    EXPECT_EQ(second->updates, 2);
    // The other way round, the earlier one's turn has passed: it updates in the next frame.
    first->wakes = nullptr;
    // With First's own link cleared, it cannot wake Second in return, which would raise Second's
    // count past 3 in the following frame.
    second->wakes = first;
    second->Wake();
    scene.Step();
    EXPECT_EQ(second->updates, 3);
    EXPECT_EQ(first->updates, 2);
    scene.Step();
    EXPECT_EQ(first->updates, 3);
    // A tree change makes the frame list again; resting stays resting.
    root->CreateChild("Later");
    scene.Step(2);
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 3);
    // Resting components stay in the rebuilt frame list and are skipped there, so both sleepers
    // are still counted.
    EXPECT_EQ(scene.World().RestingInFrameList(), 2u);
}
