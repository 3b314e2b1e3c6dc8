/*
 * Plays small scenes in a headless TestScene and checks how objects number their components, pass
 * events, find siblings, and save and restore their state. A test hands fixture text to SetScenes,
 * runs frames with Step, then inspects objects, the persister or the text of kvodata.txt. Two test
 * components make the inner workings visible: Probe logs the events it hears and Counter counts
 * its calls. The event log is shared by all probes, so it is cleared in SetUp and again just
 * before a measured send. Components must be registered before a scene is set.
 */
#include "mirovan/kivo/object/core/kvo_object.h"

#include <gtest/gtest.h>

#include <map>

#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_system.h"
#include "mirovan/kivo/play_fixture.h"
#include "mirovan/serialization/game_persisters.h"

using namespace Mirovan::Kivo;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// One entry per delivery. The scope is the one this listener was given, so a single send can
// appear as Internal, Sibling and Global in different entries.
struct Heard {
    std::string listener;
    std::string eventId;
    EventScope scope;
};
// A function-local static that outlives each test and keeps deliveries in the order they were
// heard; the order checks below rely on that.
std::vector<Heard>& HeardLog() {
    static std::vector<Heard> log;
    return log;
}

// Hears every event, sends its own on request, and forwards once when it hears m_forwardOn.
class Probe : public KvoComponentActive {
public:
    // Serves both as the listener name in the log and as the sender id in Send, so receivers that
    // filter by sender have to name this value.
    std::string m_name;
    BaseSenderEv m_forward;
    // Empty switches forwarding off. Otherwise it is compared with the event id exactly, without
    // case folding.
    std::string m_forwardOn;

    // The base call hands the inherited fields to the visitor; without it only the three fields
    // below would be visited.
    template <class V>
    void Fields(V& f) {
        KvoComponentActive::Fields(f);
        f("m_name", m_name);
        f("m_forward", m_forward);
        f("m_forwardOn", m_forwardOn);
    }

    // The base class handles the event first and its result is returned unchanged, so logging does
    // not alter activation. The entry is written before forwarding, which puts a "ping" ahead of
    // the "pong" it causes.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        const bool activation = KvoComponentActive::OnReceiveEvent(ev, scope);
        HeardLog().push_back({m_name, ev.m_eventId, scope});
        // A probe also hears its own broadcasts, so m_forward must not carry the id in
        // m_forwardOn, or this call would recurse without end.
        if (!m_forwardOn.empty() && ev.m_eventId == m_forwardOn) BroadcastEvent(m_forward);
        return activation;
    }
    void Send(const std::string& eventId) { BroadcastEvent(BaseSenderEv(m_name, eventId)); }
};

// Derives from the plain component base, not from the active one, so it adds nothing to the event
// log.
class Counter : public KvoComponentBase, public IUpdateableComponent {
public:
    void OnAwakeGame() override { ++awakened; }
    void UpdateComponent(float) override { ++updates; }
    int awakened = 0;
    int updates = 0;
};

class KvoObjectTest : public ::testing::Test {
protected:
    // Runs before every test, so the names are registered again each time. The log has to be
    // emptied because entries from an earlier test would still be in it.
    void SetUp() override {
        testing_support::RegisterPlayComponents();
        auto& reg = platform::ComponentRegistry::Global();
        reg.Register<Probe>("Probe");
        reg.Register<Counter>("Counter");
        HeardLog().clear();
    }
    KvoGameController* Controller(testing_support::TestScene& s) {
        return s.Find("/Canvas/Controller")->GetComponent<KvoGameController>();
    }
    // The path must exist in the current scene, since the result of Find is dereferenced at once.
    KvoObject* Object(testing_support::TestScene& s, const std::string& path) {
        return s.Find(path)->GetComponent<KvoObject>();
    }
};

// The scene of the object family (see its file).
std::string FamilyScene() {
    return testing_support::FixtureText("mirovan/kivo/object/core/family.json");
}
// The callers pass the same id as the scene's name, for example "hall" for the scene "hall".
std::string EmptyRoom(const std::string& screenId) {
    return testing_support::FixtureText("mirovan/kivo/object/core/empty_room.json", {{"screenId", screenId}});
}

}  // namespace

