// A scripted session of the shipped game with the old autosaver, which hashed every record on its check,
// watching the real one in every play scene: the house (fridge food fed to the kitten, a hold, the hat
// stuck on the teddy, a block piled on the wall stand, a toy glided into the basket), the room again (a toy
// into the basket, one into the bin and back, one dropped from high up that falls and bounces, a drum tap,
// toys pulled out of the strip to fall to the floor or onto the shelf, one put back, the strip scrolled, a
// save by the keyboard), the dress-up room (garments, stickers on the mirror and one taken off again) and the
// art room (drawings, stamps, a solved puzzle, the conveyor, a crayon held still and let go), each left by
// its house button. Every save the hash makes is made (the same file at
// the same frame or earlier), and after every frame every object that changed since it was written is
// marked.
#include <string>
#include <utility>
#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/object/core/kvo_object.h"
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

    std::vector<std::unique_ptr<testing_support::HashedAutosave>> m_oracles;
};

TEST_F(AutosaveSessionTest, EverySaveTheHashMakesIsMadeAndEveryChangedObjectIsMarked) {
    Launch();
    const std::string scripts = m_content + "/scripts/";
    const std::string fixtures = std::string(PLAYSET_FIXTURES) + "/app/";
    PlayScript(fixtures + "house/play.json");
    ASSERT_EQ(World().ActiveSceneName(), "menu");

    PlayScript(scripts + "demo.json");
    ASSERT_EQ(World().ActiveSceneName(), "room");
    PlayScript(fixtures + "autosave/room.json");
    // Two fell to the floor, one onto the shelf, and one went back into the strip.
    const std::vector<std::pair<std::string, std::string>> landed = {
        {"BlockRedIcon", ""}, {"StarIcon", ""}, {"TopIcon", "Shelf"}, {"DuckIcon", "Strip"}};
    for (const auto& [id, parent] : landed) {
        const Mirovan::Kivo::KvoObject* on = Controller()->GetObjectById(id)->Parent();
        EXPECT_EQ(on ? on->ObjectId() : "", parent) << id;
    }
    PressKey(platform::Key::S);
    Watch();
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
