// The menu's ways into the play rooms and the parents' panel behind the parental gate, played on the
// shipped content with scripted fingers: into each room and back, the gate in front of the panel (one pass
// for the whole visit), starting one room over (past a confirmation) while another keeps its play, and the
// panel's sound switch.
#include <algorithm>

#include "app/lntr_kvo_parental_gate.h"
#include "app/scene_button.h"
#include "app/shipped_game.h"
#include "rategame/rate_game_manager.h"

using Luntor::Kivo::LntrKvoSystem;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class MenuRoomsTest : public testing_support::ShippedGameTest {
protected:
    // From the menu into the parents' panel, past the gate, the home screen settled.
    void OpenParents() {
        TapOn("/Canvas/Menu/Parents");
        ASSERT_TRUE(Gate()->IsShown());
        AnswerGate();
        ASSERT_EQ(World().ActiveSceneName(), "parents");
        Frames(40);
    }
    Vec2 Pos(const std::string& path) { return Find(path)->Rect().AnchoredPosition(); }
    Vec2 Centre(const std::string& path) { return ScriptedPointer::CentreOf(*Find(path)); }
    void DragBy(const std::string& path, Vec2 by) {
        const Vec2 from = Centre(path);
        m_finger->Drag(1, from, from + by, 10, 1);
        Frames(90);
    }
    // A tap on the card, then one on the confirm button it shows.
    void StartOver(const std::string& card) {
        TapOn(kStrip + card);
        ASSERT_TRUE(Find(kConfirm)->ActiveSelf());
        TapOn(kConfirm);
    }
    const std::string kStrip = "/Canvas/Home/Window/Strip/";
    const std::string kConfirm = "/Canvas/Home/Confirm";
};

}  // namespace

TEST_F(MenuRoomsTest, ThePictureButtonsLeadIntoTheRoomsAndTheWayBackLeadsToTheMenu) {
    platform::LogCapture log;
    Launch();
    EXPECT_EQ(Label("Dressup"), "Dress-up");
    EXPECT_EQ(Label("Art"), "Art");
    EXPECT_EQ(Label("Parents"), "Parents");

    TapOn("/Canvas/Menu/Play");
    EXPECT_EQ(World().ActiveSceneName(), "room");
    Frames(30);
    TapOn("/Canvas/Room/Home");
    EXPECT_EQ(World().ActiveSceneName(), "menu");

    TapOn("/Canvas/Menu/Art");
    EXPECT_EQ(World().ActiveSceneName(), "art");
    EXPECT_TRUE(Sfx()->IsSoundPlaying("whoosh")) << "the way in has its sound";
    Frames(30);
    PressKey(platform::Key::Escape);
    EXPECT_EQ(World().ActiveSceneName(), "menu");

    // The dress-up room is made alongside: its button names it, and opens it once it is in the build.
    auto* dressup = Find("/Canvas/Menu/Dressup")->GetComponent<Luntor::Kivo::LntrKvoSceneButton>();
    ASSERT_NE(dressup, nullptr);
    EXPECT_EQ(dressup->m_sceneId, "dressup");
    const auto& build = World().BuildList();
    if (std::find(build.begin(), build.end(), "dressup") != build.end()) {
        TapOn("/Canvas/Menu/Dressup");
        EXPECT_EQ(World().ActiveSceneName(), "dressup");
    }
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty())
        << ::testing::PrintToString(log.Texts(platform::LogLevel::Error));
}

TEST_F(MenuRoomsTest, TheParentsPanelOpensOnlyPastTheGateAndLeadsBackToTheMenu) {
    Launch();
    TapOn("/Canvas/Menu/Parents");
    ASSERT_TRUE(Gate()->IsShown());
    // A wrong key closes the gate; the child stays in the menu.
    TapOn("/Engine/Gate/Panel/Key" + std::to_string((Gate()->Code().front() + 1) % 10));
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_EQ(World().ActiveSceneName(), "menu");

    OpenParents();
    EXPECT_EQ(Find("/Canvas/Home/Heading")->GetComponent<platform::TextLabel>()->text, "Parents' corner");
    // Escape from the panel leads to the menu, and does not end the game.
    PressKey(platform::Key::Escape);
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    EXPECT_FALSE(platform::QuitRequested());

    OpenParents();
    TapOn("/Canvas/Home/ToMenu");
    EXPECT_EQ(World().ActiveSceneName(), "menu");
    EXPECT_TRUE(Sfx()->IsSoundPlaying(LntrKvoSystem::m_bgmName));
}

