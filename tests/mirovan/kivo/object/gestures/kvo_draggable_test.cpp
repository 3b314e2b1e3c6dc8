/*
 * Plays whole drags with scripted fingers and checks where the toy ends up, which node and play
 * object it belongs to, and which events are heard in which order. A drag runs from press through
 * movement to release; a plain draggable is then free at once, while a drag-drop either hits its
 * target or glides back to its origin. The tests tell these outcomes apart through the toy's
 * IsInAction, HasDragged and IsGlidingBack. Positions are anchored, so they read in the space of
 * the toy's current parent, and a path that finds the toy also proves which node holds it.
 */
#include "mirovan/kivo/object/gestures/kvo_draggable.h"

#include "mirovan/audio/audio_system.h"
#include "mirovan/audio/sfx_manager.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoDragDrop;
using Mirovan::Kivo::KvoDraggable;

}  // namespace

TEST_F(GestureTest, DragMovesByFingerInDesignUnitsOfTheRootScale) {
    // A 2560x1440 screen over the 1280x720 reference: the root's scale is 2.
    Play("gestures/box_with_draggable_toy.json", {{"parentRemains", "false"}}, 2.f);
    auto finger = Finger();
    // The start goes through Screen and is scaled, but the (100, 40) added to it is raw pixels.
    // Divided by the root's scale of 2 it is (50, 20) in design units, which takes the toy from
    // (200, 0) to (250, 20).
    const Vec2 from = Screen({200.f, 0.f}, 2.f);
    finger.Drag(1, from, from + Vec2{100.f, 40.f}, 4, 1);
    // Lifted into the main root keeping its place (200, 0), then moved by half the pixels.
    EXPECT_EQ(Find("/Canvas/Main/Toy"), Find("/Canvas/Main")->Children().back().get());
    const Vec2 pos = Pos("/Canvas/Main/Toy");
    EXPECT_NEAR(pos.x, 250.f, 1e-3f);
    EXPECT_NEAR(pos.y, 20.f, 1e-3f);
    // A plain draggable has no glide to wait for, so the release itself takes it out of action.
    EXPECT_FALSE(Object("/Canvas/Main/Toy")->IsInAction);
}

TEST_F(GestureTest, ParentRemainsKeepsTheObjectInItsParentButRaisesIt) {
    struct Case {
        bool parentRemains;
        const char* toyPath;
        const char* parentNode;
        const char* parentObject;
    };
    const Case cases[] = {{false, "/Canvas/Main/Toy", "/Canvas/Main", nullptr},
                          {true, "/Canvas/Main/Box/Toy", "/Canvas/Main/Box", "/Canvas/Main/Box"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parentRemains);
        Play("gestures/box_with_draggable_toy.json", {{"parentRemains", c.parentRemains ? "true" : "false"}});
        auto finger = Finger();
        finger.Press(1, Screen({200.f, 0.f}));
        finger.Move(1, Screen({200.f, 30.f}), 1);
        // Looked up only after the drag has begun, because the path differs by case: the lift
        // moves the toy out of the box unless parentRemains is set.
        platform::SceneNode* toy = Find(c.toyPath);
        ASSERT_NE(toy, nullptr);
        EXPECT_EQ(toy->Parent(), Find(c.parentNode));
        // Drawn above its siblings (the Lid in the box, the Ball and the Ears in the main root).
        EXPECT_EQ(toy, toy->Parent()->Children().back().get());
        // The play object's parent is a link of its own beside the node's parent, so both are
        // checked; in the main root the toy has no parent object at all.
        EXPECT_EQ(toy->GetComponent<KvoObject>()->Parent(),
                  c.parentObject ? Object(c.parentObject) : nullptr);
        EXPECT_TRUE(toy->GetComponent<KvoObject>()->IsInAction);
        finger.Release(1);
        EXPECT_FALSE(toy->GetComponent<KvoObject>()->IsInAction);
        // A toy kept in the box reads (0, 30) there. Adding the box's place (200, 0) gives (200,
        // 30), the same spot the lifted toy reports directly in the main root.
        const Vec2 world = toy->Rect().AnchoredPosition() + (c.parentRemains ? Vec2{200.f, 0.f} : Vec2{});
        EXPECT_EQ(world, Vec2(200.f, 30.f));
    }
}