TEST_F(KvoObjectTest, ComponentsNumberedAcrossTheChildWalkNestedObjectsApart) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    KvoObject* parent = Object(s, "/Canvas/Main/Parent");
    const auto& comps = parent->ComponentSystem().Components();
    // Own node first (Probe 0, Counter 1), then Plain's (Probe 2, Counter 3), then Deeper's (Probe 4).
    ASSERT_EQ(comps.size(), 5u);
    EXPECT_EQ(dynamic_cast<Probe*>(comps[2])->m_name, "plain");
    // The id is the position in the list, written as text.
    EXPECT_EQ(comps[2]->ComponentId(), "2");
    EXPECT_EQ(dynamic_cast<Probe*>(comps[4])->m_name, "deeper");
    EXPECT_EQ(comps[4]->ComponentId(), "4");
    // Only the own node's components are awakened.
    EXPECT_EQ(dynamic_cast<Counter*>(comps[1])->awakened, 1);
    EXPECT_EQ(dynamic_cast<Counter*>(comps[3])->awakened, 0);
    // Both counters are updated every frame.
    s.Step();
    // Two frames have run by now and the count is 2, so the very first frame already updates, even
    // for a counter that was never awakened.
    EXPECT_EQ(dynamic_cast<Counter*>(comps[3])->updates, 2);
    KvoObject* child = Object(s, "/Canvas/Main/Parent/Child");
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(Object(s, "/Canvas/Main/Parent/Child/Grandchild")->Parent(), child);
    // Only the child's own Probe: the one on Grandchild belongs to that nested object and is not
    // counted here.
    EXPECT_EQ(child->ComponentSystem().Components().size(), 1u);
}

TEST_F(KvoObjectTest, EventScopesReachEachObjectOnceAndNestedBroadcastsComplete) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    auto* childProbe = s.Find("/Canvas/Main/Parent/Child")->GetComponent<Probe>();
    // Drops whatever was heard while the scene started, so that only deliveries of "hello" are
    // counted.
    HeardLog().clear();
    childProbe->Send("hello");
    // Comparing each list with exactly one scope checks the scope and the single delivery
    // together. A listener that heard nothing yields an empty list and fails the check.
    std::map<std::string, std::vector<EventScope>> byListener;
    for (const auto& h : HeardLog()) byListener[h.listener].push_back(h.scope);
    EXPECT_EQ(byListener["child"], std::vector<EventScope>{EventScope::Internal});
    EXPECT_EQ(byListener["parent"], std::vector<EventScope>{EventScope::Sibling});
    // Components on plain nodes belong to the parent object.
    EXPECT_EQ(byListener["plain"], std::vector<EventScope>{EventScope::Sibling});
    EXPECT_EQ(byListener["grandchild"], std::vector<EventScope>{EventScope::Sibling});
    EXPECT_EQ(byListener["aunt"], std::vector<EventScope>{EventScope::Sibling});
    EXPECT_EQ(byListener["stranger"], std::vector<EventScope>{EventScope::Global});

    // The aunt answers "ping" with "pong": that whole broadcast completes before the stranger hears "ping".
    HeardLog().clear();
    s.Find("/Canvas/Main/Stranger")->GetComponent<Probe>()->Send("ping");
    std::vector<std::string> order;
    for (const auto& h : HeardLog()) order.push_back(h.listener + ":" + h.eventId);
    const auto pongAtStranger = std::find(order.begin(), order.end(), "stranger:pong");
    const auto pingAtStranger = std::find(order.begin(), order.end(), "stranger:ping");
    ASSERT_NE(pongAtStranger, order.end());
    // Both iterators point into the same list, so a smaller one means heard earlier. If nested
    // broadcasts were queued, "pong" would come after "ping" and this would fail.
    EXPECT_LT(pongAtStranger, pingAtStranger);
}

TEST_F(KvoObjectTest, ActivationIsSavedAndRestored) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    auto* childProbe = s.Find("/Canvas/Main/Parent/Child")->GetComponent<Probe>();
    EXPECT_FALSE(childProbe->IsActive());
    // No frame is run between this send and the check, so activation has to happen within the
    // broadcast itself.
    s.Find("/Canvas/Main/Parent")->GetComponent<Probe>()->Send("wake");
    EXPECT_TRUE(childProbe->IsActive());
    std::string saved;
    // The Probe is the child's only component and so has number 0, which ends the key. The value
    // is in the object's record already, before any save.
    EXPECT_TRUE(Object(s, "/Canvas/Main/Parent/Child")->ObjectData().TryGetString("active0", saved));
    EXPECT_EQ(saved, "1");
    // Going to the room that is already open saves it and loads it again. The probe is then looked
    // up anew, because the earlier pointer belongs to the scene that was left.
    Controller(s)->ToScene("room");
    s.Step(2);
    EXPECT_TRUE(s.Find("/Canvas/Main/Parent/Child")->GetComponent<Probe>()->IsActive());
}

