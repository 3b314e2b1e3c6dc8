/*
 * Checks a strip that shows one image per sprite by copying a template, and that answers a tap
 * with the number of the nearest image. Each test loads the same scene file with its own
 * parameters from Strip, then reads the items from KvoSelection or taps through TapAt. Positions
 * are given in design coordinates and converted to screen ones just before the finger uses them.
 * Tapping tests step two frames after loading, before the first touch.
 */
#include "mirovan/kivo/object/selection/kvo_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/state_fixture.h"
#include "platform/scene/display.h"

using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoSelection;
using motion_testing::EventListener;
using state_testing::StateScene;

namespace {

const char* kThreeSprites = R"(["s0", "s1", "s2"])";

// The sprites go into the scene as raw JSON text, so "[]" makes a strip without pictures. The
// reference is put in as text too, which lets a test name the strip itself or nothing.
testing_support::FixtureParams Strip(const char* sprites = kThreeSprites, bool inactive = false,
                                     const char* reference = "Item") {
    return {{"sprites", sprites}, {"inactive", inactive ? "true" : "false"}, {"reference", reference}};
}
// Taps at a design position of the main node; the strip's events heard since.
std::vector<std::string> TapAt(StateScene& s, platform::Vec2 design) {
    // Taken before the tap, because the heard list keeps growing over the scene's life and only
    // the entries from here on belong to this tap.
    const size_t before = s.Heard().size();
    s.Finger().Tap(1, StateScene::Screen(design));
    const std::vector<std::string> heard = s.Heard();
    std::vector<std::string> picks;
    // Finding the prefix at position 0 keeps only events sent by the strip and drops those of any
    // other sender.
    for (size_t i = before; i < heard.size(); ++i)
        if (heard[i].rfind("strip:", 0) == 0) picks.push_back(heard[i]);
    return picks;
}

}  // namespace

TEST(KvoSelectionTest, CopiesOfTheTemplateAreNamedWithTheirIndexShowTheirSpriteAndLetTapsThrough) {
    StateScene s("selection/strip.json", Strip());
    const std::vector<platform::SceneNode*> items = s.Comp<KvoSelection>("/Canvas/Main/Strip")->Items();
    ASSERT_EQ(items.size(), 3u);
    // The template serves as item 0 and keeps its plain name, so three sprites need only two
    // copies, numbered from 1.
    EXPECT_EQ(items[0], s.Find("/Canvas/Main/Strip/Item"));
    EXPECT_EQ(items[1], s.Find("/Canvas/Main/Strip/Item1"));
    EXPECT_EQ(items[2], s.Find("/Canvas/Main/Strip/Item2"));
    for (size_t i = 0; i < items.size(); ++i) {
        auto* image = items[i]->GetComponent<platform::ImageView>();
        EXPECT_EQ(image->sprite, "s" + std::to_string(i));
        EXPECT_FALSE(image->pointerTarget);
    }
    // The copies are no play objects of the scene and nothing of them is saved.
    EXPECT_EQ(s.Controller()->GetObjectById("Item1"), nullptr);
}

TEST(KvoSelectionTest, ATapSendsTheNumberOfTheNearestItemAndATieGoesToTheLowerOne) {
    struct Case {
        float x;
        const char* pick;
    };
    // The items stand at -200, 0 and 200; -100 and 100 are halfway.
    const Case cases[] = {{-190.f, "strip:pick1"}, {-100.f, "strip:pick1"}, {10.f, "strip:pick2"},
                          {100.f, "strip:pick2"},  {150.f, "strip:pick3"},  {290.f, "strip:pick3"}};
    for (bool inactive : {false, true}) {
        // Taps are answered whether or not the component is active.
        StateScene s("selection/strip.json", Strip(kThreeSprites, inactive));
        s.Step(2);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << (inactive ? " inactive" : ""));
            // Picks count from one while Items counts from zero. For example, 150 is 150 away from
            // the middle item but 50 from the one at 200, so the third is picked.
            EXPECT_EQ(TapAt(s, {c.x, 10.f}), std::vector<std::string>{c.pick});
        }
    }
}

TEST(KvoSelectionTest, TheStripScrollsWithinItsLimitsAndTapsFollowTheItems) {
    StateScene s("selection/strip.json", Strip());
    s.Step(2);
    platform::SceneNode* strip = s.Find("/Canvas/Main/Strip");
    s.Finger().Drag(1, StateScene::Screen({0.f, 0.f}), StateScene::Screen({500.f, 0.f}), 5, 1);
    s.Step(120);
    // The finger moved 500 but the strip stops at 300. Unscrolled, a tap at 110 would be nearest
    // the item at 200 and give pick3, so the pick below shows that the moved positions are used.
    EXPECT_FLOAT_EQ(NodeRectExtensions::X(strip), 300.f);
    // Item 1 now stands at 100.
    EXPECT_EQ(TapAt(s, {110.f, 0.f}), std::vector<std::string>{"strip:pick1"});
    // Starting from 300, a drag of -900 would end at -600, and the strip stops at -300.
    s.Finger().Drag(1, StateScene::Screen({0.f, 0.f}), StateScene::Screen({-900.f, 0.f}), 5, 1);
    s.Step(120);
    EXPECT_FLOAT_EQ(NodeRectExtensions::X(strip), -300.f);
}

TEST(KvoSelectionTest, ACopiedTemplatesPlayComponentsStayInertAndAnEmptyStripIgnoresTaps) {
    {
        StateScene s("selection/strip.json", Strip());
        s.Step(2);
        // The middle item stands at 0, so this sends pick2. The returned picks are not needed, as
        // the listeners on the items are read instead.
        TapAt(s, {0.f, 0.f});
        // The template's listener belongs to the strip's object and hears; its copies' never do.
        EXPECT_EQ(s.Comp<EventListener>("/Canvas/Main/Strip/Item")->Count("strip:pick2"), 1);
        EXPECT_TRUE(s.Comp<EventListener>("/Canvas/Main/Strip/Item1")->heard.empty());
        EXPECT_TRUE(s.Comp<EventListener>("/Canvas/Main/Strip/Item2")->heard.empty());
    }
    StateScene s("selection/strip.json", Strip("[]"));
    s.Step(2);
    EXPECT_TRUE(s.Comp<KvoSelection>("/Canvas/Main/Strip")->Items().empty());
    EXPECT_TRUE(TapAt(s, {0.f, 0.f}).empty());
}

TEST(KvoSelectionTest, ATemplateThatIsTheStripOrNoImageIsReportedAndMakesNoCopies) {
    struct Case {
        const char* reference;
        size_t items;
        const char* line;
    };
    const Case cases[] = {
        {".", 1,
         "selection /Canvas/Main/Strip: m_reference is the strip itself or holds it, so only the template is "
         "an "
         "item; give it an image below the strip"},
        {"", 0, "selection /Canvas/Main/Strip: m_reference names no image, the strip has no items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // Must exist before the scene is built, since the error is logged during loading and no
        // frame is stepped before the check.
        platform::LogCapture log;
        StateScene s("selection/strip.json", Strip(kThreeSprites, false, c.reference));
        EXPECT_TRUE(log.Has(platform::LogLevel::Error, c.line));
        EXPECT_EQ(s.Comp<KvoSelection>("/Canvas/Main/Strip")->Items().size(), c.items);
        EXPECT_EQ(s.Find("/Canvas/Main/Strip/Item1"), nullptr);
        // A copy is named after its template, so with the strip as its own template a wrong copy
        // would be called Strip1, not Item1.
        EXPECT_EQ(s.Find("/Canvas/Main/Strip/Strip1"), nullptr);
    }
}