// The finger that started the drag owns it until its own release; another finger's press, movement
// and release must leave position, state and events untouched.
TEST_F(GestureTest, SecondFingerOnADraggedObjectNeitherMovesNorDropsIt) {
    Play("gestures/toy_and_basket.json");
    auto finger = Finger();
    finger.Press(1, Screen({0.f, 0.f}));
    finger.Move(1, Screen({20.f, 0.f}), 1);
    // The second finger presses the toy where it is now and drags it elsewhere.
    finger.Press(2, Screen({40.f, 0.f}));
    finger.Move(2, Screen({40.f, 200.f}), 1);
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(20.f, 0.f));
    finger.Release(2);
    // Checked between the two releases: if any finger's release ended the drag, the toy would
    // already be out of action here.
    EXPECT_TRUE(Object("/Canvas/Main/Toy")->IsInAction);
    EXPECT_TRUE(Get<KvoDragDrop>("/Canvas/Main/Toy")->HasDragged());
    // The first finger still carries the toy by its own travel: pressed at (0, 0) and now at (60,
    // 0), it puts the toy at (60, 0), with no jump from the second finger.
    finger.Move(1, Screen({60.f, 0.f}), 1);
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(60.f, 0.f));
    finger.Release(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"picked", "dropped"}));
}

TEST_F(GestureTest, ObjectGlidingBackCannotBeCaught) {
    Play("gestures/toy_and_basket.json");
    auto finger = Finger(0.125f);
    // A miss: the toy's lower edge is at 200 - 50 = 150, well above the basket's upper edge at 50,
    // so the release starts the glide from (200, 200).
    finger.Drag(1, Screen({0.f, 0.f}), Screen({200.f, 200.f}), 1, 0);
    ASSERT_TRUE(Get<KvoDragDrop>("/Canvas/Main/Toy")->IsGlidingBack());
    // The glide's first frame starts it; each later one covers 50 on both axes.
    finger.Frames(2);
    const Vec2 mid = Pos("/Canvas/Main/Toy");
    EXPECT_EQ(mid, Vec2(150.f, 150.f));
    // A drag tried on the gliding toy starts nothing: no event, the glide goes on undisturbed.
    finger.Press(2, Screen(mid));
    finger.Move(2, Screen(mid + Vec2{0.f, -100.f}), 1);
    finger.Frames(1);
    finger.Release(2);
    // One more glide step from (150, 150). Had the second finger caught the toy, it would have
    // followed that finger down to (150, 50).
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(100.f, 100.f));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"picked", "dropped"}));
}