TEST_F(KvoObjectTest, PositionAndParentSavedTruncatedAndRestored) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    KvoObject* stranger = Object(s, "/Canvas/Main/Stranger");
    // Planted by hand to see whether OnSave removes it; the same is done below for an object that
    // has a parent, where it must stay.
    stranger->ObjectData().InsertPair(KVData("collider_area", "Basket"));
    SaveObjectData& rec = stranger->OnSave();
    int x = 0, y = 0;
    EXPECT_TRUE(rec.TryGetInt("x", x));
    EXPECT_TRUE(rec.TryGetInt("y", y));
    EXPECT_EQ(x, -12);
    EXPECT_EQ(y, 33);
    // Starts as "?" so that the empty result proves the key was present and read. A missing parent
    // is saved as an empty string, not left out.
    std::string parent = "?";
    EXPECT_TRUE(rec.TryGetString("parent", parent));
    EXPECT_EQ(parent, "");
    // No parent: the stick keys go.
    EXPECT_EQ(rec.TryGetPair("collider_area"), nullptr);

    KvoObject* child = Object(s, "/Canvas/Main/Parent/Child");
    child->ObjectData().InsertPair(KVData("collider_area", "Basket"));
    child->OnSave();
    EXPECT_NE(child->ObjectData().TryGetPair("collider_area"), nullptr);

    // Restoring: an empty parent clears the walk's parent; "x" without "y" leaves the position.
    SaveObjectData data("Child");
    data.AddPair(KVData("parent", ""));
    data.AddPair(KVData("x", 99));
    child->OnLoad(data);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->RootTransform()->AnchoredPosition(), platform::Vec2(10.f, 20.f));
    // A parent id that names no object leaves the parent as it was.
    child->SetParent(Object(s, "/Canvas/Main/Parent"));
    SaveObjectData unknown("Child");
    unknown.AddPair(KVData("parent", "Nobody"));
    unknown.AddPair(KVData("x", 5));
    unknown.AddPair(KVData("y", -7));
    child->OnLoad(unknown);
    EXPECT_EQ(child->Parent(), Object(s, "/Canvas/Main/Parent"));
    // The unknown parent id does not stop the rest of the record from being applied: x and y are
    // both present, so the position changes.
    EXPECT_EQ(child->RootTransform()->AnchoredPosition(), platform::Vec2(5.f, -7.f));
}

TEST_F(KvoObjectTest, SiblingTest) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    KvoObject* parent = Object(s, "/Canvas/Main/Parent");
    KvoObject* child = Object(s, "/Canvas/Main/Parent/Child");
    KvoObject* aunt = Object(s, "/Canvas/Main/Parent/Aunt");
    KvoObject* grand = Object(s, "/Canvas/Main/Parent/Child/Grandchild");
    KvoObject* stranger = Object(s, "/Canvas/Main/Stranger");
    // The relation holds between an object and its direct parent, in both directions, and between
    // children of one parent. Two generations apart, as with Parent and Grandchild, it does not
    // hold.
    EXPECT_TRUE(parent->IsSibling(child));
    EXPECT_TRUE(child->IsSibling(parent));
    EXPECT_TRUE(child->IsSibling(aunt));
    EXPECT_FALSE(parent->IsSibling(grand));
    // A child of a child is its parent's sibling, as the parent is the child's.
    EXPECT_TRUE(grand->IsSibling(child));
    EXPECT_TRUE(child->IsSibling(grand));
    EXPECT_FALSE(child->IsSibling(child));
    EXPECT_FALSE(stranger->IsSibling(parent));
    EXPECT_FALSE(parent->IsSibling(stranger));
}

TEST_F(KvoObjectTest, DuplicateIdsLeaveTheSecondInert) {
    testing_support::TestScene s;
    LogCapture log;
    s.SetScenes({{"room", testing_support::FixtureText("mirovan/kivo/object/core/twins.json")}});
    s.Step(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "kvo object with game object name = Twin already exists"));
    // The id is the node's name, so Twin and Box/Twin collide even though their paths differ; only
    // one of them enters the controller's list.
    EXPECT_EQ(Controller(s)->Objects().size(), 1u);
    auto* second = s.Find("/Canvas/Main/Box/Twin")->GetComponent<Probe>();
    // An empty id means the component was never numbered, and the counter beside it stays at 0
    // after two frames.
    EXPECT_EQ(second->ComponentId(), "");
    EXPECT_EQ(s.Find("/Canvas/Main/Box/Twin")->GetComponent<Counter>()->updates, 0);
    HeardLog().clear();
    s.Find("/Canvas/Main/Twin")->GetComponent<Probe>()->Send("x");
    // Exactly one entry: the second twin's probe hears nothing, although it sits in the same
    // scene.
    ASSERT_EQ(HeardLog().size(), 1u);
    EXPECT_EQ(HeardLog()[0].listener, "first");
}

