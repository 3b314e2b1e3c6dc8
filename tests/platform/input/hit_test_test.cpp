#include <gtest/gtest.h>

#include "platform/headless/scripted_pointer.h"
#include "platform/input/pointer_event_system.h"
#include "platform/scene/display.h"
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
        const char* fixture;  // the node drawn over Bottom, both 200 x 200 at the centre
        const char* expected;
    };
    const Case cases[] = {
        {"a plain image on top is hit", "plain_image_on_top.json", "Top"},
        {"the later sibling is on top even when smaller", "smaller_later_sibling.json", "Top"},
        {"an image that is no pointer target", "image_not_a_pointer_target.json", "Bottom"},
        {"a fade group that does not block", "fade_group_not_blocking.json", "Bottom"},
        {"a non-blocking fade group above the image", "fade_group_above_the_image.json", "Bottom"},
        {"a group that is not interactable still blocks", "fade_group_not_interactable.json", "Top"},
        {"an inactive image", "inactive_image.json", "Bottom"},
        {"an image below an inactive parent", "image_under_inactive_parent.json", "Bottom"},
        {"an image scaled to nothing", "image_scaled_to_nothing.json", "Bottom"},
        {"a text label that is a pointer target", "text_label_pointer_target.json", "Top"},
        {"a text label by default", "text_label_by_default.json", "Bottom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestScene scene;
        ASSERT_TRUE(scene.LoadFixture(std::string("platform/input/over_bottom/") + c.fixture).empty());
        EXPECT_EQ(HitName(scene, kCentre), c.expected);
    }
}

TEST(HitTestTest, APassThroughImageDeliversToTheListenerBelow) {
    testing_support::TestScene scene;
    scene.LoadFixture("platform/input/glass_over_bottom.json");
    PointerRecorder rec;
    rec.Listen(scene.Find("/Canvas/Bottom"), kAllKinds);
    rec.Listen(scene.Find("/Canvas/Glass"), kAllKinds);
    headless::ScriptedPointer(scene.Backend()).Tap(0, kCentre);
    EXPECT_EQ(rec.Lines(), (std::vector<std::string>{"Bottom down", "Bottom up", "Bottom click"}));
}

TEST(HitTestTest, AClipMaskHidesWhatLiesOutsideIt) {
    // A 100 x 100 window at the centre over a 400 x 400 picture that reaches far beyond it.
    for (const char* enabled : {"true", "false"}) {
        SCOPED_TRACE(enabled);
        testing_support::TestScene s;
        ASSERT_TRUE(s.LoadFixture("platform/input/clip_window.json", {{"enabled", enabled}}).empty());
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
    scene.LoadFixture("platform/input/rotated_bar.json");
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
    testing_support::TestScene scene;
    scene.LoadFixture("platform/input/toy.json");
    auto overlay = std::make_unique<SceneNode>("Overlay");
    overlay->AddComponent<ScreenScaler>()->referenceResolution = {1280.f, 720.f};
    ImageView* shade = overlay->CreateChild("Shade")->AddComponent<ImageView>();
    scene.World().KeepAcrossLoads(scene.World().AddRoot(std::move(overlay)));
    // The next scene's canvas comes later, yet the kept overlay still draws, and is hit, above it.
    scene.LoadFixture("platform/input/toy.json");
    EXPECT_EQ(HitName(scene, kCentre), "Shade");
    shade->pointerTarget = false;
    EXPECT_EQ(HitName(scene, kCentre), "Toy");
}
