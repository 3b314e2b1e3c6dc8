#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tweens.h"
#include "platform/scene/display.h"
#include "platform/scene/scene_node.h"

namespace {

using namespace Mirovan::Tween;
using platform::SceneNode;
using platform::Vec2;

// A node with an image, and tweens on it made in code: a move and a fade, each with its own id and time.
struct Stage {
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>("Stage");
    SceneNode* node = root->CreateChild("Panel");
    platform::ImageView* image = node->AddComponent<platform::ImageView>();

    std::unique_ptr<CTweenMove> Move(const std::string& id, Vec2 to, float duration) {
        return std::make_unique<CTweenMove>(id, node, to, duration, Easing::Linear, TargetType::NodeRect);
    }
    std::unique_ptr<CTweenFade> Fade(const std::string& id, float to, float duration) {
        return std::make_unique<CTweenFade>(
            id, TargetType::Image, node, std::vector<FadeData>{FadeData(to, duration, Easing::Linear, 0.f)},
            false);
    }
    Vec2 Pos() const { return node->Rect().AnchoredPosition(); }
};

// Counts Setup calls; plays for a fixed number of updates.
class FakeTween : public ITween {
public:
    explicit FakeTween(std::string id, int frames = 1) : m_id(std::move(id)), m_frames(frames) {}
    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_left > 0; }
    void Setup() override { ++setups; }
    void Play() override {
        ++plays;
        m_left = m_frames;
    }
    void Stop() override { m_left = 0; }
    void FastForward() override { m_left = 0; }
    bool UpdateTween(float) override {
        ++updates;
        if (m_left == 0) return false;
        return --m_left > 0;
    }
    int setups = 0, plays = 0, updates = 0;

private:
    std::string m_id;
    int m_frames;
    int m_left = 0;
};

TEST(CTweenChainer, PlaysEveryTweenOfAnIdAsOneSetWithOneCallback) {
    Stage s;
    auto move = s.Move("tw_show", {100, 0}, 0.5f);
    auto fade = s.Fade("tw_show", 0.f, 1.f);
    CTweenChainer chainer;
    chainer.Add(move.get()).Add(fade.get());
    int calls = 0;
    const std::vector<std::string> ids = {"tw_show"};
    ASSERT_TRUE(chainer.PlayExistingTween(ids, [&] { ++calls; }));
    EXPECT_TRUE(move->IsPlaying());
    EXPECT_TRUE(fade->IsPlaying());
    int frames = 0;
    while (chainer.Update(0.25f)) {
        ++frames;
        EXPECT_EQ(calls, 0);
    }
    // The fade (1 s) is the later one: a start frame, four interpolating frames, then the frame it ends.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.Pos(), (Vec2{100, 0}));
    EXPECT_EQ(s.image->color.a, 0.f);
}

TEST(CTweenChainer, MembersAlreadyPlayingAreLeftAlone) {
    Stage s;
    auto move = s.Move("tw_show", {100, 0}, 1.f);
    auto fade = s.Fade("tw_show", 0.f, 1.f);
    CTweenChainer chainer;
    chainer.Add(move.get()).Add(fade.get());
    move->Play();
    move->UpdateTween(0.25f);
    move->UpdateTween(0.25f);
    const Vec2 halfway = s.Pos();
    bool called = false;
    ASSERT_TRUE(chainer.PlayExistingTween("tw_show", [&] { called = true; }));
    // Only the fade joined the set; the move was not restarted.
    chainer.Update(0.25f);
    EXPECT_NE(s.Pos(), (Vec2{0, 0}));
    EXPECT_EQ(s.Pos(), halfway);
    EXPECT_FALSE(chainer.PlayExistingTween("tw_show", [&] { called = true; }));
    EXPECT_EQ(chainer.Player().Count(), 1u);
    chainer.FastForward();
    EXPECT_FALSE(called);
}

TEST(CTweenChainer, IdsMatchIgnoringCaseAndAnEmptyIdMatchesNothing) {
    FakeTween named("tw_show"), unnamed("");
    CTweenChainer chainer;
    chainer.Add(&named).Add(&unnamed);
    EXPECT_FALSE(chainer.PlayExistingTween(""));
    EXPECT_FALSE(chainer.PlayExistingTween(std::span<const std::string>()));
    EXPECT_EQ(chainer.GetExistingTween(""), nullptr);
    EXPECT_EQ(unnamed.plays, 0);
    EXPECT_TRUE(chainer.PlayExistingTween("TW_Show"));
    EXPECT_EQ(named.plays, 1);
    EXPECT_TRUE(chainer.IsTweenPlaying("tw_SHOW"));
    const std::vector<std::string> ids = {"nope", "TW_SHOW"};
    EXPECT_TRUE(chainer.IsTweensPlaying(ids));
    EXPECT_FALSE(chainer.PlayExistingTween("nope"));
}

