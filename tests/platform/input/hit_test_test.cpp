#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/input/pointer_event_system.h"
#include "pointer_recorder.h"
#include "support/test_scene.h"

using namespace platform;
using input_test::kAllKinds;
using input_test::PointerRecorder;

namespace {

const Vec2 kCentre{640.f, 360.f};

// The name of what the pointer hits at the point, "" for nothing.
std::string HitName(testing_support::TestScene& scene, Vec2 p) {
    SceneNode* hit = scene.Backend().Pointers().HitTest(p);
    return hit ? hit->Name() : "";
}

}  // namespace

TEST(HitTestTest, WhatLetsThePointerThroughToTheNodeBelow) {
    struct Case {
        const char* what;
        const char* top;  // the node drawn over Bottom, both 200 x 200 at the centre
        const char* expected;
    };
    const Case cases[] = {
        {"a plain image on top is hit", R"({"name": "Top", "components": [{"type": "ImageView"}]})", "Top"},
        {"the later sibling is on top even when smaller",
         R"({"name": "Top", "rect": {"size": [10, 10]}, "components": [{"type": "ImageView"}]})", "Top"},
        {"an image that is no pointer target",
         R"({"name": "Top", "components": [{"type": "ImageView", "pointerTarget": false}]})", "Bottom"},
        {"a fade group that does not block",
         R"({"name": "Top", "components": [
               {"type": "ImageView"}, {"type": "FadeGroup", "blocksPointer": false}]})",
         "Bottom"},
        {"a non-blocking fade group above the image",
         R"({"name": "Group", "rect": {"size": [10, 10]},
             "components": [{"type": "FadeGroup", "blocksPointer": false}],
             "children": [{"name": "Top", "components": [{"type": "ImageView"}]}]})",
         "Bottom"},
        {"a group that is not interactable still blocks",
         R"({"name": "Top", "components": [
               {"type": "ImageView"}, {"type": "FadeGroup", "interactable": false}]})",
         "Top"},
        {"an inactive image", R"({"name": "Top", "active": false, "components": [{"type": "ImageView"}]})",
         "Bottom"},
        {"an image below an inactive parent",
         R"({"name": "Off", "active": false,
             "children": [{"name": "Top", "components": [{"type": "ImageView"}]}]})",
         "Bottom"},
        {"an image scaled to nothing",
         R"({"name": "Top", "rect": {"scale": 0}, "components": [{"type": "ImageView"}]})", "Bottom"},
        {"a text label that is a pointer target",
         R"({"name": "Top", "components": [{"type": "TextLabel", "text": "Go", "pointerTarget": true}]})",
         "Top"},
        {"a text label by default", R"({"name": "Top", "components": [{"type": "TextLabel", "text": "Go"}]})",
         "Bottom"},
    };
    const std::string bottom =
        R"({"name": "Bottom", "rect": {"size": [200, 200]}, "components": [{"type": "ImageView"}]},)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestScene scene;
        ASSERT_TRUE(scene.LoadText(input_test::Canvas(bottom + c.top)).empty());
        EXPECT_EQ(HitName(scene, kCentre), c.expected);
    }
}

TEST(HitTestTest, APassThroughImageDeliversToTheListenerBelow) {
    testing_support::TestScene scene;
    scene.LoadText(input_test::Canvas(R"(
        {"name": "Bottom", "rect": {"size": [200, 200]}, "components": [{"type": "ImageView"}]},
        {"name": "Glass", "rect": {"size": [200, 200]},
          "components": [{"type": "ImageView", "pointerTarget": false}]})"));
    PointerRecorder rec;
    rec.Listen(scene.Find("/Canvas/Bottom"), kAllKinds);
    rec.Listen(scene.Find("/Canvas/Glass"), kAllKinds);
    headless::ScriptedPointer(scene.Backend()).Tap(0, kCentre);
    EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"Bottom down", "Bottom up", "Bottom click"}));
}

