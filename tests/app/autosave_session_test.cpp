// A scripted session of the shipped game with the old autosaver, which hashed every record on its check,
// watching the real one in every play scene: the house (fridge food fed to the kitten, a hold, the hat
// stuck on the teddy, a block piled on the wall stand, a toy glided into the basket), the room again (a toy
// into the basket, one into the bin and back, one dropped from high up that falls and bounces, a drum tap,
// toys pulled out of the strip, one put back, the strip scrolled, a save by the keyboard), the dress-up room
// (garments, stickers on the mirror and one taken off again) and the art room (drawings, stamps, a solved
// puzzle, the conveyor), each left by its house button. Every save the hash makes is made (the same file at
// the same frame or earlier), and after every frame every object that changed since it was written is
// marked.
#include <string>
#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "shipped_game.h"
#include "support/hashed_autosave.h"

using Mirovan::Kivo::KvoGameController;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class AutosaveSessionTest : public testing_support::ShippedGameTest {
protected:
    // Runs frames one at a time, giving each play scene its oracle before its controller starts.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Watch();
        }
    }
    void Watch() {
        platform::SceneNode* node = World().Find("/Canvas/Controller");
        auto* controller = node ? node->GetComponent<KvoGameController>() : nullptr;
        if (controller && !controller->Autosaver().Witness())
            m_oracles.push_back(std::make_unique<testing_support::HashedAutosave>(*controller, *Persister(),
                                                                                  World().ActiveSceneName()));
    }
    // Plays a pointer script from now on, until it is done and play has come to rest.
    void PlayScript(const std::string& path) {
        std::string error;
        ASSERT_TRUE(m_backend->Host().PlayScriptFile(path, error)) << error;
        for (int guard = 0; guard < 60 * 60 && m_backend->Host().ScriptPlaying(); ++guard) Play(1);
        ASSERT_FALSE(m_backend->Host().ScriptPlaying()) << path;
        Play(90);
    }

    KvoGameController* Controller() { return Find("/Canvas/Controller")->GetComponent<KvoGameController>(); }
    Vec2 Centre(const std::string& id) {
        return ScriptedPointer::CentreOf(*Controller()->GetObjectById(id)->Node());
    }
    Vec2 Screen(Vec2 design) { return Find("/Canvas/Room")->Rect().WorldTransform().Apply(design); }
    // Up out of the strip first, so that the strip does not scroll, then on to the point.
    void PullOut(const std::string& id, Vec2 to) {
        const Vec2 from = Centre(id);
        m_finger->Press(1, from);
        m_finger->Move(1, from + Vec2{0.f, 60.f}, 3, 1);
        m_finger->Move(1, to, 8, 1);
        m_finger->Release(1);
        Play(120);
    }

    std::vector<std::unique_ptr<testing_support::HashedAutosave>> m_oracles;
};

TEST_F(AutosaveSessionTest, EverySaveTheHashMakesIsMadeAndEveryChangedObjectIsMarked) {
    Launch();
    const std::string scripts = m_content + "/scripts/";
    PlayScript(std::string(PLAYSET_FIXTURES) + "/app/house/play.json");
    ASSERT_EQ(World().ActiveSceneName(), "menu");

    PlayScript(scripts + "demo.json");
    ASSERT_EQ(World().ActiveSceneName(), "room");
    // Lifted out of the strip high above the floor and let go: it falls and bounces, written by the check.
    PullOut("BlockRedIcon", Screen({-200.f, 300.f}));
    PullOut("TopIcon", Screen({250.f, 250.f}));
    // Pulled out and let go over the strip again: it goes back in.
    const Vec2 duck = Centre("DuckIcon");
    PullOut("DuckIcon", duck + Vec2{40.f, 10.f});
    // The strip scrolled by a sideways swipe, which keeps its place in the record.
    m_finger->Drag(1, Centre("BallIcon"), Centre("BallIcon") + Vec2{-220.f, 4.f}, 10, 1);
    Play(240);
    PressKey(platform::Key::S);
    Watch();
    PullOut("StarIcon", Screen({-500.f, 200.f}));
    m_finger->Tap(1, ScriptedPointer::CentreOf(*Find("/Canvas/Room/Home")));
    Play(30);
    ASSERT_EQ(World().ActiveSceneName(), "menu");

    PlayScript(scripts + "dressup.json");
    ASSERT_EQ(World().ActiveSceneName(), "menu");
    m_finger->Tap(1, ScriptedPointer::CentreOf(*Find("/Canvas/Menu/Art")));
    Play(30);
    ASSERT_EQ(World().ActiveSceneName(), "art");
    PlayScript(scripts + "art.json");
    // Carried a little and held still long enough for a check to pass, then let go where it is: nothing
    // moves at the release, yet it is saved where the finger left it and no longer where it was picked up.
    const Vec2 crayon = Centre("GreenCrayon");
    m_finger->Press(1, crayon);
    m_finger->Move(1, crayon + Vec2{30.f, 30.f}, 6, 1);
    Play(45);
    m_finger->Release(1);
    Play(1);
    Play(60);
    m_finger->Tap(1, ScriptedPointer::CentreOf(*Find("/Canvas/Art/Home")));
    Play(30);
    ASSERT_EQ(World().ActiveSceneName(), "menu");

    std::vector<std::string> scenes;
    int noted = 0, checked = 0;
    for (const auto& oracle : m_oracles) {
        SCOPED_TRACE(oracle->Scene());
        scenes.push_back(oracle->Scene());
        noted += oracle->NotedWrites();
        checked += oracle->CheckWrites();
        EXPECT_EQ(oracle->MissedSaves(), 0);
        EXPECT_EQ(oracle->UnmarkedChanges(), 0);
        for (const std::string& line : oracle->FaultLines()) ADD_FAILURE() << line;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"room", "room", "dressup", "art"}));
    // The session gives the hash work of both kinds: changes that are noted, and moves nobody notes.
    EXPECT_GE(noted, 20);
    EXPECT_GE(checked, 3);
}

}  // namespace
