// The room's depth order is kept from report to report instead of sorted again each time: a scripted
// session of drops, falls and bounces, glides into the basket and onto the shelf, a throw into the bin and
// pulls out of the strip (one put back) is played twice from the same start, once keeping the order and
// once sorting everything at every report; after every frame both have the same order of the layer
// group's nodes and of the layer controller's list.
#include <filesystem>
#include <string>
#include <vector>

#include "app/shipped_game.h"
#include "mirovan/kivo/controllers/layer_controller.h"

using Mirovan::Kivo::KvoLayerController;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

class LayerOrderKeptTest : public testing_support::HouseVisitTest {
protected:
    struct Session {
        // Per frame: the group's children, then the list's objects, back to front.
        std::vector<std::string> orders;
        int reports = 0;
    };

    Session Play(bool sortInFull) {
        // The same start for both: a fresh data folder, a first visit.
        m_finger.reset();
        m_backend.reset();
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        Launch();
        EnterRoom();
        auto* layers = Controller()->GetComponentController<KvoLayerController>();
        EXPECT_NE(layers, nullptr);
        if (!layers) return {};
        layers->SetSortInFull(sortInFull);
        Session session;
        bool pending = false;
        platform::SceneNode* group = Find("/Canvas/Room/Toys");
        // Read at the start of every frame: the order the previous frame left.
        const int hook = World().AddPreUpdateHook([&](float) {
            std::string order;
            for (const auto& child : group->Children()) order += child->Name() + " ";
            order += "|";
            for (auto* layerable : layers->Layerables())
                order += " " + (layerable->Owner() ? layerable->Owner()->ObjectId() : std::string("?"));
            session.orders.push_back(std::move(order));
            if (pending && !layers->ProcessedComponent()) ++session.reports;
            pending = layers->ProcessedComponent() != nullptr;
        });
        PlayTheSession();
        World().RemovePreUpdateHook(hook);
        return session;
    }

    Vec2 At(const std::string& id) { return ScriptedPointer::CentreOf(*NodeOf(id)); }
    Vec2 AtNode(const std::string& path) { return ScriptedPointer::CentreOf(*Find(path)); }
    void Carry(Vec2 from, Vec2 to, int settle) {
        m_finger->Drag(1, from, to, 8, 1);
        Frames(settle);
    }
    // Up out of the strip first, as a child pulls a toy, then on to `to`.
    void PullFromStrip(const std::string& icon, Vec2 to, int settle) {
        const Vec2 from = At(icon);
        m_finger->Press(1, from);
        m_finger->Move(1, from + Vec2{0.f, 60.f}, 3, 1);
        m_finger->Move(1, to, 8, 1);
        m_finger->Release(1);
        Frames(settle);
    }

    void PlayTheSession() {
        // Let go in the air: it falls and bounces on the floor.
        Carry(At("Ball"), At("Ball") + Vec2{-120.f, 220.f}, 150);
        // Glides into the basket, onto the shelf's row.
        Carry(At("Car"), AtNode("/Canvas/Room/Basket"), 90);
        Carry(At("Top"), AtNode("/Canvas/Room/Shelf/Row"), 90);
        // Dropped high over another toy, landing in front of or behind it.
        Carry(At("Teddy"), At("Drum") + Vec2{10.f, 160.f}, 150);
        Carry(At("BlockGreen"), At("BlockRed") + Vec2{0.f, 30.f}, 120);
        // Out of the strip into the room, and one brought back into its place.
        PullFromStrip("TeddyIcon", At("Drum") + Vec2{-60.f, 140.f}, 150);
        PullFromStrip("DuckIcon", At("DuckIcon") + Vec2{0.f, 10.f}, 90);
        // Thrown away: it comes back where it started.
        Carry(At("BlockRed"), AtNode("/Canvas/Room/Bin"), 180);
        // Food out of the fridge, then carried off and let fall.
        TapOn("/Canvas/Room/Fridge");
        Frames(60);
        Carry(At("Apple"), At("Ball") + Vec2{40.f, 180.f}, 150);
        // Picked up and put down at the same height: a drop that moves nothing.
        Carry(At("Drum"), At("Drum"), 60);
    }
};

}  // namespace

TEST_F(LayerOrderKeptTest, ASessionOfDropsFallsGlidesAndStripPullsKeepsTheOrderAWholeSortGives) {
    const Session kept = Play(false);
    const Session full = Play(true);
    // The session sorted again and again (falls, glides, a throw, the strip).
    EXPECT_GE(full.reports, 6);
    EXPECT_EQ(kept.reports, full.reports);
    ASSERT_EQ(kept.orders.size(), full.orders.size());
    for (size_t i = 0; i < kept.orders.size(); ++i)
        ASSERT_EQ(kept.orders[i], full.orders[i]) << "after frame " << i << " of the room";
}
