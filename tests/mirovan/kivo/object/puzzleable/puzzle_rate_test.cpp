// The puzzle of three drums, and the rate prompt's scene components, on one board.
#include <gtest/gtest.h>

#include <string>

#include "mirovan/core/engine.h"
#include "mirovan/kivo/hit_probe.h"
#include "mirovan/kivo/object/gestures/kvo_tappable.h"
#include "mirovan/kivo/object/puzzleable/kvo_puzzleable.h"
#include "platform/headless/scripted_pointer.h"
#include "rategame/rate_game_manager.h"
#include "rategame/rate_persister.h"
#include "rategame/rate_persister_data.h"

using namespace collision_testing;
using Mirovan::Kivo::KvoTappable;

namespace {

struct Board {
    testing_support::TestScene s;
    explicit Board(bool check = false) {
        RegisterForCollisionTests();
        HeardLog().clear();
        LoadPlay(s, "puzzleable/three_drums.json", {{"check", check ? "true" : "false"}});
    }
    void Tap(const std::string& drum) {
        s.Find("/Canvas/Main/" + drum)->GetComponent<KvoTappable>()->OnTap({});
        s.Step();
    }
    size_t Heard(const std::string& eventId) { return HeardBy("watcher", eventId).size(); }
    RateGameSystem::RateGameManager* Rate() {
        return Mirovan::Core::MrvEngine::Instance()->GetSystem<RateGameSystem::RateGameManager>();
    }
    void Ask() { s.Find("/Canvas/Main/Watcher")->GetComponent<HitProbe>()->Send("ask"); }
};

}  // namespace

TEST(PuzzleableTest, SolvedIsSentOnTheFirstFrameAllThreeStandSolvedAndNeverAgainInTheScene) {
    Board b;
    // Each drum stands at its first entry and is solved at its second, which a tap moves it to (tap2).
    b.Tap("Drum1");
    b.Tap("Drum2");
    EXPECT_EQ(b.Heard("solved"), 0u);
    b.Tap("Drum3");
    EXPECT_EQ(b.Heard("solved"), 1u);
    // Unsolved and solved again: the puzzle has been reported for this scene load.
    b.Tap("Drum1");
    b.Tap("Drum1");
    b.s.Step(5);
    EXPECT_EQ(b.Heard("solved"), 1u);
    EXPECT_TRUE(b.s.Find("/Canvas/Main/Board")->GetComponent<Mirovan::Kivo::KvoPuzzleable>()->HasSolved());
}

TEST(PuzzleableTest, APuzzleWhoseConditionHasGoneIsNeverSolved) {
    Board b;
    b.s.Find("/Canvas/Main/Drum3")->Destroy();
    b.s.Step();
    b.Tap("Drum1");
    b.Tap("Drum2");
    b.s.Step(5);
    EXPECT_EQ(b.Heard("solved"), 0u);
    EXPECT_FALSE(b.s.Find("/Canvas/Main/Board")->GetComponent<Mirovan::Kivo::KvoPuzzleable>()->HasSolved());
}

TEST(PuzzleableTest, AListedComponentThatIsNoConditionIsLeftOutWithAnError) {
    platform::LogCapture log;
    RegisterForCollisionTests();
    HeardLog().clear();
    testing_support::TestScene s;
    const std::string text =
        testing_support::FixtureText("mirovan/kivo/object/puzzleable/three_drums.json", {{"check", "false"}});
    std::string edited = text;
    const std::string from = "/Canvas/Main/Drum3#KvoTappable";
    edited.replace(edited.find(from), from.size(), "/Canvas/Main/Drum3#ImageView");
    s.LoadText(edited);
    s.Step();
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "is not a puzzle condition"));
    // Two conditions left: solving them solves the puzzle.
    for (const char* drum : {"Drum1", "Drum2"}) {
        s.Find(std::string("/Canvas/Main/") + drum)->GetComponent<KvoTappable>()->OnTap({});
        s.Step();
    }
    EXPECT_EQ(HeardBy("watcher", "solved").size(), 1u);
}

TEST(RateGameCounterTest, EveryCountedMomentAtTheLimitBroadcastsTheLimitEventAgain) {
    Board b;
    b.Tap("Drum1");  // tap2: 1

    EXPECT_EQ(b.Heard("limit"), 0u);
    b.Tap("Drum1");  // tap1: not counted
    b.Tap("Drum2");  // 2: the threshold
    EXPECT_EQ(b.Heard("limit"), 1u);
    b.Tap("Drum3");  // 3, still at it
    EXPECT_EQ(b.Heard("limit"), 2u);
    // After an answer the count goes on, and the limit event with it.
    b.Rate()->Show(false);
    b.Rate()->OnButtonPress("no");
    b.Rate()->AddCount();
    b.Tap("Drum1");
    b.Tap("Drum1");
    EXPECT_EQ(b.Heard("limit"), 3u);
}

TEST(ShowRateGameTest, TheOpenerAsksWithOrWithoutTheCheck) {
    struct Case {
        bool check;
        int taps;
        bool opens;
    };
    for (const Case& c : {Case{false, 0, true}, Case{true, 1, false}, Case{true, 2, true}}) {
        SCOPED_TRACE(::testing::Message() << "check " << c.check << ", counted " << c.taps);
        Board b(c.check);
        const char* drums[] = {"Drum1", "Drum2"};
        for (int i = 0; i < c.taps; ++i) b.Tap(drums[i]);
        b.Ask();
        EXPECT_EQ(b.Rate()->IsShown(), c.opens);
    }
}