TEST(CTweenChainer, PoolsEachTweenOnceButSetsItUpOnEveryAdd) {
    FakeTween a("a"), b("b"), a2("A");
    CTweenChainer chainer;
    ITween* list[] = {&a, &b, &a};
    chainer.Add(list).Add(&a2);
    EXPECT_EQ(a.setups, 2);
    EXPECT_EQ(chainer.Pool().size(), 3u);
    EXPECT_EQ(chainer.GetExistingTween("a"), &a);
    EXPECT_EQ(chainer.GetExistingTweens("a"), (std::vector<ITween*>{&a, &a2}));
    // A set holds a tween once even when two ids pick it.
    const std::vector<std::string> ids = {"a", "A"};
    chainer.PlayExistingTween(ids);
    EXPECT_EQ(a.plays, 1);
}

TEST(TweenPlayer, StepByStepStartsEveryChunkButAdvancesOnlyTheOldest) {
    Stage s;
    auto first = s.Move("A", {100, 0}, 1.f);
    auto second = s.Move("B", {100, 100}, 1.f);
    CTweenChainer chainer(TweenerType::StepByStep);
    chainer.Add(first.get()).Add(second.get());
    int doneA = 0, doneB = 0;
    ASSERT_TRUE(chainer.PlayExistingTween("A", [&] { ++doneA; }));
    ASSERT_TRUE(chainer.PlayExistingTween("B", [&] { ++doneB; }));
    // Both were started (B read its start, (0, 0), now) but only A moves the node.
    EXPECT_TRUE(second->IsPlaying());
    for (int i = 0; i < 5; ++i) chainer.Update(0.25f);
    EXPECT_EQ(s.Pos(), (Vec2{100, 0}));
    EXPECT_EQ(doneA, 0);
    // A ends on this frame; B gets the same frame: its start frame writes the start it read at Add.
    chainer.Update(0.25f);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(s.Pos(), (Vec2{0, 0}));
    chainer.Update(0.25f);
    EXPECT_EQ(s.Pos(), (Vec2{25, 25}));
    while (chainer.Update(0.25f)) {
    }
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(s.Pos(), (Vec2{100, 100}));
}

TEST(TweenPlayer, SimultaneousAdvancesEveryChunk) {
    FakeTween shortOne("a", 2), longOne("b", 4);
    CTweenChainer chainer;
    chainer.Add(&shortOne).Add(&longOne);
    int done = 0;
    chainer.PlayExistingTween("a", [&] { ++done; });
    chainer.PlayExistingTween("b", [&] { ++done; });
    EXPECT_TRUE(chainer.Update(0.1f));
    EXPECT_EQ(shortOne.updates, 1);
    EXPECT_EQ(longOne.updates, 1);
    // The short set ends on the second frame; the long one goes on unaffected.
    EXPECT_TRUE(chainer.Update(0.1f));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(chainer.Player().Count(), 1u);
    EXPECT_EQ(longOne.updates, 2);
    EXPECT_TRUE(chainer.Update(0.1f));
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(shortOne.updates, 2);
    EXPECT_EQ(longOne.updates, 4);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(chainer.IsPlaying());
}

TEST(TweenChunk, ATweenDoneBeforeItsSetMatesRunsItsCallbackOnEveryLaterFrame) {
    Stage s;
    auto move = s.Move("tw_show", {100, 0}, 0.25f);
    auto fade = s.Fade("tw_show", 0.f, 1.f);
    int moveDone = 0, setDone = 0;
    move->SetCompleteCallback([&] { ++moveDone; });
    CTweenChainer chainer;
    chainer.Add(move.get()).Add(fade.get());
    chainer.PlayExistingTween("tw_show", [&] { ++setDone; });
    while (chainer.Update(0.25f)) {
    }
    // The move ends on frame 3 (start, 1.0, over); the fade on frame 6. The move's callback runs on
    // frames 3 to 6, the set's once.
    EXPECT_EQ(moveDone, 4);
    EXPECT_EQ(setDone, 1);
}

