// A node of a play scene destroyed in the middle of play: every list of the game controller and of the
// component controllers lets go of what was on it, references read as none, and the next save holds no
// record for it. Run under the sanitizers, a dangling pointer anywhere here is a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/collision_controller.h"
#include "mirovan/kivo/controllers/destruction_controller.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/controllers/ground_controller.h"
#include "mirovan/kivo/controllers/layer_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/play_fixture.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/scene_node.h"
#include "support/run_program.h"

using Mirovan::Kivo::KvoGameController;
using Mirovan::Kivo::KvoObject;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

// Screen pixels of a position in the main node (canvas centre (640, 360), scale 1).
Vec2 Screen(Vec2 design) {
    return {640.f + design.x, 360.f + design.y};
}

// Places in the main node, with y growing upwards: kHigh is straight above kTeddy by 480 units, so
// a toy let go there has a long way to fall.
constexpr Vec2 kTeddy{-100, -240}, kBall{100, -240}, kDrum{250, -240}, kBell{-250, 100};
constexpr Vec2 kBasketInside{-400, -160}, kBin{450, -200}, kHigh{-100, 240};

struct Case {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Play before the node goes: none, "teddy into basket" or "teddy up in the air".
    const char* before;
    const char* destroyed;
    // Saveable objects that must have no record afterwards; the others keep theirs.
    std::vector<std::string> gone;
};

// gtest finds this by its name and argument type and prints the node's path in its messages
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.destroyed;
}

class DestroyedNodeTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        testing_support::RegisterPlayComponents();
        m_scene = std::make_unique<testing_support::TestScene>();
        m_scene->SetScenes(
            {{"room", testing_support::FixtureText("mirovan/kivo/controllers/destroyed_nodes.json")}});
        m_finger = std::make_unique<ScriptedPointer>(m_scene->Backend(), 1.f / 60.f);
        m_finger->Frames(2);
        ASSERT_NE(Controller(), nullptr);
        // Fixes the starting point: if the room file gains or loses an object, the test stops here
        // and the cases and the list of saved ids need another look.
        ASSERT_EQ(Controller()->Objects().size(), 7u);
    }

    KvoGameController* Controller() {
        platform::SceneNode* node = m_scene->Find("/Canvas/Controller");
        return node ? node->GetComponent<KvoGameController>() : nullptr;
    }

    // Both ends are places in the main node and are turned into pixels here, so a caller that has
    // pixels must take the centre off first.
    void Carry(Vec2 from, Vec2 to) { m_finger->Drag(1, Screen(from), Screen(to), 8, 1); }

    // Every object any list still names is one of the controller's live objects: reading an owner that
    // is gone would touch freed memory.
    void ExpectListsHoldOnlyLiveObjects() {
        using namespace Mirovan::Kivo;
        // The controller's own map is the measure for all other lists. A pointer is only looked up
        // by address in this set, so an owner that is gone can be reported without being read.
        std::set<const KvoObject*> live;
        for (const auto& [id, obj] : Controller()->Objects()) live.insert(obj);
        auto expectLive = [&](const KvoObject* owner, const char* list) {
            // No owner at all is accepted, since a reference to something destroyed is meant to
            // read as none. Only a pointer to an object missing from the map fails.
            EXPECT_TRUE(owner == nullptr || live.count(owner)) << list << " names an object that is gone";
        };
        for (KvoObject* obj : Controller()->SaveableObjects()) expectLive(obj, "saveable objects");
        for (const auto& [id, obj] : Controller()->Objects()) {
            EXPECT_EQ(Controller()->GetObjectById(id), obj);
            expectLive(obj->Parent(), "an object's parent");
            for (IComponent* comp : obj->ComponentSystem().Components()) {
                auto* component = dynamic_cast<platform::Component*>(comp);
                // A living object must also have dropped those of its components whose node was
                // destroyed, as when the bell loses its clapper: each one left needs a node with a
                // valid handle.
                EXPECT_TRUE(component && component->Node() && component->Node()->Handle()) << id;
            }
        }
        auto* collision = Controller()->GetComponentController<KvoCollisionController>();
        for (ICollider* c : collision->Colliders()) expectLive(c->Owner(), "colliders");
        // A pending task refers to objects in three ways, as its owner, its targets and the
        // colliders it has checked, and each could outlive the node it came from.
        for (const CollisionTask* task : collision->PendingTasks()) {
            expectLive(task->Owner(), "collision tasks");
            for (ICollider* c : task->m_targets) expectLive(c->Owner(), "collision targets");
            for (ICollider* c : task->m_checkedColliders) expectLive(c->Owner(), "collision candidates");
        }
        auto* ground = Controller()->GetComponentController<KvoGroundController>();
        for (IGroundable* g : ground->Groundables()) expectLive(g->Owner(), "grounds");
        for (IGravityable* g : ground->Gravityables()) expectLive(g->Owner(), "falling objects");
        auto* layers = Controller()->GetComponentController<KvoLayerController>();
        for (ILayerable* l : layers->Layerables()) expectLive(l->Owner(), "layerables");
        auto* destruction = Controller()->GetComponentController<KvoDestructionController>();
        for (IRespawnable* r : destruction->Destroyables()) expectLive(r->Owner(), "respawnables");
        // The owner is reached by casting across to the component interface, which relies on each
        // provider being a component as well.
        for (IDataProvider<>* p : Controller()->DataProviders())
            expectLive(dynamic_cast<IComponent*>(p)->Owner(), "data providers");
    }

    std::unique_ptr<testing_support::TestScene> m_scene;
    std::unique_ptr<ScriptedPointer> m_finger;
};

