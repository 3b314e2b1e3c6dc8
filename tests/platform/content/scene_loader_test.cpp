/*
 * Runs SceneLoader on JSON scene text and checks the node trees and issues it returns, then copies
 * loaded nodes and writes a component back to JSON. The made-up Toy component gives the loader one
 * field of each kind under test, and its Fields method tells the registry which names and members
 * to read and write. The test class registers Toy before each test, which must happen before a
 * scene naming it is loaded. Three of the tests share good.json, so a change to that fixture can
 * affect all three.
 */
#include <gtest/gtest.h>

#include "platform/scene/display.h"
#include "support/test_scene.h"

using namespace platform;

namespace {

enum class Mood { Calm, Happy, Sleepy };
// The names stand in the same order as the enumerators, and the "bad enum name" case below expects
// the message to list them in this order.
PLATFORM_ENUM_NAMES(Mood, "Calm", "Happy", "Sleepy")

struct StepData {
    std::string m_id;
    float m_duration = 1.f;
    // The visitor gets each name with a reference to its member, so the same method serves reading
    // and writing. The names are the JSON keys and also end up in issue paths, such as
    // Toy.m_steps[0].m_id for a record inside a list.
    template <class V>
    void Fields(V& f) {
        f("m_id", m_id);
        f("m_duration", m_duration);
    }
};

class Toy : public Component {
public:
    bool m_isSaveable = false;
    // The initial 0 matters: LoadsWhatItCanAroundAnError expects it to survive when the file gives
    // a string for this field.
    int m_count = 0;
    float m_speed = 0.f;
    std::string m_label;
    Vec2 m_offset;
    Rgba m_tint;
    Mood m_mood = Mood::Calm;
    std::vector<StepData> m_steps;
    NodeRef m_target;
    CompRef<ImageView> m_image;
    std::vector<NodeRef> m_friends;

    // A key in the file that matches no name given here is reported as an unknown field, as the
    // m_cuont case shows. A new member therefore needs its own line here before a scene can set
    // it.
    template <class V>
    void Fields(V& f) {
        f("m_isSaveable", m_isSaveable);
        f("m_count", m_count);
        f("m_speed", m_speed);
        f("m_label", m_label);
        f("m_offset", m_offset);
        f("m_tint", m_tint);
        f("m_mood", m_mood);
        f("m_steps", m_steps);
        f("m_target", m_target);
        f("m_image", m_image);
        f("m_friends", m_friends);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // Googletest calls this before each test while the registry is global, so the same types are
    // registered repeatedly in one process. "Toy" is the name scenes give in "type".
    void SetUp() override {
        testing_support::RegisterAllForTests();
        ComponentRegistry::Global().Register<Toy>("Toy");
    }
};

}  // namespace

TEST_F(SceneLoaderTest, BuildsNodesRectanglesComponentsAndReferences) {
    auto result = SceneLoader().LoadText(testing_support::FixtureText("platform/good.json"), "good.json");
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty issue list.
    ASSERT_TRUE(result.ok()) << result.issues.front().ToString();
    ASSERT_EQ(result.roots.size(), 1u);
    // This and the node pointers below are borrowed from result.roots, so result has to stay alive
    // as long as they are used.
    SceneNode* canvas = result.roots[0].get();
    EXPECT_EQ(canvas->GetComponent<ScreenScaler>()->scaleMode, ScaleMode::Expand);
    SceneNode* room = canvas->Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Rect().AnchoredPosition(), Vec2(10.f, 20.f));
    EXPECT_EQ(room->Rect().SizeDelta(), Vec2(300.f, 200.f));
    EXPECT_FLOAT_EQ(room->Rect().ZRotation(), 15.f);
    EXPECT_FLOAT_EQ(room->Rect().LocalScale().y, 2.f);
    SceneNode* ball = room->Find("Ball");
    ASSERT_NE(ball, nullptr);
    // Offsets against stretched anchors: 5 in from every edge of the 300x200 room.
    EXPECT_EQ(ball->Rect().Size(), Vec2(290.f, 190.f));
    auto* img = ball->GetComponent<ImageView>();
    EXPECT_EQ(img->sprite, "ball");
    // 128 of 255 is about 0.50196, not 0.5, so the expected value is written as the division.
    EXPECT_NEAR(img->color.a, 128.f / 255.f, 1e-6f);
    auto* toy = ball->GetComponent<Toy>();
    EXPECT_TRUE(toy->m_isSaveable);
    EXPECT_EQ(toy->m_count, 3);
    EXPECT_FLOAT_EQ(toy->m_speed, 2.5f);
    EXPECT_EQ(toy->m_mood, Mood::Sleepy);
    EXPECT_EQ(toy->m_tint, Rgba(0.f, 0.5f, 1.f, 1.f));
    ASSERT_EQ(toy->m_steps.size(), 2u);
    EXPECT_EQ(toy->m_steps[0].m_id, "tw_show");
    EXPECT_FLOAT_EQ(toy->m_steps[1].m_duration, 1.f);
    SceneNode* basket = room->Find("Basket");
    // Find returns the basket although it is inactive, and the references below must resolve to it
    // as well.
    EXPECT_FALSE(basket->ActiveSelf());
    EXPECT_EQ(toy->m_target.Get(), basket);
    EXPECT_EQ(toy->m_image.Get(), img);
    ASSERT_EQ(toy->m_friends.size(), 2u);
    EXPECT_EQ(toy->m_friends[0].Get(), basket);
    EXPECT_EQ(toy->m_friends[1].Get(), ball);
    EXPECT_EQ(basket->GetComponent<Toy>()->m_mood, Mood::Happy);
}