TEST(TweenPlayer, FastForwardAndStopRunNoChunkCallback) {
    Stage s;
    auto move = s.Move("tw_a", {100, 0}, 1.f);
    auto fade = s.Fade("tw_b", 0.f, 1.f);
    CTweenChainer chainer;
    chainer.Add(move.get()).Add(fade.get());
    bool called = false;
    chainer.PlayExistingTween("tw_a", [&] { called = true; });
    chainer.PlayExistingTween("tw_b", [&] { called = true; });
    chainer.Update(0.25f);
    chainer.Update(0.25f);
    chainer.FastForward();
    EXPECT_EQ(s.Pos(), (Vec2{100, 0}));
    EXPECT_EQ(s.image->color.a, 0.f);
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_FALSE(called);

    s.node->Rect().SetAnchoredPosition({0, 0});
    chainer.PlayExistingTween("tw_a", [&] { called = true; });
    chainer.Update(0.25f);
    chainer.Update(0.5f);
    const Vec2 stoppedAt = s.Pos();
    chainer.Stop();
    EXPECT_FALSE(chainer.IsPlaying());
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_FALSE(chainer.Update(0.25f));
    EXPECT_EQ(s.Pos(), stoppedAt);
    EXPECT_FALSE(called);
}

TEST(TweenPlayer, StopTweenTakesItOutOfItsChunkAndTheRestCompletes) {
    Stage s;
    auto move = s.Move("tw_move", {100, 0}, 1.f);
    auto fade = s.Fade("tw_hide", 0.f, 1.f);
    CTweenChainer chainer;
    ITween* both[] = {move.get(), fade.get()};
    int calls = 0;
    chainer.PlayOnly(both, [&] { ++calls; });
    chainer.Update(0.25f);
    chainer.Update(0.25f);
    chainer.StopTween("TW_HIDE");
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_TRUE(move->IsPlaying());
    const float alpha = s.image->color.a;
    while (chainer.Update(0.25f)) {
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.image->color.a, alpha);
    EXPECT_EQ(s.Pos(), (Vec2{100, 0}));

    // A chunk emptied by a stop completes at its next update.
    chainer.PlayOnly(both, [&] { ++calls; });
    chainer.StopTween("tw_move");
    chainer.StopTween("tw_hide");
    EXPECT_TRUE(chainer.IsPlaying());
    EXPECT_FALSE(chainer.Update(0.25f));
    EXPECT_EQ(calls, 2);
}

TEST(TweenPlayer, ACallbackMayDropTheChainerThatRunsIt) {
    FakeTween a("a", 1), b("b", 1);
    auto chainer = std::make_unique<CTweenChainer>();
    chainer->Add(&a).Add(&b);
    bool called = false;
    chainer->PlayExistingTween("a", [&] {
        called = true;
        chainer.reset();
    });
    chainer->PlayExistingTween("b");
    CTweenChainer* raw = chainer.get();
    EXPECT_FALSE(raw->Update(0.1f));
    EXPECT_TRUE(called);
    EXPECT_EQ(chainer, nullptr);
}

// A tween's own callback runs in the middle of its set's update: the set and the player it belongs to
// may go (dropped, stopped or cleared from the callback) while the rest of the set is still walked.
TEST(TweenPlayer, ATweensOwnCallbackMayDropStopOrClearThePlayerMidSet) {
    for (const char* what : {"drop", "stop", "clear"}) {
        Stage stage;
        FakeTween after("a", 5);
        auto chainer = std::make_unique<CTweenChainer>();
        auto move = stage.Move("a", {10.f, 0.f}, 0.f);
        move->SetCompleteCallback([&, what] {
            if (std::string(what) == "drop")
                chainer.reset();
            else if (std::string(what) == "stop")
                chainer->Stop();
            else
                chainer->Clear();
        });
        chainer->Add(move.get()).Add(&after);
        bool setDone = false;
        ASSERT_TRUE(chainer->PlayExistingTween("a", [&] { setDone = true; }));
        CTweenChainer* raw = chainer.get();
        // Frame 1 ends the delay; frame 2 ends the move of no length and runs its callback.
        raw->Update(0.1f);
        raw->Update(0.1f);
        // A stopped set is still walked to its end in that frame: nothing of it runs, so its callback does.
        EXPECT_EQ(setDone, std::string(what) == "stop") << what;
        if (chainer) {
            EXPECT_FALSE(chainer->IsPlaying()) << what;
            EXPECT_FALSE(chainer->Update(0.1f)) << what;
        }
        EXPECT_EQ(stage.Pos(), (Vec2{10.f, 0.f})) << what;
    }
}

