// A whole visit to the shipped art room, then a relaunch. The visit is the shipped executable in a process of
// its own, starting in the menu and playing tests/fixtures/app/art/playthrough.json (the Art button): a red
// crayon line and a blue brush line on the paper, two hearts printed, the shape puzzle solved, the crayon box
// put on the conveyor, and the house button back to the menu. The relaunch is this test's own game on the
// same data folder, from the menu into the art room: the drawing and what the play state keeps are where they
// were left; the printed hearts, which nothing keeps, are gone; the puzzle, restored solved, cheers again on
// its first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/shipped_game.h"
#include "mirovan/kivo/object/arrayable/kvo_arrayable.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/object/drawable/kept_drawing.h"
#include "mirovan/kivo/object/drawable/kvo_canvas.h"
#include "mirovan/kivo/object/drawable/kvo_drawer.h"
#include "mirovan/kivo/object/drawable/kvo_renderer.h"
#include "mirovan/kivo/object/puzzleable/kvo_puzzleable.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using Mirovan::Kivo::KvoCanvas;
using platform::Rgba;
using platform::Vec2;

constexpr Rgba kRed{0.9f, 0.2f, 0.22f, 1.f};
constexpr Rgba kBlue{0.17f, 0.42f, 0.9f, 1.f};
// The brush's own red, from the red paint pot.
constexpr Rgba kPaintRed{0.91f, 0.2f, 0.24f, 1.f};