TEST_F(GestureTest, DropTouchingTheTargetEdgeIsAHit) {
    // Toy and basket are 100x100; the basket stands at (300, 0).
    struct Case {
        Vec2 drop;
        bool hit;
    };
    // Each half size is 50, so the rectangles touch when the centres are 100 apart on an axis. A
    // drop at x 200 is 100 away and hits, x 199 is 101 away and misses; (400, -100) meets the
    // basket only at a corner and still counts.
    const Case cases[] = {{{200.f, 0.f}, true},    {{199.f, 0.f}, false},   {{300.f, 100.f}, true},
                          {{300.f, -100.f}, true}, {{300.f, 101.f}, false}, {{400.f, -100.f}, true},
                          {{300.f, -101.f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drop.x << "," << c.drop.y);
        Play("gestures/toy_and_basket.json");
        auto finger = Finger();
        finger.Drag(1, Screen({0.f, 0.f}), Screen(c.drop), 1, 0);
        // Holds for a miss as well, because the glide has not moved the toy yet at the moment of
        // release.
        EXPECT_EQ(Pos("/Canvas/Main/Toy"), c.drop);
        const auto* drop = Get<KvoDragDrop>("/Canvas/Main/Toy");
        EXPECT_EQ(drop->IsGlidingBack(), !c.hit);
        // A hit frees the toy at the release; a miss keeps it in action until the glide has ended.
        EXPECT_EQ(Object("/Canvas/Main/Toy")->IsInAction, !c.hit);
        std::vector<std::string> expected{"picked", "dropped"};
        if (c.hit) expected.push_back("in_basket");
        EXPECT_EQ(Heard(), expected);
    }
}

TEST_F(GestureTest, GlideBackRunsAtConstantSpeedForTheSnapBackDuration) {
    // Without an origin parent the toy glides in the main root; from the box it goes back into the box.
    struct Case {
        const char* fixture;
        const char* toyAfter;
        const char* parentObject;
        Vec2 start;
        Vec2 origin;
    };
    // In both cases the origin is (0, 0), but in different spaces: the second toy's origin is the
    // box's own centre, which is seen at (200, 0) in the main root.
    const Case cases[] = {
        {"gestures/toy_and_basket.json", "/Canvas/Main/Toy", nullptr, {0.f, 0.f}, {0.f, 0.f}},
        {"gestures/box_with_drag_drop_toy.json",
         "/Canvas/Main/Box/Toy",
         "/Canvas/Main/Box",
         {200.f, 0.f},
         {0.f, 0.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toyAfter);
        Play(c.fixture);
        auto finger = Finger(0.125f);
        finger.Drag(1, Screen(c.start), Screen(c.start + Vec2{0.f, 200.f}), 1, 0);
        // Found under its origin parent straight after the release: the toy is put back there
        // before the glide, not at its end, so the whole glide runs in the origin's space.
        platform::SceneNode* toy = Find(c.toyAfter);
        ASSERT_NE(toy, nullptr);
        KvoObject* obj = toy->GetComponent<KvoObject>();
        EXPECT_EQ(obj->Parent(), c.parentObject ? Object(c.parentObject) : nullptr);
        // Back in the origin's space the toy stands 200 above its origin. The tween spends its first frame
        // starting, then covers 50 every 0.125 s: four frames, exactly the 0.5 s of m_snapBackDuration.
        EXPECT_EQ(toy->Rect().AnchoredPosition(), c.origin + Vec2(0.f, 200.f));
        finger.Frames(1);
        EXPECT_EQ(toy->Rect().AnchoredPosition(), c.origin + Vec2(0.f, 200.f));
        // Heights above the origin after each frame are 150, 100, 50 and 0. The toy is still in
        // action on the fourth, although it already stands at its origin.
        for (int frame = 1; frame <= 4; ++frame) {
            finger.Frames(1);
            EXPECT_EQ(toy->Rect().AnchoredPosition(), c.origin + Vec2(0.f, 200.f - 50.f * frame)) << frame;
            EXPECT_TRUE(obj->IsInAction);
        }
        // Arrived; the tween reports its end on the next frame, and from then on the toy is free.
        finger.Frames(1);
        EXPECT_EQ(toy->Rect().AnchoredPosition(), c.origin);
        EXPECT_FALSE(obj->IsInAction);
        // A new drag is accepted once the toy has arrived.
        finger.Press(1, Screen(c.start));
        finger.Move(1, Screen(c.start + Vec2{0.f, 100.f}), 1);
        EXPECT_TRUE(toy->GetComponent<KvoDragDrop>()->HasDragged());
        finger.Release(1);
    }
}

// The origin parent can be unusable in two ways: its node no longer exists, or the node is there
// but its play object is marked destroyed. Both must lead to the same fallback.
TEST_F(GestureTest, OriginParentGoneOrDestroyedSinceSetUpGlidesBackInTheRootsSpace) {
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "box deleted" : "box destroyed");
        Play("gestures/box_with_drag_drop_toy.json");
        auto finger = Finger(0.125f);
        finger.Press(1, Screen({200.f, 0.f}));
        finger.Move(1, Screen({200.f, 200.f}), 1);
        // The drag has already lifted the toy into the main root, so deleting the box does not
        // take the toy with it.
        if (deleted)
            Find("/Canvas/Main/Box")->Destroy();
        else
            Object("/Canvas/Main/Box")->IsDestroyed = true;
        finger.Frames(1);
        finger.Release(1);
        KvoObject* toy = Object("/Canvas/Main/Toy");
        ASSERT_NE(toy, nullptr);
        EXPECT_EQ(toy->Parent(), nullptr);
        EXPECT_TRUE(Get<KvoDragDrop>("/Canvas/Main/Toy")->IsGlidingBack());
        // One frame to start the glide, four to cover the 200 units at 50 each, and one in which
        // the end is reported and the toy is freed.
        finger.Frames(6);
        // The box's (0, 0), read in the main root.
        EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(0.f, 0.f));
        EXPECT_FALSE(toy->IsInAction);
    }
}

TEST_F(GestureTest, EndEventFollowsTheControllersAndSuccessFollowsTheEnd) {
    Play("gestures/toy_and_basket.json");
    auto* drop = Get<KvoDragDrop>("/Canvas/Main/Toy");
    RecordingController recorder(Controller());
    // Initialised again with the recorder as its controller, so that the controller calls land in
    // the same journal as the events and their relative order can be compared.
    drop->InitComponent(nullptr, &recorder);
    auto* ear = Get<Ear>("/Canvas/Main/Ears");
    // Starts as true so that the final check also fails if the dropped event is never heard.
    bool inActionAtEnd = true;
    ear->onHear = [&](const BaseSenderEv& ev) {
        if (ev.m_eventId == "dropped") inActionAtEnd = Object("/Canvas/Main/Toy")->IsInAction;
    };
    auto finger = Finger();
    finger.Drag(1, Screen({0.f, 0.f}), Screen({250.f, 0.f}), 3, 1);
    // The drop is processed by the controllers while the toy is still in action, then the end
    // event goes out, and the target's success event comes last.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"begin-interaction", "ev:picked", "process (in action)",
                                                   "ev:dropped", "ev:in_basket"}));
    // The toy is freed between those two steps: in action while the controllers process the drop,
    // already free for whoever listens to the end event.
    EXPECT_FALSE(inActionAtEnd);
}