TEST_F(KvoObjectTest, RefusedSceneChangeLeavesTheSceneUnsaved) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}, {"room2", EmptyRoom("room2")}});
    s.Step();
    auto* system = Mirovan::Core::MrvEngine::Instance()->GetSystem<KvoSystem>();
    // Refuses ids that end in '2', so "room2" is turned down. The test for an empty id comes first
    // because back() on an empty string is undefined.
    system->OpenSceneConditions = [](const std::string& id) { return id.empty() || id.back() != '2'; };
    Controller(s)->ToScene("room2");
    s.Step();
    EXPECT_EQ(s.World().ActiveSceneName(), "room");
    const auto text = platform::Services::Get().dataFolder->ReadText("kvodata.txt");
    ASSERT_TRUE(text.has_value());
    // The file exists but has no record for Stranger, so the refusal came before the room's
    // objects were saved.
    EXPECT_EQ(text->find("Stranger"), std::string::npos);
    // Takes the condition off again so that it ends with this test.
    system->OpenSceneConditions = nullptr;
}

TEST_F(KvoObjectTest, SaveFileAfterSceneChangeHoldsOneRecordPerSaveableObjectInOrder) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}, {"hall", EmptyRoom("hall")}});
    s.Step();
    Controller(s)->ToScene("hall");
    s.Step();
    EXPECT_EQ(s.World().ActiveSceneName(), "hall");
    const auto text = platform::Services::Get().dataFolder->ReadText("kvodata.txt");
    ASSERT_TRUE(text.has_value());
    const auto doc = platform::Json::parse(*text);
    const auto& scenes = doc["m_sceneData"];
    // Only a lower bound, because the new scene may have an entry as well; the room played first
    // is expected at index 0.
    ASSERT_GE(scenes.size(), 1u);
    const auto& room = scenes[0];
    EXPECT_EQ(room["m_sceneId"], "room");
    const auto& saveables = room["m_saveables"];
    // The scene has more objects than this: Aunt and Grandchild get no record, and the other three
    // keep their order.
    ASSERT_EQ(saveables.size(), 3u);
    EXPECT_EQ(saveables[0]["id"], "Parent");
    EXPECT_EQ(saveables[1]["id"], "Child");
    EXPECT_EQ(saveables[2]["id"], "Stranger");
    for (const auto& rec : saveables) {
        std::vector<std::string> keys;
        // Pairs are stored as an array of objects with a "k" member, not as one JSON object, so
        // the keys are collected before searching.
        for (const auto& kv : rec["kv"]) keys.push_back(kv["k"]);
        EXPECT_NE(std::find(keys.begin(), keys.end(), "x"), keys.end());
        EXPECT_NE(std::find(keys.begin(), keys.end(), "y"), keys.end());
        EXPECT_NE(std::find(keys.begin(), keys.end(), "parent"), keys.end());
    }
}

// The persister empties and refills its records at every save: an object keeps writing into its own copy,
// which reaches the persister only with the next save.
TEST_F(KvoObjectTest, ObjectWritesIntoItsOwnCopyOfItsSavedRecord) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    KvoObject* stranger = Object(s, "/Canvas/Main/Stranger");
    auto* persister = Mirovan::Core::MrvEngine::Instance()
                          ->GetSystem<Mirovan::Serialization::GamePersisters>()
                          ->GetPersister<KvoPersister>();
    ASSERT_NE(persister, nullptr);
    Controller(s)->Save();
    const SaveObjectData* stored = persister->GetObjectData("Stranger");
    ASSERT_NE(stored, nullptr);
    // Different addresses show that the persister holds a record of its own, so the write below
    // cannot reach it directly.
    EXPECT_NE(stored, &stranger->ObjectData());
    stranger->ObjectData().InsertPair(KVData("tap_idx0", 2));
    // Looked up again instead of using the pointer above, which should not be kept across saves
    // because each one refills the records.
    EXPECT_EQ(persister->GetObjectData("Stranger")->TryGetPair("tap_idx0"), nullptr);
    Controller(s)->Save();
    std::string saved;
    EXPECT_TRUE(persister->GetObjectData("Stranger")->TryGetString("tap_idx0", saved));
    EXPECT_EQ(saved, "2");
    // Still three after two saves: the records are replaced, not appended.
    EXPECT_EQ(persister->CurSceneData()->m_saveables.size(), 3u);
}

