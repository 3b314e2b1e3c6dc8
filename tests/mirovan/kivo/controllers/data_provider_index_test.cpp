// Restoring an object asks the game controller's indexed providers; each record finds what asking every
// provider in retain order finds, whatever case the ids are written in and whichever keys are missing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/play_fixture.h"
#include "platform/scene/scene_node.h"

using namespace Mirovan::Kivo;

namespace {

// What the controller answered before it had an index: the first answer of every provider, in order.
std::optional<ParentAreaData> Scan(const KvoGameController& controller, const SaveObjectData& data) {
    for (IDataProvider<>* p : controller.DataProviders())
        if (auto* typed = dynamic_cast<IDataProvider<ParentAreaData>*>(p))
            if (auto answer = typed->ProvideData(data)) return answer;
    return std::nullopt;
}

SaveObjectData Record(const std::string& id, const char* parent, const char* area) {
    SaveObjectData data(id);
    if (parent) data.InsertPair(KVData(SaveKeys::Parent, std::string(parent)));
    if (area) data.InsertPair(KVData(SaveKeys::ColliderArea, std::string(area)));
    return data;
}

TEST(DataProviderIndexTest, EachRecordFindsTheAreaTheScanOfEveryProviderFinds) {
    testing_support::RegisterPlayComponents();
    testing_support::TestScene scene;
    scene.SetScenes(
        {{"room", testing_support::FixtureText("mirovan/kivo/controllers/destroyed_nodes.json")}});
    scene.Backend().StepFrames(2, 1.f / 60.f);
    platform::SceneNode* node = scene.Find("/Canvas/Controller");
    auto* controller = node ? node->GetComponent<KvoGameController>() : nullptr;
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(controller->DataProviders().size(), 3u);

    const std::vector<SaveObjectData> records = {
        Record("Teddy", "Basket", "basket"), Record("Teddy", "BASKET", "BaSkEt"),
        Record("Ball", "Bin", "bin"),        Record("Ball", "bin", "basket"),
        Record("Teddy", "Ball", "toy_ball"), Record("Ball", "Teddy", "toy_teddy"),
        Record("Teddy", "Basket", nullptr),  Record("Teddy", nullptr, "basket"),
        Record("Teddy", "", "basket"),       Record("Teddy", "Nobody", "basket"),
        Record("", "Basket", "basket"),      Record("Basket", "Basket", "basket"),
    };
    int answered = 0;
    for (const SaveObjectData& data : records) {
        const auto scanned = Scan(*controller, data);
        const auto indexed = controller->GetProviderData<ParentAreaData>(data);
        ASSERT_EQ(indexed.has_value(), scanned.has_value()) << data.id;
        if (!scanned) continue;
        EXPECT_EQ(indexed->m_area, scanned->m_area) << data.id;
        ++answered;
    }
    // The table holds answers, not only misses.
    EXPECT_GE(answered, 5);

    // A provider that goes is no longer asked, by the index as by the scan.
    platform::SceneNode* basket = scene.Find("/Canvas/Main/Basket");
    ASSERT_NE(basket, nullptr);
    basket->Destroy();
    scene.Backend().StepFrames(1, 1.f / 60.f);
    EXPECT_FALSE(controller->GetProviderData<ParentAreaData>(records[0]).has_value());
    EXPECT_FALSE(Scan(*controller, records[0]).has_value());
    const auto bin = controller->GetProviderData<ParentAreaData>(records[2]);
    ASSERT_TRUE(bin.has_value());
    EXPECT_EQ(bin->m_area, Scan(*controller, records[2])->m_area);
}

}  // namespace