// Being active matters only when a drag starts. One already under way keeps following the finger,
// sends its end event and still tests its target.
TEST_F(GestureTest, DeactivatingMidDragDoesNotStopTheDrag) {
    Play("gestures/toy_and_basket_falls_asleep.json");
    auto finger = Finger();
    finger.Press(1, Screen({0.f, 0.f}));
    finger.Move(1, Screen({20.f, 0.f}), 1);
    Get<Ear>("/Canvas/Main/Ears")->BroadcastEvent(BaseSenderEv("ears", "sleep"));
    EXPECT_FALSE(Get<KvoDragDrop>("/Canvas/Main/Toy")->IsActive());
    finger.Move(1, Screen({250.f, 0.f}), 1);
    finger.Release(1);
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(250.f, 0.f));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"picked", "sleep", "dropped", "in_basket"}));
    // Inactive now: the next drag does not start.
    finger.Drag(1, Screen({250.f, 0.f}), Screen({0.f, 0.f}), 1, 0);
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(250.f, 0.f));
}

TEST_F(GestureTest, DragDropWithoutTargetIsLoggedAndGlidesBack) {
    // Capturing begins before the scene is played, because the missing target is reported while
    // the drag-drop is being set up, not at the first drop.
    platform::LogCapture log;
    Play("gestures/toy_without_target.json");
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "drag-drop /Canvas/Main/Toy: no m_dropTarget, every drop glides back"));
    auto finger = Finger();
    finger.Drag(1, Screen({0.f, 0.f}), Screen({0.f, 0.f}) + Vec2{300.f, 0.f}, 1, 0);
    // The frames must outlast the whole glide, including the one that reports its end, or the toy
    // would still be in action.
    finger.Frames(30);
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(0.f, 0.f));
    EXPECT_FALSE(Object("/Canvas/Main/Toy")->IsInAction);
}

TEST_F(GestureTest, DraggableInASceneWithoutAnObjectRootIsLoggedAndDraggedInsideItsParent) {
    platform::LogCapture log;
    std::string text = SceneText("gestures/box_with_draggable_toy.json", {{"parentRemains", "false"}});
    // The match includes the trailing comma and space, so cutting it out leaves valid JSON.
    const std::string root = "\"m_objectRoot\": \"/Canvas/Main\", ";
    // Stops here if the fixture's wording has changed; erasing at npos would throw instead of
    // giving a readable failure.
    ASSERT_NE(text.find(root), std::string::npos);
    Start(text.erase(text.find(root), root.size()));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "draggable /Canvas/Main/Box/Toy: the scene has no object root, the object is dragged "
                        "inside its parent"));
    Finger().Drag(1, Screen({200.f, 0.f}), Screen({200.f, 30.f}), 1, 1);
    // The fixture sets parentRemains to false, so the toy stays in the box only because there is
    // no root to lift it into. Its position is therefore the box's: (0, 0) plus the 30 units of
    // travel.
    ASSERT_NE(Find("/Canvas/Main/Box/Toy"), nullptr);
    EXPECT_EQ(Object("/Canvas/Main/Box/Toy")->Parent(), Object("/Canvas/Main/Box"));
    EXPECT_EQ(Pos("/Canvas/Main/Box/Toy"), Vec2(0.f, 30.f));
}

TEST_F(GestureTest, GestureComponentsOutsideAPlayObjectAreLogged) {
    Play("gestures/toy_and_basket.json");
    platform::SceneNode* loose = Find("/Canvas")->CreateChild("Loose");
    platform::LogCapture log;
    // The null first argument stands for the absent play object; each component has to report it
    // under its own node path and carry on.
    loose->AddComponent<KvoDraggable>()->InitComponent(nullptr, Controller());
    loose->AddComponent<Mirovan::Kivo::KvoTappable>()->InitComponent(nullptr, Controller());
    loose->AddComponent<Mirovan::Kivo::KvoPressable>()->InitComponent(nullptr, Controller());
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "draggable /Canvas/Loose: not part of a play object, it cannot be dragged"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "tappable /Canvas/Loose: not part of a play object, it cannot be tapped"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "pressable /Canvas/Loose: not part of a play object, it cannot be pressed"));
}

