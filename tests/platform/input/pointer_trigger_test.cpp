/*
 * Checks how a trigger stores its subscriptions by kind, owner and slot, and what a delivery does
 * when they change. Most tests call the trigger directly and compare the list of texts the
 * callbacks push, so both the order and the number of calls count. One test taps through a loaded
 * scene instead, because which node catches the event depends on where the finger lands.
 */
#include "platform/input/pointer_trigger.h"

#include <gtest/gtest.h>

#include "platform/content/component_registry.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/input/pointer_event_system.h"
#include "pointer_recorder.h"
#include "support/test_scene.h"

using namespace platform;
using Calls = std::vector<std::string>;

namespace {

constexpr auto kClick = PointerEventKind::PointerClick;

// Goes straight to the trigger with a default PointerInfo, so no scene, finger or hit test takes
// part.
void Click(PointerTrigger& t) {
    t.Invoke(kClick, PointerInfo{});
}

}  // namespace

TEST(PointerTriggerTest, ASubscriptionIsPresentOnceAtTheEndOfTheFirstEntryOfItsKind) {
    PointerTrigger t;
    Calls calls;
    // Only the addresses matter: they tell the owners apart, and the values are never read.
    int a = 0, b = 0;
    t.AddListener(kClick, &a, [&](const PointerInfo&) { calls.push_back("a0"); });
    t.AddListener(kClick, &b, [&](const PointerInfo&) { calls.push_back("b0"); });
    // The last argument is the slot. In slot 1 this callback stands beside the same owner's a0
    // instead of replacing it.
    t.AddListener(
        kClick, &a, [&](const PointerInfo&) { calls.push_back("a1"); }, 1);
    // Same owner and slot again: the old callback goes, the new one lands at the end.
    t.AddListener(kClick, &a, [&](const PointerInfo&) { calls.push_back("a0 again"); });
    t.AddListener(PointerEventKind::Drag, &a, [&](const PointerInfo&) { calls.push_back("drag"); });
    // One entry for all the clicks and one for the drag. Four click subscriptions were made, but
    // a0 was replaced, which leaves three.
    ASSERT_EQ(t.Entries().size(), 2u);
    EXPECT_EQ(t.Entries()[0].kind, kClick);
    EXPECT_EQ(t.ListenerCount(kClick), 3u);
    Click(t);
    EXPECT_EQ(calls, (Calls{"b0", "a1", "a0 again"}));

    calls.clear();
    // Takes the owner out of every kind and slot: two clicks and one drag make 3, so the single
    // removal after it finds nothing.
    EXPECT_EQ(t.RemoveListeners(&a), 3);
    EXPECT_FALSE(t.RemoveListener(kClick, &a));
    Click(t);
    EXPECT_EQ(calls, Calls{"b0"});
    // The entries stay: the node still listens for both kinds.
    EXPECT_TRUE(t.HasEntry(PointerEventKind::Drag));
    EXPECT_FALSE(t.HasEntry(PointerEventKind::EndDrag));
}

TEST(PointerTriggerTest, RemovalDuringDeliveryIsSafeAndTakesEffectAtOnce) {
    PointerTrigger t;
    Calls calls;
    int self = 0, other = 0, late = 0;
    // The callback removes itself while it is running, and also one that stands later in the same
    // delivery.
    t.AddListener(kClick, &self, [&](const PointerInfo&) {
        calls.push_back("self");
        t.RemoveListener(kClick, &self);
        t.RemoveListener(kClick, &other);
        t.AddListener(kClick, &late, [&](const PointerInfo&) { calls.push_back("late"); });
    });
    t.AddListener(kClick, &other, [&](const PointerInfo&) { calls.push_back("other"); });
    Click(t);
    // Removed ones are not called even though the delivery had them; one added waits for the next.
    EXPECT_EQ(calls, Calls{"self"});
    Click(t);
    // The list was not cleared between the clicks: "self" is from the first and "late" from the
    // second.
    EXPECT_EQ(calls, (Calls{"self", "late"}));
}

TEST(PointerTriggerTest, AnEntryWithoutCallbacksStillCatchesItsKind) {
    testing_support::TestScene scene;
    scene.LoadFixture("platform/input/card_with_sticker.json");
    input_test::PointerRecorder rec;
    rec.Listen(scene.Find("/Canvas/Card"), {kClick});
    auto* sticker = scene.Find("/Canvas/Card/Sticker")->AddComponent<PointerTrigger>();
    // An entry with no callback is enough to keep the tap at x 640 from the card below; at x 680
    // the finger misses the sticker and the card gets its click.
    sticker->AddEntry(kClick);
    headless::ScriptedPointer finger(scene.Backend());
    finger.Tap(0, {640.f, 360.f});
    EXPECT_TRUE(rec.events.empty());
    finger.Tap(0, {680.f, 360.f});
    EXPECT_EQ(rec.Lines(), Calls{"Card click"});
}

TEST(PointerTriggerTest, ACopiedNodeGetsAnEmptyTrigger) {
    RegisterInputComponents(ComponentRegistry::Global());
    RegisterDisplayComponents(ComponentRegistry::Global());
    SceneNode original("Toy");
    bool called = false;
    original.AddComponent<PointerTrigger>()->AddListener(kClick, &called,
                                                         [&](const PointerInfo&) { called = true; });
    // Set up before the copy, so that an error logged while copying is seen.
    LogCapture log;
    auto copy = CopyNode(original);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    auto* trigger = copy->GetComponent<PointerTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->Entries().empty());
    // Clicking the copy must not reach the callback subscribed on the original.
    Click(*trigger);
    EXPECT_FALSE(called);
}
