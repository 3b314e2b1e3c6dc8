/*
 * Sends events to the shirt of a small wardrobe scene and checks how its key and value pick the
 * sprite it shows, as key shirt with value blue gives shirt_blue. The tests build a StateScene of
 * their own, send through the Kinds node, then compare three things: the image, the component's
 * current key and value, and the pairs saved in the object's data. Later tests carry the same
 * choice through leaving the scene and through the bin, where the look and the choice fare
 * differently. The last one loads a scene with faulty data and reads the log.
 */
#include "mirovan/kivo/object/arrayable/kvo_arrayable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mirovan/helpers/image_extensions.h"
#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/state_fixture.h"
#include "platform/scene/display.h"

using Mirovan::ImageExtensions;
using Mirovan::NodeRectExtensions;
using Mirovan::Kivo::KvoArrayable;
using state_testing::StateScene;

namespace {

using Events = std::vector<std::pair<std::string, std::string>>;

platform::ImageView* Picture(StateScene& s) {
    return s.Comp<platform::ImageView>("/Canvas/Main/Shirt/Picture");
}
// Looked up by path at each call instead of being held, so it can be used on both sides of
// LeaveAndComeBack.
KvoArrayable* Shirt(StateScene& s) {
    return s.Comp<KvoArrayable>("/Canvas/Main/Shirt");
}
// The arrayable's (component 0) saved pair under key, or "none".
std::string Saved(StateScene& s, const std::string& key) {
    std::string value;
    // The 0 is the component's index within the object, so array_key is read as array_key0.
    return s.Object("/Canvas/Main/Shirt")->ObjectData().TryGetString(key + "0", value) ? value : "none";
}
void SendAll(StateScene& s, const Events& events) {
    for (const auto& [sender, ev] : events) s.Send("/Canvas/Main/Kinds", sender, ev);
}

}  // namespace

TEST(KvoArrayableTest, AtStartOnlyTheDefaultSpriteIsShown) {
    StateScene s("arrayable/wardrobe.json", {{"maxSize", "40"}});
    EXPECT_EQ(Picture(s)->sprite, "shirt_red");
    EXPECT_FLOAT_EQ(ImageExtensions::Alpha(Picture(s)), 0.5f);
    EXPECT_EQ(NodeRectExtensions::Scale(Picture(s)->Node()), (platform::Vec2{1.5f, 1.5f}));
    // The limit of 40 is set here and yet the size stays 100x100: the start sprite is not resized,
    // only one shown later.
    EXPECT_EQ(Picture(s)->Node()->Rect().Size(), (platform::Vec2{100.f, 100.f}));
    EXPECT_EQ(Saved(s, "array_key"), "none");
}

TEST(KvoArrayableTest, EventsSetTheKeyTheValueOrStepAKeyListAndEachChangeIsSaved) {
    // A saved field of "none" means the pair was never written. A lone value event therefore
    // leaves savedKey at "none" while Key() still answers the default, shirt.
    struct Case {
        const char* name;
        Events events;
        const char* sprite;
        const char* key;
        const char* value;
        const char* savedKey;
        const char* savedValue;
        const char* savedList;
    };
    const Case cases[] = {
        {"a value", {{"colours", "blue"}}, "shirt_blue", "shirt", "blue", "none", "blue", "none"},
        // The sprite stays while the row lacks the value; a row that has it shows it later.
        {"a value the row lacks",
         {{"colours", "green"}},
         "shirt_red",
         "shirt",
         "green",
         "none",
         "green",
         "none"},
        {"then a row that has it",
         {{"colours", "green"}, {"kinds", "hat"}},
         "hat_green",
         "hat",
         "green",
         "hat",
         "green",
         "none"},
        {"a key and a value at once is a key",
         {{"both", "hat"}},
         "hat_red",
         "hat",
         "red",
         "hat",
         "none",
         "none"},
        {"a list stops at its end",
         {{"arrows", "next"}, {"arrows", "next"}, {"arrows", "next"}},
         "c_red",
         "c",
         "red",
         "c",
         "none",
         "0"},
        {"and steps back",
         {{"arrows", "next"}, {"arrows", "next"}, {"arrows", "next"}, {"arrows", "prev"}},
         "b_red",
         "b",
         "red",
         "b",
         "none",
         "0"},
        {"a second list is saved as the second", {{"twins", "next"}}, "b_red", "b", "red", "b", "none", "1"},
        {"the largest step stays in the list",
         {{"twins", "next"}, {"twins", "far"}},
         "a_red",
         "a",
         "red",
         "a",
         "none",
         "1"},
        {"asleep it changes nothing",
         {{"kinds", "sleep"}, {"colours", "blue"}, {"arrows", "next"}},
         "shirt_red",
         "shirt",
         "red",
         "none",
         "none",
         "none"},
    };
    // A new scene for each case, since saved pairs and list positions would otherwise carry over
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateScene s("arrayable/wardrobe.json", {{"maxSize", "0"}});
        SendAll(s, c.events);
        EXPECT_EQ(Picture(s)->sprite, c.sprite);
        // Checked apart from the sprite, because the two can differ: after green the value is
        // green while the picture is still shirt_red.
        EXPECT_EQ(Shirt(s)->Key(), c.key);
        EXPECT_EQ(Shirt(s)->Value(), c.value);
        EXPECT_EQ(Saved(s, "array_key"), c.savedKey);
        EXPECT_EQ(Saved(s, "array_value"), c.savedValue);
        // This is the number of the list last stepped, 0 for arrows and 1 for twins, not the
        // position inside it.
        EXPECT_EQ(Saved(s, "select_key"), c.savedList);
    }
}