TEST_F(SceneLoaderTest, BadFilesAreReportedWithFileNodeAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;  // the first issue, whole
    };
    // An expected text runs file, node path, field path, reason, leaving out parts that do not
    // apply: broken JSON has only the file. A component of unknown type is named by position,
    // components[0], and a known one by its type, Toy. For an int, 2.5 fails as not whole, while
    // 1e12 is whole but beyond the 2147483647 a 32-bit int can hold.
    const Case cases[] = {
        {"not json", R"({"nodes": [)", "bad.json: not valid JSON"},
        {"no node list", R"({"objects": []})",
         "bad.json: field nodes: a scene file is an object with a \"nodes\" list"},
        {"unknown type", R"({"nodes": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "bad.json: node /A: field components[0].type: unknown component type \"Nope\""},
        {"unknown field", R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_cuont": 2}]}]})",
         "bad.json: node /A: field Toy.m_cuont: unknown field"},
        {"wrong type", R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_count": "three"}]}]})",
         "bad.json: node /A: field Toy.m_count: expected a whole number, found a string"},
        {"fraction for int", R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_count": 2.5}]}]})",
         "bad.json: node /A: field Toy.m_count: expected a whole number, found a number"},
        {"int out of range",
         R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_count": 1e12}]}]})",
         "bad.json: node /A: field Toy.m_count: whole number out of range"},
        {"missing node", R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_target": "B"}]}]})",
         "bad.json: node /A: field Toy.m_target: refers to a node that does not exist: B"},
        {"missing component",
         R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_image": "/A"}]}]})",
         "bad.json: node /A: field Toy.m_image: node /A has no component of the needed kind"},
        {"bad enum name", R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_mood": "Angry"}]}]})",
         "bad.json: node /A: field Toy.m_mood: unknown enumeration name \"Angry\" (one of: Calm, Happy, "
         "Sleepy)"},
        {"enum out of range", R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_mood": 7}]}]})",
         "bad.json: node /A: field Toy.m_mood: enumeration value 7 out of range"},
        {"nested record field",
         R"({"nodes": [{"name": "A", "components": [{"type": "Toy", "m_steps": [{"m_id": 4}]}]}]})",
         "bad.json: node /A: field Toy.m_steps[0].m_id: expected a string, found a whole number"},
        {"bad rect", R"({"nodes": [{"name": "A", "rect": {"pos": [1]}}]})",
         "bad.json: node /A: field rect.pos: expected [x, y], found a list"},
        {"unknown node key", R"({"nodes": [{"name": "A", "kids": []}]})",
         "bad.json: node /A: field kids: unknown field"},
        {"node not an object", R"({"nodes": [{"name": "A", "children": [3]}]})",
         "bad.json: node /A: a node is an object, found a whole number"},
        {"component without type", R"({"nodes": [{"name": "A", "components": [{"sprite": "x"}]}]})",
         "bad.json: node /A: field components[0].type: a component is an object with a \"type\" name"},
        {"bad colour", R"({"nodes": [{"name": "A", "components": [{"type": "ImageView", "color": "#12"}]}]})",
         "bad.json: node /A: field ImageView.color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
    };
    for (const auto& c : cases) {
        // Created inside the loop and before the load, so the error count at the end covers this
        // case alone.
        LogCapture log;
        auto result = SceneLoader().LoadText(c.text, "bad.json");
        // Calling front() on an empty list is undefined, so this must stop first. A failure here
        // leaves the whole test, and later cases do not run.
        ASSERT_FALSE(result.issues.empty()) << c.name;
        const std::string first = result.issues.front().ToString();
        // Only the first characters, as many as expected has, are compared, so the issue may go on
        // with further detail. An issue shorter than expected still fails.
        EXPECT_EQ(first.substr(0, std::string(c.expected).size()), c.expected) << c.name;
        // Every issue is logged at error level.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), result.issues.size()) << c.name;
    }
}

