// A visit to the dress-up room in the shipped executable, then a relaunch: the first process starts in the
// menu and plays content/scripts/dressup.json (the Dress-up button, dress the child, stickers onto the
// mirror, undo one, a sparkle, a step of the show, the house button) and saves; this test's own process then
// starts the game on the same data folder and enters the room again. The outfit and the hair are where they
// were left; the stickers on the mirror, the sparkle and the show's step are gone, as cloned copies, renderer
// copies and sequences are never kept.
#include <chrono>

#include "shipped_game.h"
#include "support/run_program.h"

namespace {

using platform::headless::ScriptedPointer;
using testing_support::ShippedGameTest;

// Generous: the visit takes 720 headless frames, well under a few seconds; a hang must not stall the suite.
constexpr auto kLaunchGuard = std::chrono::seconds(120);
constexpr const char* kDress = "/Canvas/Dress";

class DressupPlaythroughTest : public ShippedGameTest {
protected:
    // Plays the scripted visit in a process of its own on the test's data folder; answers its exit status,
    // or -1 when it could not start or was stopped by the guard.
    int PlayVisit(const std::filesystem::path& log) {
        return testing_support::RunProgram(
            {PLAYSET_BINARY, "--headless", "--save", "--consent-given", "--content", m_content, "--data",
             m_data.string(), "--script", m_content + "/scripts/dressup.json", "--frames", "720",
             "--screenshot", (m_data / "visit.png").string()},
            log, kLaunchGuard);
    }

    std::string Sprite(const std::string& path) {
        return Find(path)->GetComponent<platform::ImageView>()->sprite;
    }
};

TEST_F(DressupPlaythroughTest, TheOutfitIsKeptAcrossARelaunchAndStickersSparklesAndTheShowAreNot) {
    const std::filesystem::path log = m_data.parent_path() / (m_data.filename().string() + ".log");
    ASSERT_EQ(PlayVisit(log), 0) << testing_support::ReadWholeFile(log);
    const std::string played = testing_support::ReadWholeFile(log);
    std::filesystem::remove(log);
    EXPECT_EQ(played.find("[error]"), std::string::npos) << played;
    // The visit left through the house button, which saved the room.
    const std::string save = testing_support::ReadWholeFile(m_data / "kvodata.txt");
    EXPECT_NE(save.find("\"m_sceneId\":\"dressup\""), std::string::npos) << save;

    Launch();
    ASSERT_TRUE(World().LoadSceneNow("dressup"));
    Frames(2);
    const std::string kid = std::string(kDress) + "/Kid";
    EXPECT_EQ(Sprite(kid + "/Hat"), "hat_party_red");
    EXPECT_EQ(Sprite(kid + "/Top"), "top_dress_red");
    EXPECT_EQ(Sprite(kid + "/Shoes"), "shoes_ballet_red");
    EXPECT_EQ(Sprite(kid + "/Hair"), "hair_bunches");
    // The hop the child last made was played to its end before the first frame.
    EXPECT_NEAR(Find(kid)->Rect().LocalScale().x, 1.f, 1e-4f);
    // The hair arrows go on from where the hair was left.
    TapOn(std::string(kDress) + "/HairNext");
    EXPECT_EQ(Sprite(kid + "/Hair"), "hair_curls");

    // Two stickers were on the mirror and a sparkle on its glass: every place is empty again.
    for (const char* slot : {"Sticker", "Sticker1", "Sticker2", "Sticker3"})
        EXPECT_FALSE(Find(std::string(kDress) + "/Mirror/Glass/Stickers/" + slot)->ActiveSelf()) << slot;
    for (const auto& child : Find(std::string(kDress) + "/Mirror/Glass/Sparkles")->Children())
        EXPECT_NE(child->Name(), "renderer");
    // The show starts again at its first light.
    EXPECT_TRUE(Find(std::string(kDress) + "/Glow")->ActiveSelf());
    EXPECT_FALSE(Find(std::string(kDress) + "/Spotlight")->ActiveSelf());
    EXPECT_EQ(Find(kid + "/Stars")->GetComponent<platform::TextLabel>()->text, "");
    // The stickers are on their sheet, ready to be cloned again.
    m_finger->Drag(1, ScriptedPointer::CentreOf(*Find(std::string(kDress) + "/Sheet/HeartSticker")),
                   ScriptedPointer::CentreOf(*Find(std::string(kDress) + "/Mirror/Glass")), 8, 1);
    Frames(10);
    EXPECT_TRUE(Find(std::string(kDress) + "/Mirror/Glass/Stickers/Sticker3")->ActiveSelf());
}

}  // namespace
