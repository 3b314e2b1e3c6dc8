// The region tracker on small scenes: what each kind of change costs on screen (old and new bounds, a
// clip's rectangle for a text under a mask, nothing for what draws nothing), when it gives up and draws
// everything, and the merging that keeps the regions few and disjoint.
#include "platform/scene/redraw_regions.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/scene/display.h"
#include "platform/services/image_service.h"
#include "platform/services/services.h"
#include "support/test_scene.h"

namespace {

using platform::PixelRect;
using platform::RedrawPlan;
using platform::RedrawRegions;
using Kind = RedrawPlan::Kind;

// A 200x200 screen at scale 1, the canvas's origin in its middle: a node at (x, y) is centred on the
// screen pixel (100 + x, 100 + y).
const char* const kScene = R"({"nodes": [{"name": "Canvas", "components": [
    {"type": "ScreenScaler", "referenceResolution": [200, 200]}], "children": [
  {"name": "Toy", "rect": {"pos": [-50, -50], "size": [20, 20]}, "components": [{"type": "ImageView"}]},
  {"name": "Ghost", "rect": {"pos": [50, -50], "size": [20, 20]}, "components": [
     {"type": "ImageView", "color": [1, 1, 1, 0]}]},
  {"name": "Window", "rect": {"pos": [50, 50], "size": [40, 30]}, "components": [{"type": "ClipMask"}],
   "children": [
    {"name": "Label", "rect": {"size": [400, 20]}, "components": [{"type": "TextLabel", "text": "hi"}]}]},
  {"name": "Free", "rect": {"pos": [0, 80], "size": [60, 20]}, "components": [{"type": "TextLabel", "text": "a"}]},
  {"name": "Icon", "rect": {"pos": [-50, 50], "size": [20, 20]}, "components": [
     {"type": "ImageView", "sprite": "@icon"}]}
]}]})";

platform::headless::HeadlessBackend::Options Screen() {
    platform::headless::HeadlessBackend::Options o;
    o.screenWidth = 200;
    o.screenHeight = 200;
    return o;
}

class RedrawRegionsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_scene.LoadText(kScene).empty());
        m_scene.Step();
        ASSERT_EQ(Plan().kind, Kind::Everything) << "the first frame";
        ASSERT_EQ(Plan().kind, Kind::Nothing) << "the same again";
    }
    RedrawPlan Plan() {
        m_scene.Step();
        return m_regions.Plan(m_scene.World());
    }
    platform::SceneNode* Find(const std::string& name) { return m_scene.Find("/Canvas/" + name); }
    void Move(const std::string& name, platform::Vec2 to) { Find(name)->Rect().SetAnchoredPosition(to); }

    testing_support::TestScene m_scene{Screen()};
    RedrawRegions m_regions;
};

constexpr int kPad = RedrawRegions::kPad;

TEST_F(RedrawRegionsTest, EachChangeRedrawsWhereItWasAndWhereItIs) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<PixelRect> regions;
    };
    const Case cases[] = {
        // Old 40..60 and new 43..63 on x, one box with the slack around both.
        {"a toy moved a little",
         [&] {
             Move("Toy", {-47.f, -50.f});
         },
         {{40 - kPad, 40 - kPad, 63 + kPad, 60 + kPad}}},
        {"a toy jumped across the screen",
         [&] {
             Move("Toy", {47.f, 47.f});
         },
         {{43 - kPad, 40 - kPad, 63 + kPad, 60 + kPad}, {137 - kPad, 137 - kPad, 157 + kPad, 157 + kPad}}},
        {"a toy went",
         [&] { Find("Toy")->SetActive(false); },
         {{137 - kPad, 137 - kPad, 157 + kPad, 157 + kPad}}},
        {"an image drawing nothing moved",
         [&] {
             Move("Ghost", {20.f, -20.f});
         },
         {}},
        // The label reaches far beyond its mask, but draws only inside it: 130..170 by 135..165.
        {"a text under a mask changed",
         [&] { Find("Window/Label")->GetComponent<platform::TextLabel>()->text = "ho"; },
         {{130 - kPad, 135 - kPad, 170 + kPad, 165 + kPad}}},
        {"a downloaded picture came under the same name",
         [] {
             platform::Picture p;
             p.width = p.height = 2;
             p.rgba.assign(16, 255);
             platform::Services::Get().images->MakeSprite("icon", p);
         },
         {{40 - kPad, 140 - kPad, 60 + kPad, 160 + kPad}}},
    };
    for (const Case& c : cases) {
        c.change();
        const RedrawPlan plan = Plan();
        EXPECT_EQ(plan.kind, c.regions.empty() ? Kind::Nothing : Kind::Regions) << c.what;
        EXPECT_EQ(plan.regions, c.regions) << c.what;
    }
}

TEST_F(RedrawRegionsTest, WhatCannotBeToldApartOrCoversMostOfTheScreenRedrawsEverything) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a text without a mask changed",
         [&] { Find("Free")->GetComponent<platform::TextLabel>()->text = "b"; }},
        {"a toy grew over most of the screen",
         [&] {
             Find("Toy")->Rect().SetSizeDelta({300.f, 300.f});
         }},
        {"the screen changed size", [&] { m_scene.World().SetScreenSize(300, 200); }},
        {"the kept frame was lost", [&] { m_regions.Forget(); }},
    };
    for (const Case& c : cases) {
        c.change();
        const RedrawPlan plan = Plan();
        EXPECT_EQ(plan.kind, Kind::Everything) << c.what;
        EXPECT_TRUE(plan.regions.empty()) << c.what;
        EXPECT_EQ(Plan().kind, Kind::Nothing) << "after " << c.what;
    }
}

// However many boxes come, at most the number asked for go out, none overlapping another, covering all.
TEST(MergeRegions, FewDisjointBoxesCoverEveryOneGiven) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<PixelRect> in;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const int x = static_cast<int>(random() % 1000), y = static_cast<int>(random() % 600);
            in.push_back(
                {x, y, x + 1 + static_cast<int>(random() % 90), y + 1 + static_cast<int>(random() % 90)});
        }
        const std::vector<PixelRect> out = platform::MergeRegions(in, RedrawRegions::kMaxRegions);
        ASSERT_FALSE(out.empty());
        EXPECT_LE(out.size(), RedrawRegions::kMaxRegions) << round;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j)
                EXPECT_FALSE(out[i].x0 < out[j].x1 && out[j].x0 < out[i].x1 && out[i].y0 < out[j].y1 &&
                             out[j].y0 < out[i].y1)
                    << round << ": " << i << " and " << j << " overlap";
        for (const PixelRect& r : in) {
            bool covered = false;
            for (const PixelRect& o : out)
                covered = covered || (o.x0 <= r.x0 && o.y0 <= r.y0 && r.x1 <= o.x1 && r.y1 <= o.y1);
            EXPECT_TRUE(covered) << round;
        }
    }
    // Two far apart stay two; two that touch become one.
    EXPECT_EQ(platform::MergeRegions({{0, 0, 10, 10}, {500, 500, 510, 510}}, 8).size(), 2u);
    EXPECT_EQ(platform::MergeRegions({{0, 0, 10, 10}, {5, 5, 20, 20}}, 8),
              (std::vector<PixelRect>{{0, 0, 20, 20}}));
}

}  // namespace