TEST_F(SceneLoaderTest, LoadsWhatItCanAroundAnError) {
    LogCapture log;
    auto result = SceneLoader().LoadText(R"({"nodes": [
        {"name": "A", "components": [{"type": "Nope"}, {"type": "Toy", "m_count": "x", "m_label": "kept"}],
         "children": [{"name": "B"}]},
        {"name": "C"}]})",
                                         "partial.json");
    // One issue is for the unknown type Nope, the other for the string given to m_count. Neither
    // stops the Toy beside it, the later field m_label, the child B or the second root from
    // loading.
    EXPECT_EQ(result.issues.size(), 2u);
    ASSERT_EQ(result.roots.size(), 2u);
    SceneNode* a = result.roots[0].get();
    auto* toy = a->GetComponent<Toy>();
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->m_count, 0);
    EXPECT_EQ(toy->m_label, "kept");
    EXPECT_NE(a->Find("B"), nullptr);
}

TEST_F(SceneLoaderTest, CopyRemapsReferencesInsideTheSubtree) {
    auto result = SceneLoader().LoadText(testing_support::FixtureText("platform/good.json"), "good.json");
    ASSERT_TRUE(result.ok());
    SceneNode* room = result.roots[0]->Find("Room");
    SceneNode* ball = room->Find("Ball");
    // Copy the ball alone: its reference to the basket points outside the copy and keeps its target,
    // while the reference to its own image moves to the copy's image.
    auto copy = CopyNode(*ball);
    auto* toy = copy->GetComponent<Toy>();
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->m_target.Get(), room->Find("Basket"));
    EXPECT_EQ(toy->m_image.Get(), copy->GetComponent<ImageView>());
    // The second friend is the ball itself, so in the copy it must be the copy's root.
    EXPECT_EQ(toy->m_friends[1].Get(), copy.get());
    EXPECT_EQ(toy->m_steps.size(), 2u);
    EXPECT_EQ(toy->m_mood, Mood::Sleepy);
    // Without a parent the span is 0, and 5 in from both edges gives 0 - 5 - 5 = -10, where the
    // 300 wide room gave 290.
    EXPECT_EQ(copy->Rect().Size(), Vec2(-10.f, -10.f));  // detached: stretched anchors span nothing
    // Copy the room: both references now point into the copy.
    auto roomCopy = CopyNode(*room);
    auto* toy2 = roomCopy->Find("Ball")->GetComponent<Toy>();
    EXPECT_EQ(toy2->m_target.Get(), roomCopy->Find("Basket"));
    EXPECT_FALSE(roomCopy->Find("Basket")->ActiveSelf());
    EXPECT_FLOAT_EQ(roomCopy->Rect().ZRotation(), 15.f);
}

TEST_F(SceneLoaderTest, InstantiateKeepsWorldPlacementOnRequest) {
    testing_support::TestScene scene;
    scene.LoadFixture("platform/holder_and_t.json");
    SceneNode* t = scene.Find("/Root/T");
    SceneNode* holder = scene.Find("/Root/Holder");
    SceneNode* local = Instantiate(*t, holder, false);
    EXPECT_EQ(local->Rect().AnchoredPosition(), Vec2(100.f, 0.f));
    // With false the copy kept the anchored position 100 as it stood. With true the position is
    // worked out anew under the holder, 100 becoming 75, so that the world x matches the
    // original's; the tolerances allow for float rounding on the way.
    SceneNode* world = Instantiate(*t, holder, true);
    EXPECT_NEAR(world->Rect().WorldPosition().x, t->Rect().WorldPosition().x, 1e-3f);
    EXPECT_NEAR(world->Rect().AnchoredPosition().x, 75.f, 1e-3f);
    EXPECT_NEAR(world->Rect().LocalScale().x, 0.5f, 1e-6f);
}

TEST_F(SceneLoaderTest, WrittenFieldsReadBack) {
    auto result = SceneLoader().LoadText(testing_support::FixtureText("platform/good.json"), "good.json");
    auto* toy = result.roots[0]->Find("Room/Ball")->GetComponent<Toy>();
    const auto* entry = ComponentRegistry::Global().Find("Toy");
    OrderedJson written = entry->write(*toy);
    // In an object sorted by key, m_count would come before type, so this checks that write puts
    // the type first and that the order is kept.
    EXPECT_EQ(written.begin().key(), "type");
    Toy back;
    FieldReadContext ctx;
    // Going through dump and parse tests the real text form. The text still contains "type", which
    // read must accept without reporting an unknown field.
    entry->read(back, Json::parse(written.dump()), ctx);
    EXPECT_TRUE(ctx.issues.empty());
    EXPECT_EQ(back.m_label, "ball");
    EXPECT_EQ(back.m_mood, Mood::Sleepy);
    EXPECT_EQ(back.m_steps.size(), 2u);
    // back sits on no node, so the stored path is compared rather than a resolved target. From the
    // ball, ".." leads to the room and then down to Basket.
    EXPECT_EQ(back.m_target.path, "../Basket");
}