TEST_F(MenuRoomsTest, StartingTheHouseOverBuildsItAsAuthoredWhileTheArtRoomKeepsItsPlay) {
    Launch();
    TapOn("/Canvas/Menu/Play");
    Frames(30);
    const std::string teddy = "/Canvas/Room/Toys/Teddy";
    const Vec2 authored = Pos(teddy);
    DragBy(teddy, {300.f, 0.f});
    const Vec2 moved = Pos(teddy);
    ASSERT_GT(moved.x, authored.x + 100.f) << "the teddy was carried along the floor";
    TapOn("/Canvas/Room/Home");

    TapOn("/Canvas/Menu/Art");
    Frames(30);
    const std::string crayon = "/Canvas/Art/Toys/RedCrayon";
    DragBy(crayon, {200.f, 300.f});
    const Vec2 crayonLeft = Pos(crayon);
    PressKey(platform::Key::Escape);
    ASSERT_EQ(World().ActiveSceneName(), "menu");

    OpenParents();
    platform::SceneNode* done = Find(kStrip + "StartOverRoom/Done");
    EXPECT_FALSE(done->ActiveSelf());
    StartOver("StartOverRoom");
    EXPECT_TRUE(done->ActiveSelf()) << "the card shows that the room starts over";
    EXPECT_TRUE(Sfx()->IsSoundPlaying("chime"));
    // Written at once: a relaunch finds the room forgotten and the art room kept.
    Launch();
    TapOn("/Canvas/Menu/Play");
    Frames(30);
    EXPECT_NEAR(Pos(teddy).x, authored.x, 1.f);
    EXPECT_NEAR(Pos(teddy).y, authored.y, 1.f);
    TapOn("/Canvas/Room/Home");
    TapOn("/Canvas/Menu/Art");
    Frames(30);
    EXPECT_NEAR(Pos(crayon).x, crayonLeft.x, 1.f);
    EXPECT_NEAR(Pos(crayon).y, crayonLeft.y, 1.f);
}

TEST_F(MenuRoomsTest, TheArtCardIsReachedByScrollingTheStripAndForgetsOnlyTheArtRoom) {
    Launch();
    TapOn("/Canvas/Menu/Art");
    Frames(30);
    PressKey(platform::Key::Escape);
    TapOn("/Canvas/Menu/Play");
    Frames(30);
    TapOn("/Canvas/Room/Home");
    OpenParents();
    // The art card starts past the right edge; a sideways swipe that starts on another card brings it in
    // and starts nothing over.
    EXPECT_EQ(m_backend->Pointers().HitTest(Centre(kStrip + "StartOverArt")), nullptr);
    const Vec2 from = Centre(kStrip + "StartOverRoom");
    m_finger->Drag(1, from, from - Vec2{800.f, 0.f}, 10, 1);
    Frames(2);
    EXPECT_FALSE(Find(kStrip + "StartOverRoom/Done")->ActiveSelf());
    EXPECT_FALSE(Find(kConfirm)->ActiveSelf());
    StartOver("StartOverArt");
    EXPECT_TRUE(Find(kStrip + "StartOverArt/Done")->ActiveSelf());
    std::vector<std::string> scenes;
    for (const auto& scene : Persister()->m_data.m_sceneData) scenes.push_back(scene.m_sceneId);
    EXPECT_EQ(scenes, std::vector<std::string>{"room"});
}

TEST_F(MenuRoomsTest, ThePanelsSoundSwitchSilencesTheGameAndTheMenuShowsIt) {
    Launch();
    OpenParents();
    platform::SceneNode* off = Find(kStrip + "Sound/Picture/Off");
    EXPECT_FALSE(off->ActiveSelf());
    TapOn(kStrip + "Sound");
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(App()->IsSoundOn());
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 0.f);
    TapOn("/Canvas/Home/ToMenu");
    EXPECT_TRUE(MarkerShows()) << "the menu's sound button shows the switch made in the panel";

    OpenParents();
    off = Find(kStrip + "Sound/Picture/Off");
    EXPECT_TRUE(off->ActiveSelf()) << "the panel shows sound off when it opens";
    TapOn(kStrip + "Sound");
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FLOAT_EQ(Sfx()->Volume(), 1.f);
}