TEST(KvoArrayableTest, AShownSpriteTakesTheAppearAlphaAndWithAMaxSizeItsLimitedNativeSize) {
    for (const char* maxSize : {"0", "40"}) {
        SCOPED_TRACE(maxSize);
        StateScene s("arrayable/wardrobe.json", {{"maxSize", maxSize}});
        // Set before the event, because the native size is needed when the sprite is shown.
        s.Scene().Backend().SetSpriteSize("shirt_blue", {200.f, 100.f});
        s.Send("/Canvas/Main/Kinds", "colours", "blue");
        EXPECT_FLOAT_EQ(ImageExtensions::Alpha(Picture(s)), 0.8f);
        // With 0 the node keeps its 100x100 and the native size is not used. With 40 the longer
        // side, 200, shrinks to 40, a factor of 0.2, and the height follows from 100 to 20.
        const platform::Vec2 expected =
            std::string(maxSize) == "0" ? platform::Vec2{100.f, 100.f} : platform::Vec2{40.f, 20.f};
        EXPECT_EQ(Picture(s)->Node()->Rect().Size(), expected);
    }
}

TEST(KvoArrayableTest, AReloadShowsTheSavedKeyAndValueAndFindsTheListPositionFromTheKey) {
    StateScene s("arrayable/wardrobe.json", {{"maxSize", "0"}});
    // The second list (a, b, a) moves to b; then the key becomes a by name.
    SendAll(s, {{"colours", "red"}, {"twins", "next"}, {"kinds", "a"}});
    s.LeaveAndComeBack();
    EXPECT_EQ(Shirt(s)->Key(), "a");
    EXPECT_EQ(Shirt(s)->Value(), "red");
    EXPECT_EQ(Picture(s)->sprite, "a_red");
    // Restored sprites are shown as after start.
    EXPECT_FLOAT_EQ(ImageExtensions::Alpha(Picture(s)), 0.8f);
    // The last a of the list is the position now: stepping on stays there.
    EXPECT_EQ(Shirt(s)->m_selectKeyEvs[1].m_idx, 2);
    // Tells the two a's apart: from position 0 this step would lead to b, while from 2, the end of
    // the list, it stays on a.
    s.Send("/Canvas/Main/Kinds", "twins", "next");
    EXPECT_EQ(Shirt(s)->Key(), "a");
}

TEST(KvoArrayableTest, GrowingBackAfterTheBinRestoresAlphaAndScaleButKeepsTheChoice) {
    StateScene s("arrayable/wardrobe.json", {{"maxSize", "0"}});
    s.Send("/Canvas/Main/Kinds", "both", "hat");
    // Without this the later check for 0.5 could pass on an alpha that had never changed.
    ASSERT_FLOAT_EQ(ImageExtensions::Alpha(Picture(s)), 0.8f);
    Mirovan::Kivo::KvoObject* shirt = s.Object("/Canvas/Main/Shirt");
    // Moved before the interaction is processed, so that the shirt is handled at its new place, as
    // after a drop.
    NodeRectExtensions::SetPos(shirt->Node(), {300.f, -100.f});
    s.Controller()->ProcessComponentInteraction(shirt);
    // Swallowed in 0.3 s, reset the frame after.
    s.Step(30);
    // Stops the test if the bin never took the shirt, since the sprite and key checks below would
    // hold for an untouched one too.
    ASSERT_EQ(s.HeardCount("bin:destroyed"), 1);
    EXPECT_FLOAT_EQ(ImageExtensions::Alpha(Picture(s)), 0.5f);
    EXPECT_EQ(NodeRectExtensions::Scale(Picture(s)->Node()), (platform::Vec2{1.5f, 1.5f}));
    // The reset covers the look alone: the sprite does not fall back to shirt_red, and the saved
    // key stays as well.
    EXPECT_EQ(Picture(s)->sprite, "hat_red");
    EXPECT_EQ(Shirt(s)->Key(), "hat");
    EXPECT_EQ(Saved(s, "array_key"), "hat");
}

TEST(KvoArrayableTest, RepeatedIdsAndAMissingImageAreReportedAndTheFirstOfAnIdWins) {
    // Must exist before the scene does, as the errors are logged while it loads.
    platform::LogCapture log;
    StateScene s("arrayable/repeated_ids.json");
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "arrayable /Canvas/Main/Shirt: key \"shirt\" appears twice in m_keyData, the second row "
                "is ignored"));
    EXPECT_TRUE(
        log.Has(platform::LogLevel::Error,
                "arrayable /Canvas/Main/Shirt: value \"red\" appears twice in row \"shirt\", the second "
                "is ignored"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "arrayable /Canvas/Main/Shirt: m_target names no image, it shows nothing"));
    // Read from an image on the shirt node itself, not from the Picture child the other tests use.
    EXPECT_EQ(s.Comp<platform::ImageView>("/Canvas/Main/Shirt")->sprite, "shirt_red");
}