TEST(HitTestTest, AClipMaskHidesWhatLiesOutsideIt) {
    // A 100 x 100 window at the centre over a 400 x 400 picture that reaches far beyond it.
    const std::string scene = input_test::Canvas(R"(
        {"name": "Floor", "rect": {"size": [1280, 720]}, "components": [{"type": "ImageView"}]},
        {"name": "Window", "rect": {"size": [100, 100]}, "components": [{"type": "ClipMask", "enabled": %s}],
         "children": [
           {"name": "Picture", "rect": {"size": [400, 400]}, "components": [{"type": "ImageView"}],
            "children": [
             {"name": "Inner", "rect": {"pos": [150, 0], "size": [40, 40]},
              "components": [{"type": "ImageView"}]}]}]})");
    for (const char* enabled : {"true", "false"}) {
        SCOPED_TRACE(enabled);
        std::string text = scene;
        text.replace(text.find("%s"), 2, enabled);
        testing_support::TestScene s;
        ASSERT_TRUE(s.LoadText(text).empty());
        const bool clips = std::string(enabled) == "true";
        EXPECT_EQ(HitName(s, kCentre + Vec2{45.f, -45.f}), "Picture");
        EXPECT_EQ(HitName(s, kCentre + Vec2{120.f, 0.f}), clips ? "Floor" : "Picture");
        // The mask holds for every descendant, not only its direct children.
        EXPECT_EQ(HitName(s, kCentre + Vec2{150.f, 0.f}), clips ? "Floor" : "Inner");
    }
}

TEST(HitTestTest, ARotatedScaledNodeIsHitInsideItsOwnRectangleOnly) {
    // A 200 x 20 bar under a parent scaled by 2 and rotated 90 degrees, then turned 45 more itself:
    // on screen a 400 x 40 bar along the 135-degree diagonal through the centre.
    testing_support::TestScene scene;
    scene.LoadText(input_test::Canvas(R"(
        {"name": "Arm", "rect": {"scale": 2, "rotation": 90}, "children": [
          {"name": "Bar", "rect": {"size": [200, 20], "rotation": 45},
            "components": [{"type": "ImageView"}]}]})"));
    struct Probe {
        Vec2 offset;
        bool hit;
    };
    const Probe probes[] = {
        {{0.f, 0.f}, true},
        {{-130.f, 130.f}, true},  // 184 px along the bar, within its 200 px half-length
        {{135.f, -135.f}, true},
        {{-150.f, 150.f}, false},  // 212 px along: past the end
        {{14.f, 14.f}, true},      // 19.8 px across, within the 20 px half-width
        {{16.f, 16.f}, false},     // 22.6 px across
        {{150.f, 0.f}, false},     // inside the bar's unrotated footprint, outside the bar
        {{0.f, 15.f}, true},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.offset.x << ", " << p.offset.y);
        EXPECT_EQ(HitName(scene, kCentre + p.offset), p.hit ? "Bar" : "");
    }
}

TEST(HitTestTest, NodesKeptAcrossLoadsLieOnTopOfTheScene) {
    const std::string toy = input_test::Canvas(R"({"name": "Toy", "components": [{"type": "ImageView"}]})");
    testing_support::TestScene scene;
    scene.LoadText(toy);
    auto overlay = std::make_unique<SceneNode>("Overlay");
    overlay->AddComponent<ScreenScaler>()->referenceResolution = {1280.f, 720.f};
    ImageView* shade = overlay->CreateChild("Shade")->AddComponent<ImageView>();
    scene.World().KeepAcrossLoads(scene.World().AddRoot(std::move(overlay)));
    // The next scene's canvas comes later, yet the kept overlay still draws, and is hit, above it.
    scene.LoadText(toy);
    EXPECT_EQ(HitName(scene, kCentre), "Shade");
    shade->pointerTarget = false;
    EXPECT_EQ(HitName(scene, kCentre), "Toy");
}