TEST(TweenPlayer, ACallbackMayStartTheNextSetOrClearThePlayer) {
    FakeTween a("a", 1), b("b", 2);
    CTweenChainer chainer;
    chainer.Add(&a).Add(&b);
    chainer.PlayExistingTween("a", [&] { chainer.PlayExistingTween("b"); });
    // The set started from the callback is appended and advanced in the same frame.
    EXPECT_TRUE(chainer.Update(0.1f));
    EXPECT_EQ(b.updates, 1);
    EXPECT_EQ(chainer.Player().Count(), 1u);

    chainer.Clear();
    chainer.PlayExistingTween("a", [&] { chainer.Clear(); });
    chainer.PlayExistingAll();
    EXPECT_FALSE(chainer.Update(0.1f));
    EXPECT_EQ(chainer.Player().Count(), 0u);
}

TEST(TweenPlayer, ATweenDestroyedWhileInASetIsSkipped) {
    auto gone = std::make_unique<FakeTween>("a", 100);
    FakeTween stays("a", 2);
    CTweenChainer chainer;
    chainer.Add(gone.get()).Add(&stays);
    int calls = 0;
    chainer.PlayExistingTween("a", [&] { ++calls; });
    chainer.Update(0.1f);
    gone.reset();
    EXPECT_EQ(chainer.Pool().size(), 1u);
    while (chainer.Update(0.1f)) {
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(chainer.GetExistingTweens("a"), (std::vector<ITween*>{&stays}));
}

// A callback may destroy tweens that the player is about to update in that same frame: those of its own
// set after it and those of later sets are skipped, the others still advance with the frame's dt. A
// player that goes before its tweens, and tweens that go after the player, touch nothing of each other.
TEST(TweenPlayer, ATweenDestroyedByACallbackInMidFrameIsNotUpdated) {
    Stage stage;
    auto mate = std::make_unique<FakeTween>("a", 5);
    auto later = std::make_unique<FakeTween>("b", 5);
    FakeTween stays("b", 5);
    auto chainer = std::make_unique<CTweenChainer>();
    auto move = stage.Move("a", {10.f, 0.f}, 0.f);
    move->SetCompleteCallback([&] {
        mate.reset();
        later.reset();
    });
    chainer->Add(move.get()).Add(mate.get()).Add(later.get()).Add(&stays);
    ASSERT_TRUE(chainer->PlayExistingTween("a"));
    ASSERT_TRUE(chainer->PlayExistingTween("b"));
    // Frame 1 ends the delay; frame 2 ends the move of no length and runs its callback.
    EXPECT_TRUE(chainer->Update(0.1f));
    EXPECT_TRUE(chainer->Update(0.1f));
    EXPECT_FALSE(mate);
    EXPECT_EQ(stays.updates, 2);
    EXPECT_TRUE(chainer->Update(0.1f));
    EXPECT_EQ(stays.updates, 3);
    chainer.reset();
    move.reset();
    EXPECT_EQ(stage.Pos(), (Vec2{10.f, 0.f}));
}

TEST(CTweenChainer, AddsTheTweensOfANodeOrOfItsWholeSubtree) {
    // Tween components on a node and its child, the child inactive.
    class TweenComponent : public platform::Component, public FakeTween {
    public:
        TweenComponent() : FakeTween("tw") {}
    };
    SceneNode root("Root");
    SceneNode* child = root.CreateChild("Child");
    child->SetActive(false);
    root.AddComponent<TweenComponent>();
    child->AddComponent<TweenComponent>();
    CTweenChainer own, all, listed;
    own.Add(&root, false);
    all.Add(&root, true);
    SceneNode* nodes[] = {child};
    listed.Add(nodes);
    EXPECT_EQ(own.Pool().size(), 1u);
    EXPECT_EQ(all.Pool().size(), 2u);
    EXPECT_EQ(listed.Pool().size(), 1u);
    EXPECT_EQ(listed.Pool()[0], child->GetComponent<ITween>());
}

}  // namespace