TEST_F(KvoObjectTest, WithoutAPlayStatePersisterTheScenePlaysAndIsNeverSaved) {
    testing_support::TestScene s;
    // Must exist before the scene starts, since the expected error is logged during the first
    // frame.
    LogCapture log;
    s.SetScenes({{"room", testing_support::FixtureText("mirovan/kivo/object/core/room_without_persister.json",
                                                       {{"mainScreen", "/Canvas/Main"}})}});
    s.Step();
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "game controller Controller: no play-state persister, the scene is not saved"));
    s.Find("/Canvas/Main/Far")->GetComponent<Probe>()->Send("x");
    ASSERT_EQ(HeardLog().size(), 1u);
    EXPECT_EQ(HeardLog()[0].listener, "far");
    Controller(s)->Save();
    // Tries the second way to save as well: neither the direct call nor the key may create the
    // file.
    s.Backend().PressKey(platform::Key::S);
    s.Step();
    EXPECT_FALSE(platform::Services::Get().dataFolder->ReadText("kvodata.txt").has_value());
}

TEST_F(KvoObjectTest, EmptyMainScreenTakesTheObjectsBelowTheControllersOwnNode) {
    testing_support::TestScene s;
    // The same fixture as in the test before, where "/Canvas/Main" brought Far into play; with an
    // empty path only Near is taken.
    s.SetScenes({{"room", testing_support::FixtureText("mirovan/kivo/object/core/room_without_persister.json",
                                                       {{"mainScreen", ""}})}});
    s.Step();
    ASSERT_EQ(Controller(s)->Objects().size(), 1u);
    EXPECT_EQ(Controller(s)->Objects()[0].first, "Near");
    EXPECT_EQ(Controller(s)->GetObjectById("Far"), nullptr);
}

TEST_F(KvoObjectTest, WideScreensSwitchTheScalerToExpand) {
    struct Case {
        int w, h;
        platform::ScaleMode expected;
    };
    // 2400 / 1080 is about 2.22 and switches to Expand, while 2160 / 1080 is exactly 2 and does
    // not, so a ratio of 2 still counts as normal.
    for (const Case c : {Case{2400, 1080, platform::ScaleMode::Expand},
                         Case{2160, 1080, platform::ScaleMode::MatchWidthOrHeight}}) {
        platform::headless::HeadlessBackend::Options options;
        options.screenWidth = c.w;
        options.screenHeight = c.h;
        testing_support::TestScene s(options);
        s.SetScenes(
            {{"room", testing_support::FixtureText("mirovan/kivo/object/core/screen_controller.json")}});
        s.Step();
        EXPECT_EQ(s.Find("/Canvas")->GetComponent<platform::ScreenScaler>()->scaleMode, c.expected) << c.w;
        // Expected for both sizes, so the mask does not depend on the scale mode.
        EXPECT_TRUE(s.Find("/Canvas")->GetComponent<platform::ClipMask>()->enabled);
    }
}

TEST_F(KvoObjectTest, SKeySavesThePlayScene) {
    testing_support::TestScene s;
    s.SetScenes({{"room", FamilyScene()}});
    s.Step();
    s.Find("/Canvas/Main/Stranger")->Rect().SetAnchoredPosition({321.f, -45.f});
    auto before = platform::Services::Get().dataFolder->ReadText("kvodata.txt");
    ASSERT_TRUE(before.has_value());
    // Makes sure the number is not in the file beforehand; otherwise finding it after the key
    // press would prove nothing.
    EXPECT_EQ(before->find("321"), std::string::npos);
    s.Backend().PressKey(platform::Key::S);
    s.Step();
    const auto after = platform::Services::Get().dataFolder->ReadText("kvodata.txt");
    ASSERT_TRUE(after.has_value());
    // Values are written as JSON strings, so the quotes are part of the search and keep 321 from
    // matching inside a longer number.
    EXPECT_NE(after->find("\"321\""), std::string::npos);
    EXPECT_EQ(s.World().ActiveSceneName(), "room");
}