TEST_F(GestureTest, DragSoundsPlayThroughTheSoundEffectManager) {
    // The old scene is destroyed first. Assigning the new one directly would build it while the
    // old one was still alive, since the right-hand side is evaluated before the old pointer is
    // released.
    m_scene.reset();
    m_scene = std::make_unique<testing_support::TestScene>();
    // Clips of 5 seconds outlast the few frames played here, so a sound that has started still
    // counts as playing when it is asked about.
    m_scene->Backend().Sound().RegisterClip("gesture_sfx", "pick", 5.f);
    m_scene->Backend().Sound().RegisterClip("gesture_sfx", "drop", 5.f);
    m_scene->SetScenes({{"room", SceneText("gestures/toy_and_basket_with_sounds.json")}});
    m_scene->Step();
    auto* sfx = Mirovan::Core::MrvEngine::Instance()
                    ->GetSystem<Mirovan::Audio::AudioSystem>()
                    ->GetManager<Mirovan::Audio::SfxManager>();
    ASSERT_NE(sfx, nullptr);
    auto finger = Finger();
    finger.Press(1, Screen({0.f, 0.f}));
    finger.Move(1, Screen({50.f, 0.f}), 1);
    finger.Frames(1);
    EXPECT_TRUE(sfx->IsSoundPlaying("pick"));
    EXPECT_FALSE(sfx->IsSoundPlaying("drop"));
    finger.Release(1);
    finger.Frames(1);
    EXPECT_TRUE(sfx->IsSoundPlaying("drop"));
}

TEST_F(GestureTest, DragDropStillMarkedDestroyedAtItsDropNeitherGlidesBackNorHitsItsTarget) {
    Play("gestures/toy_and_bin.json");
    auto finger = Finger();
    // Into the bin, its target: swallowed from the next frame on, then grown back where it started.
    finger.Drag(1, Screen({0.f, 0.f}), Screen({-300.f, 0.f}), 1, 0);
    // Found by id and then held by pointer, because the swallow moves the toy's node into the bin
    // and a path would stop matching.
    KvoObject* toy = Controller()->GetObjectById("Toy");
    platform::SceneNode* node = toy->Node();
    for (int i = 0; i < 60 && !toy->IsDestroyed; ++i) finger.Frames(1);
    // Stops once the toy has grown to half its size, which leaves it an area to press while it is
    // still marked destroyed. The loop limits turn a swallow or regrowth that never comes into a
    // failed check instead of a hang.
    for (int i = 0; i < 240 && toy->IsDestroyed && node->Rect().LocalScale().x < 0.5f; ++i) finger.Frames(1);
    ASSERT_TRUE(toy->IsDestroyed);
    ASSERT_EQ(Pos("/Canvas/Main/Toy"), Vec2(0.f, 0.f));
    ASSERT_EQ(Heard(), (std::vector<std::string>{"dropped", "on_target", "swallow", "destroyed"}));

    // Caught while it grows back (still marked destroyed): let go far from the target, it stays there.
    Journal().clear();
    finger.Drag(1, Screen({0.f, 0.f}), Screen({0.f, 200.f}), 1, 0);
    // Far from the target a live toy would glide back; one marked destroyed is simply left where
    // it was let go.
    EXPECT_FALSE(Get<KvoDragDrop>("/Canvas/Main/Toy")->IsGlidingBack());
    EXPECT_FALSE(toy->IsInAction);
    // And let go over the target, it sends no success.
    finger.Drag(1, Screen({0.f, 200.f}), Screen({-300.f, 0.f}), 1, 0);
    // Two drags give two end events and nothing else: no success from the target, and no second
    // swallow by the bin.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"dropped", "dropped"}));
    finger.Drag(1, Screen({-300.f, 0.f}), Screen({0.f, 200.f}), 1, 0);
    for (int i = 0; i < 120 && toy->IsDestroyed; ++i) finger.Frames(1);
    EXPECT_FALSE(toy->IsDestroyed);
    // The end of the regrowth does not return the toy to its starting place; it stays where the
    // last drag left it, and the drags have not kept it from reaching full size.
    EXPECT_EQ(Pos("/Canvas/Main/Toy"), Vec2(0.f, 200.f));
    EXPECT_EQ(node->Rect().LocalScale().x, 1.f);
}

}  // namespace gesture_test
