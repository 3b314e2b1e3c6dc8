// The menu's ways into the play rooms and the parents' panel behind the parental gate, played on the
// shipped content with scripted fingers: into each room and back, the gate in front of the panel, starting
// one room over while another keeps its play, and the panel's sound switch.
#include <algorithm>

#include "app/lntr_kvo_parental_gate.h"
#include "app/scene_button.h"
#include "app/shipped_game.h"

using Luntor::Kivo::LntrKvoParentalGate;
using Luntor::Kivo::LntrKvoSystem;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class MenuRoomsTest : public testing_support::ShippedGameTest {
protected:
    LntrKvoParentalGate* Gate() { return Engine()->GetSystem<LntrKvoParentalGate>(); }
    void AnswerGate() {
        const std::vector<int> code = Gate()->Code();
        for (int digit : code) TapOn("/Engine/Gate/Panel/Key" + std::to_string(digit));
    }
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
    const std::string kStrip = "/Canvas/Home/Window/Strip/";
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
    TapOn(kStrip + "StartOverRoom");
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
    const Vec2 from = Centre(kStrip + "StartOverDressup");
    m_finger->Drag(1, from, from - Vec2{500.f, 0.f}, 10, 1);
    Frames(2);
    EXPECT_FALSE(Find(kStrip + "StartOverDressup/Done")->ActiveSelf());
    TapOn(kStrip + "StartOverArt");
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

TEST_F(MenuRoomsTest, ThePrivacyLinkOfTheParentsPanelAsksTheGateAgain) {
    Launch();
    OpenParents();
    TapOn(kStrip + "About");
    Frames(40);
    TapOn("/Canvas/Info/Privacy");
    EXPECT_TRUE(Gate()->IsShown());
    EXPECT_TRUE(m_backend->OpenedLinks().empty());
    AnswerGate();
    EXPECT_EQ(m_backend->OpenedLinks(), std::vector<std::string>{"https://luntor.com/privacy-policy"});
}