TEST_P(DestroyedNodeTest, PlayGoesOnAndTheSaveForgetsWhatWasDestroyed) {
    const Case& c = GetParam();
    const std::string before = c.before;
    if (before == "teddy into basket") {
        Carry(kTeddy, kBasketInside);
        m_finger->Frames(30);
        ASSERT_EQ(Controller()->GetObjectById("Teddy")->Parent(), Controller()->GetObjectById("Basket"));
    } else if (before == "teddy up in the air") {
        // Released high: a collision task is pending and the fall has begun.
        Carry(kTeddy, kHigh);
        m_finger->Frames(1);
    }

    platform::SceneNode* doomed = m_scene->Find(c.destroyed);
    ASSERT_NE(doomed, nullptr);
    const platform::NodeHandle handle = doomed->Handle();
    doomed->Destroy();
    m_finger->Frames(1);
    EXPECT_FALSE(handle);
    for (const std::string& id : c.gone) EXPECT_EQ(Controller()->GetObjectById(id), nullptr) << id;
    ExpectListsHoldOnlyLiveObjects();

    // Play on: frames, a tap that every object hears, drops onto the basket, the floor and the bin,
    // a respawn.
    m_finger->Frames(30);
    m_finger->Tap(2, Screen(kDrum));
    m_finger->Tap(2, Screen(kBell));
    m_finger->Frames(5);
    if (Controller()->GetObjectById("Ball")) {
        Carry(kBall, kBasketInside);
        m_finger->Frames(30);
        Carry(kBasketInside, kHigh);
        m_finger->Frames(90);
    }
    if (Controller()->GetObjectById("Teddy")) {
        platform::SceneNode* teddy = Controller()->GetObjectById("Teddy")->Node();
        Carry(ScriptedPointer::CentreOf(*teddy) - Vec2{640, 360}, kBin);
        m_finger->Frames(120);
    }
    ExpectListsHoldOnlyLiveObjects();

    Controller()->Save();
    auto* persister = Mirovan::Core::MrvEngine::Instance()
                          ->GetSystem<Mirovan::Serialization::GamePersisters>()
                          ->GetPersister<Mirovan::Kivo::KvoPersister>();
    ASSERT_NE(persister, nullptr);
    const std::string file = testing_support::ReadWholeFile(Mirovan::Kivo::KvoPersister::GetPath());
    for (const std::string id : {"Basket", "Teddy", "Ball", "Drum", "Bell"}) {
        const bool gone = std::find(c.gone.begin(), c.gone.end(), id) != c.gone.end();
        EXPECT_EQ(persister->GetObjectData(id) == nullptr, gone) << id;
        EXPECT_EQ(file.find("\"" + id + "\"") == std::string::npos, gone) << id << " in " << file;
    }
}

// A held toy's node lies inside the basket's collider area. Destroying Inside therefore takes
// Teddy and leaves Basket, while destroying Basket takes both. The clapper and the floor cost none
// of the five checked objects its record.
INSTANTIATE_TEST_SUITE_P(
    Nodes, DestroyedNodeTest,
    ::testing::Values(
        Case{"RestingToy", "", "/Canvas/Main/Toys/Teddy", {"Teddy"}},
        Case{"ToyInMidFall", "teddy up in the air", "/Canvas/Main/Toys/Teddy", {"Teddy"}},
        Case{"BasketHoldingAToy", "teddy into basket", "/Canvas/Main/Basket", {"Basket", "Teddy"}},
        Case{"ColliderAreaHoldingAToy", "teddy into basket", "/Canvas/Main/Basket/Inside", {"Teddy"}},
        Case{"ComponentNodeOfALivingObject", "", "/Canvas/Main/Toys/Bell/Clapper", {}},
        Case{"GroundUnderAFall", "teddy up in the air", "/Canvas/Main/Floor", {}},
        Case{"LayerGroupWithEveryToy",
             "teddy up in the air",
             "/Canvas/Main/Toys",
             {"Teddy", "Ball", "Drum", "Bell"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
