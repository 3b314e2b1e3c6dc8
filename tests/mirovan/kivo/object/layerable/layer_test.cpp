#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirovan/helpers/node_rect_extensions.h"
#include "mirovan/kivo/controllers/layer_controller.h"
#include "mirovan/kivo/motion_fixture.h"
#include "mirovan/kivo/object/groundable/kvo_gravityable.h"
#include "mirovan/kivo/object/layerable/kvo_layerable.h"

using namespace Mirovan::Kivo;
using Mirovan::NodeRectExtensions;
using motion_testing::MotionScene;

namespace {

std::vector<std::string> ChildNames(platform::SceneNode* node) {
    std::vector<std::string> names;
    for (const auto& child : node->Children()) names.push_back(child->Name());
    return names;
}

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override { motion_testing::RegisterMotionTestComponents(); }
};

}  // namespace

TEST_F(LayerTest, StartMovesFreeStandingObjectsIntoTheGroupKeepingLocalValuesLowestInFront) {
    MotionScene s("layerable/stage.json", {{"layerGroup", "/Canvas/Main/Layers"}});
    platform::SceneNode* layers = s.Find("/Canvas/Main/Layers");
    // Back to front by pivot: 100, 20, -50.
    EXPECT_EQ(ChildNames(layers), (std::vector<std::string>{"High", "Mid", "Low"}));
    platform::SceneNode* high = s.Find("/Canvas/Main/Layers/High");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(NodeRectExtensions::Pos(high), (platform::Vec2{10.f, 110.f}));
    EXPECT_FLOAT_EQ(s.Comp<KvoLayerable>("/Canvas/Main/Layers/High")->Pivot(), 100.f);
    // The stuck jar stays on its shelf, in its place, although its pivot is the lowest.
    platform::SceneNode* jar = s.Find("/Canvas/Main/Shelf/Jar");
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->SiblingIndex(), 1);
    EXPECT_EQ(ChildNames(s.Find("/Canvas/Main/Room")), std::vector<std::string>{});
}

TEST_F(LayerTest, ReportWaitsWhileTheObjectIsBusyAndALaterReportReplacesIt) {
    MotionScene s("layerable/stage.json", {{"layerGroup", "/Canvas/Main/Layers"}});
    auto* layer = s.ComponentController<KvoLayerController>();
    ASSERT_NE(layer, nullptr);
    platform::SceneNode* layers = s.Find("/Canvas/Main/Layers");
    KvoObject* low = s.Object("/Canvas/Main/Layers/Low");
    KvoObject* mid = s.Object("/Canvas/Main/Layers/Mid");

    // Mid is carried out of the group (as a drag lifts it under the object root) and reported first;
    // then Low, still gliding up behind everything, is reported and replaces that report.
    mid->Node()->SetParent(s.Find("/Canvas/Main"), false);
    layer->OnProcessedComponent(mid->ComponentSystem().GetComponent<IComponent>());
    NodeRectExtensions::SetY(low->Node(), 200.f);
    low->IsInAction = true;
    layer->OnProcessedComponent(low->ComponentSystem().GetComponent<IComponent>());
    s.Step(3);
    EXPECT_EQ(ChildNames(layers), (std::vector<std::string>{"High", "Low"}));
    EXPECT_NE(layer->ProcessedComponent(), nullptr);

    low->IsInAction = false;
    s.Step();
    EXPECT_EQ(layer->ProcessedComponent(), nullptr);
    // Low (pivot 190) now stands behind High; Mid was not moved back into the group but is still
    // brought in front within its own parent.
    EXPECT_EQ(ChildNames(layers), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(mid->Node()->Parent(), s.Find("/Canvas/Main"));
    EXPECT_EQ(s.Find("/Canvas/Main")->Children().back().get(), mid->Node());
    EXPECT_EQ(s.Find("/Canvas/Main/Shelf/Jar")->SiblingIndex(), 1);
}

TEST_F(LayerTest, LandingResortsTheFallenObjectOnceItRests) {
    MotionScene s("layerable/ball_over_tree.json");
    platform::SceneNode* main = s.Find("/Canvas/Main");
    platform::SceneNode* ball = s.Find("/Canvas/Main/Ball");
    platform::SceneNode* tree = s.Find("/Canvas/Main/Tree");
    ASSERT_LT(ball->SiblingIndex(), tree->SiblingIndex());
    s.Drop(s.Object("/Canvas/Main/Ball"));
    // Below the tree in mid-fall but not yet resorted.
    s.Step(22);
    ASSERT_LT(NodeRectExtensions::Y(ball) - 50.f, -110.f);
    ASSERT_LT(ball->SiblingIndex(), tree->SiblingIndex());
    auto* g = s.Comp<KvoGravityable>("/Canvas/Main/Ball");
    for (int i = 0; i < 200 && g->ShouldFall(); ++i) s.Step();
    ASSERT_FALSE(g->ShouldFall());
    EXPECT_EQ(main->Children().back().get(), ball);
}

TEST_F(LayerTest, WithoutALayerGroupObjectsAreSortedWhereTheyStand) {
    platform::LogCapture log;
    MotionScene s("layerable/stage.json", {{"layerGroup", ""}});
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "layer controller: no layer group node; objects are sorted where they stand"));
    EXPECT_EQ(ChildNames(s.Find("/Canvas/Main/Room")), std::vector<std::string>{"High"});
    // Low in front of Mid within their shared parent.
    EXPECT_GT(s.Find("/Canvas/Main/Low")->SiblingIndex(), s.Find("/Canvas/Main/Mid")->SiblingIndex());
}

TEST_F(LayerTest, LayerableWithoutAFootprintIsLoggedAndSortedByItsPosition) {
    platform::LogCapture log;
    MotionScene s("layerable/rock_without_area.json");
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "layerable of Rock: no layer area node; the object is sorted by its position alone"));
    EXPECT_FLOAT_EQ(s.Comp<KvoLayerable>("/Canvas/Main/Rock")->Pivot(), 40.f);
}