TEST_F(MenuRoomsTest, OnePassOfTheGateServesTheWholeVisitToThePanel) {
    Launch();
    OpenParents();
    // About's privacy link, the rate prompt's "Rate now" and a start-over open without asking again.
    TapOn(kStrip + "About");
    Frames(40);
    TapOn("/Canvas/Info/Privacy");
    EXPECT_FALSE(Gate()->IsShown());
    EXPECT_EQ(m_backend->OpenedLinks(), std::vector<std::string>{"https://luntor.com/privacy-policy"});
    auto* rate = Engine()->GetSystem<RateGameSystem::RateGameManager>();
    rate->Show(false);
    Frames(20);
    TapOn("/Engine/RateGame/View/Panel/Ok");
    Frames(20);
    EXPECT_FALSE(Gate()->IsShown());
    ASSERT_EQ(m_backend->OpenedLinks().size(), 2u);
    EXPECT_EQ(m_backend->OpenedLinks().back(), rate->Url());
    TapOn("/Canvas/Info/Note/Back");
    Frames(40);
    StartOver("StartOverRoom");
    EXPECT_FALSE(Gate()->IsShown());

    // Once the panel is left the pass is gone: the menu's link and the way back in ask again.
    TapOn("/Canvas/Home/ToMenu");
    TapOn("/Canvas/Menu/More");
    EXPECT_TRUE(Gate()->IsShown());
    EXPECT_EQ(m_backend->OpenedLinks().size(), 2u);
    Gate()->Cancel();
    TapOn("/Canvas/Menu/Parents");
    EXPECT_TRUE(Gate()->IsShown());
    EXPECT_EQ(World().ActiveSceneName(), "menu");
}

TEST_F(MenuRoomsTest, AStartOverCardIgnoresASlipADoubleTapAndASlideOfTheRow) {
    Launch();
    TapOn("/Canvas/Menu/Play");
    Frames(30);
    TapOn("/Canvas/Room/Home");
    ASSERT_EQ(Persister()->m_data.m_sceneData.size(), 1u);
    OpenParents();
    const std::string card = kStrip + "StartOverRoom";
    platform::SceneNode* confirm = Find(kConfirm);
    EXPECT_FALSE(confirm->ActiveSelf());
    // A tap, and a second one on the same spot: only the confirm button shows, below the strip.
    TapOn(card);
    TapOn(card);
    EXPECT_TRUE(confirm->ActiveSelf());
    EXPECT_EQ(m_backend->Pointers().HitTest(Centre(card)), Find(card));
    EXPECT_GT(Centre(card).y - Centre(kConfirm).y, 200.f) << "the confirm button stands away from the card";
    EXPECT_FALSE(Find(card + "/Done")->ActiveSelf());
    EXPECT_EQ(Persister()->m_data.m_sceneData.size(), 1u);
    // Left alone, the confirm button goes again, and its spot starts nothing.
    Frames(7 * 60);
    EXPECT_FALSE(confirm->ActiveSelf());
    m_finger->Tap(1, Centre(kConfirm));
    Frames(2);
    EXPECT_FALSE(Find(card + "/Done")->ActiveSelf());

    // A slide of the row that starts on the card, stops there and is let go is no tap.
    const Vec2 from = Centre(card);
    m_finger->Drag(1, from, from - Vec2{200.f, 0.f}, 10, 30);
    m_finger->Drag(2, Centre(card), Centre(card) + Vec2{120.f, 0.f}, 10, 1);
    m_backend->Host().Pointers().PointerDown(3, Centre(card));
    m_backend->Host().Pointers().PointerMove(3, Centre(card) + Vec2{60.f, 0.f});
    Frames(30);
    m_backend->Host().Pointers().PointerMove(3, Centre(card) + Vec2{0.f, 0.f});
    m_backend->Host().Pointers().PointerUp(3, Centre(card));
    Frames(2);
    EXPECT_FALSE(confirm->ActiveSelf());
    EXPECT_EQ(Persister()->m_data.m_sceneData.size(), 1u);
}

TEST_F(MenuRoomsTest, AStartOverWhoseWriteFailsShowsNoTickAndPlaysNoSound) {
    Launch();
    TapOn("/Canvas/Menu/Play");
    Frames(30);
    TapOn("/Canvas/Room/Home");
    OpenParents();
    m_backend->Data().SetBeforeRenameHook([](const std::string&, const std::string&) { return false; });
    platform::LogCapture log;
    Frames(120);
    ASSERT_FALSE(Sfx()->IsSoundPlaying("chime"));
    StartOver("StartOverRoom");
    EXPECT_FALSE(Find(kStrip + "StartOverRoom/Done")->ActiveSelf());
    EXPECT_FALSE(Sfx()->IsSoundPlaying("chime"));
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "could not forget the scene \"room\""));
    EXPECT_EQ(Persister()->m_data.m_sceneData.size(), 1u) << "the room keeps its play";
}
