#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/cloneable/kvo_cloneable.h"
#include "platform/input/pointer_trigger.h"
#include "platform/scene/display.h"
#include "platform/services/log.h"

namespace gesture_test {
namespace {

using Slots = std::map<std::string, std::string>;

class CloneTest : public GestureTest {
protected:
    void PlayStickers(int maxCount = 3, const std::string& area = "/Canvas/Main/Board") {
        // The run before goes first: each run puts back the services it found.
        m_scene.reset();
        m_scene = std::make_unique<testing_support::TestScene>();
        const testing_support::FixtureParams params = {{"maxCount", std::to_string(maxCount)},
                                                       {"cloneArea", area}};
        m_scene->SetScenes({{"room", SceneText("cloneable/stickers.json", params)},
                            {"hall", SceneText("poolable/hall.json")}});
        m_scene->Step();
        Journal().clear();
    }
    void Press(const std::string& button) {
        static const std::map<std::string, float> xs = {
            {"Red", -500.f}, {"Blue", -400.f}, {"Plain", -300.f}, {"Undo", -200.f}, {"Twice", -100.f}};
        Finger().Tap(1, Screen({xs.at(button), -300.f}));
    }
    // Every slot by name with what it shows, "-" while hidden.
    std::map<std::string, std::string> SlotsNow() {
        std::map<std::string, std::string> slots;
        const auto note = [&slots](platform::SceneNode* node) {
            const auto* image = node->GetComponent<platform::ImageView>();
            slots[node->Name()] = node->ActiveSelf() ? "shows " + image->sprite : "-";
        };
        note(Find("/Canvas/Main/Star"));
        for (const auto& copy : Find("/Canvas/Main/Board")->Children()) note(copy.get());
        return slots;
    }
};

}  // namespace

TEST_F(CloneTest, ClonesShowLastCopyFirstAndUndosHideTheLastShown) {
    PlayStickers();
    // Two copies under the board, named after the template; every slot hidden.
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "-"}, {"Star2", "-"}}));
    EXPECT_EQ(Find("/Canvas/Main/Board/Star1")->Rect().AnchoredPosition(), Vec2(-300.f, 100.f));

    Press("Red");
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "-"}, {"Star2", "shows red"}}));
    Press("Blue");
    // A name without a sprite shows the template with none.
    Press("Plain");
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "shows "}, {"Star1", "shows blue"}, {"Star2", "shows red"}}));
    // Every slot shown: the request is taken and changes nothing.
    Press("Red");
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "shows "}, {"Star1", "shows blue"}, {"Star2", "shows red"}}));

    Press("Undo");
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "shows blue"}, {"Star2", "shows red"}}));
    // Both undo receivers take this one: two clones go.
    Press("Twice");
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "-"}, {"Star2", "-"}}));
    Press("Undo");
    // Hidden clones keep their last sprite; the last one hidden is the next to show.
    Press("Blue");
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "-"}, {"Star2", "shows blue"}}));
    EXPECT_EQ(Find("/Canvas/Main/Board/Star1")->GetComponent<platform::ImageView>()->sprite, "blue");
}

TEST_F(CloneTest, CopiesAreNeitherPlayedWithNorSavedAndAReloadHidesThemAll) {
    PlayStickers();
    Press("Red");
    Press("Blue");
    Press("Plain");
    // A tap on a copy reaches no game component, though the copy carries the template's trigger; the
    // template still answers.
    ASSERT_NE(Find("/Canvas/Main/Board/Star1")->GetComponent<platform::PointerTrigger>(), nullptr);
    Finger().Tap(1, Screen({0.f, 100.f}));
    Finger().Tap(1, Screen({-300.f, 100.f}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"star_red", "star_blue", "star_plain", "twinkle"}));
    EXPECT_EQ(Controller()->GetObjectById("Star1"), nullptr);
    const std::string saved = Controller()->PlayStateText();
    EXPECT_NE(saved.find("\"Star\""), std::string::npos);
    EXPECT_EQ(saved.find("Star1"), std::string::npos);
    EXPECT_EQ(saved.find("Star2"), std::string::npos);

    Controller()->ToScene("hall");
    m_scene->Step(2);
    Get<Mirovan::Kivo::KvoGameController>("/Canvas/Controller")->ToScene("room");
    m_scene->Step(2);
    EXPECT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "-"}, {"Star2", "-"}}));
    EXPECT_EQ(Find("/Canvas/Main/Board")->Children().size(), 2u);
}

TEST_F(CloneTest, SlotCountsAndAreasOutsideTheUsualAreHandledAtTheStart) {
    struct Case {
        int maxCount;
        std::string area;
        Slots slots;
        std::string error;
    };
    const Case cases[] = {
        // No slot: the template is left as authored and requests do nothing.
        {0, "/Canvas/Main/Board", {{"Star", "shows star"}}, ""},
        {-2, "/Canvas/Main/Board", {{"Star", "shows star"}}, ""},
        {1, "/Canvas/Main/Board", {{"Star", "-"}}, ""},
        // Copies inside the template would be copied again with every next copy.
        {3,
         "/Canvas/Main/Star",
         {{"Star", "-"}},
         "cloneable /Canvas/Main/Book: m_cloneArea lies inside the template, only the template is shown; "
         "give "
         "the copies a parent outside the template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxCount);
        platform::LogCapture log;
        PlayStickers(c.maxCount, c.area);
        EXPECT_EQ(SlotsNow(), c.slots);
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Has(platform::LogLevel::Error, c.error));
        }
        EXPECT_EQ(Find("/Canvas/Main/Star")->Children().size(), 0u);
    }

    platform::LogCapture log;
    PlayStickers(100000);
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "cloneable /Canvas/Main/Book: m_maxCount 100000 is above 256, only 256 slots are made"));
    EXPECT_EQ(Find("/Canvas/Main/Board")->Children().size(), 255u);
    // A sprite id listed twice keeps its first sprite.
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "cloneable /Canvas/Main/Book: sprite id star_red is listed twice in m_spriteData, the "
                "first is used; give each id once"));
    Press("Red");
    EXPECT_EQ(Find("/Canvas/Main/Board/Star255")->GetComponent<platform::ImageView>()->sprite, "red");
}

}  // namespace gesture_test

namespace gesture_test {

// A long session, run under the sanitizers too: clones shown and undone a hundred times, the room left
// and found again every tenth round; no copy is ever made twice and every visit starts hidden.
TEST_F(CloneTest, AHundredRoundsOfClonesAndUndosWithVisitsInBetween) {
    PlayStickers();
    const char* shows[] = {"Red", "Blue", "Plain"};
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i <= round % 4; ++i) Press(shows[(round + i) % 3]);
        int shownNow = 0;
        for (const auto& [name, what] : SlotsNow()) shownNow += what == "-" ? 0 : 1;
        ASSERT_EQ(shownNow, std::min(round % 4 + 1, 3));
        Press(round % 2 ? "Twice" : "Undo");
        Press("Twice");
        for (const auto& [name, what] : SlotsNow()) ASSERT_EQ(what, "-") << name;
        if (round % 10 == 9) {
            Press("Red");
            Controller()->ToScene("hall");
            m_scene->Step(2);
            Get<Mirovan::Kivo::KvoGameController>("/Canvas/Controller")->ToScene("room");
            m_scene->Step(2);
            ASSERT_EQ(SlotsNow(), (Slots{{"Star", "-"}, {"Star1", "-"}, {"Star2", "-"}}));
        }
    }
}

}  // namespace gesture_test