bool Near(Rgba a, Rgba b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

// The value of a pair of an object's record in the art room's part of the save file, if there is one.
std::optional<std::string> SavedValue(const nlohmann::json& save, const std::string& object,
                                      const std::string& key) {
    for (const auto& scene : save.at("m_sceneData"))
        if (scene.at("m_sceneId") == "art")
            for (const auto& record : scene.at("m_saveables"))
                if (record.at("id") == object)
                    for (const auto& kv : record.at("kv"))
                        if (kv.at("k") == key) return kv.at("v").get<std::string>();
    return std::nullopt;
}

class ArtPlaythroughTest : public testing_support::ShippedGameTest {
protected:
    // The visit: a process of its own that starts in the menu, taps Art, plays the script and ends in the
    // menu again, saving.
    void Visit() {
        const fs::path log = m_data.parent_path() / (m_data.filename().string() + "-visit.log");
        const int status = testing_support::RunProgram(
            {PLAYSET_BINARY, "--headless", "--save", "--consent-given", "--content", m_content, "--data",
             m_data.string(), "--size", "1920x1080", "--frames", "600", "--script",
             (fs::path(PLAYSET_FIXTURES) / "app" / "art" / "playthrough.json").string(), "--screenshot",
             (m_data / "visit.png").string()},
            log);
        const std::string output = testing_support::ReadWholeFile(log);
        ASSERT_EQ(status, 0) << output;
        // It ended in the menu, left through the house button: no play scene was open to save at the end.
        EXPECT_EQ(output.find("saved the open play scene on exit"), std::string::npos) << output;
        fs::remove(log);
    }
    KvoCanvas* Easel() { return Find("/Canvas/Art/Boards/Easel")->GetComponent<KvoCanvas>(); }
    std::vector<platform::ImageView*> ShownStamps() {
        std::vector<platform::ImageView*> out;
        for (platform::ImageView* stamp : Easel()->Renderers())
            if (stamp->Node()->ActiveSelf()) out.push_back(stamp);
        return out;
    }
    std::vector<platform::SceneNode*> Prints() {
        std::vector<platform::SceneNode*> out;
        for (const auto& child : Find("/Canvas/Art/Boards/Easel/Area")->Children())
            if (child->Name() == "renderer") out.push_back(child.get());
        return out;
    }
    Vec2 Pos(const std::string& path) { return Find(path)->Rect().AnchoredPosition(); }
};

TEST_F(ArtPlaythroughTest, AVisitIsWhereItWasLeftAfterARelaunchAndWhatIsNotKeptBehavesAsItShould) {
    Visit();
    const nlohmann::json save =
        nlohmann::json::parse(testing_support::ReadWholeFile(m_data / "kvodata.txt"), nullptr, false);
    ASSERT_FALSE(save.is_discarded());
    const std::optional<std::string> kept = SavedValue(save, "Easel", "drawing0");
    ASSERT_TRUE(kept.has_value()) << save.dump();
    std::string error;
    const auto keptStamps = Mirovan::Kivo::DecodeDrawing(*kept, error);
    ASSERT_TRUE(keptStamps.has_value()) << error;

    Launch();
    ASSERT_NE(Find("/Canvas/Menu"), nullptr);
    ASSERT_TRUE(World().LoadSceneNow("art"));
    Frames(2);

    // The drawing is back, stamp for stamp, in the order it was drawn.
    const std::vector<platform::ImageView*> shown = ShownStamps();
    ASSERT_EQ(shown.size(), keptStamps->size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const Vec2 at = shown[i]->Node()->Rect().AnchoredPosition();
        EXPECT_NEAR(at.x, (*keptStamps)[i].m_pos.x, 0.01f) << "stamp " << i;
        EXPECT_NEAR(at.y, (*keptStamps)[i].m_pos.y, 0.01f) << "stamp " << i;
        EXPECT_EQ(shown[i]->color, (*keptStamps)[i].m_color) << "stamp " << i;
    }
    // And it is the drawing of the visit: the crayon's line 600 units across at its tip's height (100, which
    // is 40 in the easel at (-200, 60)), the brush's line 500 units up from below the middle, in blue.
    int redRun = 0, blueRun = 0;
    float redRight = -1e9f, blueTop = -1e9f;
    for (platform::ImageView* stamp : shown) {
        const Vec2 at = stamp->Node()->Rect().AnchoredPosition();
        if (Near(stamp->color, kRed) && std::fabs(at.y - 40.f) < 1.f && at.x >= -401.f) {
            ++redRun;
            redRight = std::max(redRight, at.x);
        }
        if (Near(stamp->color, kBlue) && std::fabs(at.x + 200.f) < 1.f) {
            ++blueRun;
            blueTop = std::max(blueTop, at.y);
        }
    }
    EXPECT_GE(redRun, 55);
    EXPECT_NEAR(redRight, 200.f, 1.f);
    EXPECT_GE(blueRun, 40);
    EXPECT_NEAR(blueTop, 288.f, 1.f);

    // The crayon lies where it was let go; the brush, which the play state does not keep, is back in the tray
    // with its first colour (a brush keeps no colour).
    EXPECT_EQ(Pos("/Canvas/Art/Toys/RedCrayon"), Vec2(0.f, 12.f));
    EXPECT_EQ(Pos("/Canvas/Art/Toys/Brush"), Vec2(90.f, -420.f));
    EXPECT_TRUE(
        Near(Find("/Canvas/Art/Toys/Brush")->GetComponent<Mirovan::Kivo::KvoDrawer>()->m_color, kPaintRed));

    // The printed hearts are gone, but the heart is still the chosen stamp: a tap prints one.
    EXPECT_TRUE(Prints().empty());
    TapOn("/Canvas/Art/Boards/Easel");
    ASSERT_EQ(Prints().size(), 1u);
    EXPECT_EQ(Prints()[0]->GetComponent<platform::ImageView>()->sprite, "print_heart");

    // The shapes keep their colours, so the puzzle is solved again as the room opens, and cheers: its gold
    // star shows, although nothing of the star or of the solved puzzle was saved.
    const char* shapes[][2] = {{"Circle", "red"}, {"Square", "yellow"}, {"Triangle", "blue"}};
    for (const auto& [shape, colour] : shapes)
        EXPECT_EQ(Find(std::string("/Canvas/Art/Boards/Puzzle/") + shape)
                      ->GetComponent<Mirovan::Kivo::KvoArrayable>()
                      ->Value(),
                  colour)
            << shape;
    EXPECT_TRUE(Find("/Canvas/Art/Boards/Puzzle")->GetComponent<Mirovan::Kivo::KvoPuzzleable>()->HasSolved());
    EXPECT_TRUE(Find("/Canvas/Art/Boards/Puzzle/Sparkle")->ActiveSelf());

    // The crayon box is on the belt and rides on.
    platform::SceneNode* box = Find("/Canvas/Art/Boards/Conveyor/Track/CrayonBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<Mirovan::Kivo::KvoObject>()->Parent(),
              Find("/Canvas/Art/Boards/Conveyor")->GetComponent<Mirovan::Kivo::KvoObject>());
    const float before = box->Rect().AnchoredPosition().x;
    Frames(30);
    EXPECT_GT(box->Rect().AnchoredPosition().x, before + 10.f);
}

}  // namespace
