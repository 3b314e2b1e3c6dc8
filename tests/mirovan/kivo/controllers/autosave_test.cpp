// Play state reaches the disk soon after every change without anyone asking, in one write per burst, and
// what is written is always a world the child could see: a toy in a finger, gliding, or swallowed by the
// bin is saved where it comes to rest.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "app/save_on_exit.h"
#include "mirovan/core/engine.h"
#include "mirovan/kivo/controllers/game_controller.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/save_keys.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/kivo/play_fixture.h"
#include "mirovan/serialization/game_persisters.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/scene/scene_node.h"
#include "platform/services/log.h"
#include "support/hashed_autosave.h"

using Mirovan::Kivo::KvoGameController;
using Mirovan::Kivo::KvoObject;
using Mirovan::Kivo::KvoPersister;
using Mirovan::Kivo::SaveObjectData;
using platform::Vec2;
using platform::headless::ScriptedPointer;

namespace {

// Design positions count from the canvas centre at (640, 360), so kTeddy at (-100, -240) is
// touched at pixel (540, 120).
Vec2 Screen(Vec2 design) {
    return {640.f + design.x, 360.f + design.y};
}

constexpr Vec2 kTeddy{-100, -240}, kBasketInside{-400, -160}, kBin{450, -200}, kDrum{250, -240};
// The autosaver's longest wait in frames of 1/60 s. The cast drops any fraction, and the two extra
// frames cover that and the frame on which the change itself falls.
constexpr int kLongestFrames = static_cast<int>(Mirovan::Kivo::KvoAutosaver::kLongest * 60.f) + 2;

// Plays a real room with a scripted finger and reads the saved file back. The rename hook counts
// writes of the play state file and can make them fail, so tests can judge both what was written
// and how often.
class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::RegisterPlayComponents();
        m_scene = std::make_unique<testing_support::TestScene>();
        // A write is counted when its file is about to be renamed into place, so refused writes
        // count too. Only the play state file is counted, but m_failWrites refuses every rename.
        m_scene->Backend().Data().SetBeforeRenameHook([this](const std::string&, const std::string& target) {
            if (target.ends_with(KvoPersister::kFileName)) ++m_writes;
            return !m_failWrites.load();
        });
        m_scene->SetScenes(
            {{"room", testing_support::FixtureText("mirovan/kivo/controllers/destroyed_nodes.json")}});
        m_finger = std::make_unique<ScriptedPointer>(m_scene->Backend(), 1.f / 60.f);
        m_finger->Frames(2);
        ASSERT_NE(Controller(), nullptr);
        // Entering the room may itself write. Flushing before the reset keeps a late write of that
        // kind out of a test's count.
        Serializer().Flush();
        m_writes = 0;
    }

    KvoGameController* Controller() {
        platform::SceneNode* node = m_scene->Find("/Canvas/Controller");
        return node ? node->GetComponent<KvoGameController>() : nullptr;
    }
    Mirovan::Serialization::IDataSerializer& Serializer() {
        return Mirovan::Core::MrvEngine::Instance()
            ->GetSystem<Mirovan::Serialization::GamePersisters>()
            ->Serializer();
    }
    // The record of the object as the file on disk holds it.
    SaveObjectData OnDisk(const std::string& id) {
        // Saves may still be under way in the background; without the flush the load could read
        // the file from before them.
        Serializer().Flush();
        auto data = Serializer().Load<Mirovan::Kivo::KvoPersisterData>(KvoPersister::GetPath());
        EXPECT_TRUE(data.has_value());
        // A failed load walks an empty list and ends in the failure below instead of reading an
        // empty optional.
        for (const auto& scene : data ? data->m_sceneData : std::vector<Mirovan::Kivo::SceneData>{})
            for (const SaveObjectData& record : scene.m_saveables)
                if (record.id == id) return record;
        ADD_FAILURE() << "no record of " << id << " on disk";
        return SaveObjectData(id);
    }
    static Vec2 SavedPos(const SaveObjectData& record) {
        int x = 0, y = 0;
        // Positions are stored as whole numbers, so a toy resting between two pixels can differ
        // from its record by a fraction.
        EXPECT_TRUE(record.TryGetInt(Mirovan::Kivo::SaveKeys::PosX, x) &&
                    record.TryGetInt(Mirovan::Kivo::SaveKeys::PosY, y));
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    static std::string SavedParent(const SaveObjectData& record) {
        std::string parent;
        record.TryGetString(Mirovan::Kivo::SaveKeys::Parent, parent);
        return parent;
    }
    KvoObject* Object(const std::string& id) { return Controller()->GetObjectById(id); }

    std::unique_ptr<testing_support::TestScene> m_scene;
    // Declared after the scene so that it is destroyed first: it was built on the scene's backend.
    std::unique_ptr<ScriptedPointer> m_finger;
    std::atomic<int> m_writes{0};
    std::atomic<bool> m_failWrites{false};
};

TEST_F(AutosaveTest, ADropIsOnDiskSoonAfterWithoutAnyoneSaving) {
    m_finger->Drag(1, Screen(kTeddy), Screen(kTeddy + Vec2{200, 0}), 6, 1);
    m_finger->Frames(kLongestFrames + 30);
    // Asked before OnDisk flushes: the autosaver must already have handed its write over by
    // itself.
    EXPECT_FALSE(Controller()->AutoSavePending());
    const Vec2 now = Object("Teddy")->RootTransform()->AnchoredPosition();
    const Vec2 saved = SavedPos(OnDisk("Teddy"));
    EXPECT_NEAR(saved.x, now.x, 1.f);
    EXPECT_NEAR(saved.y, now.y, 1.f);
}

TEST_F(AutosaveTest, ABurstOfTapsIsOneWriteAndQuietPlayWritesNothing) {
    // Two seconds of untouched play come first, so a write made without any change would show
    // before the taps begin.
    m_finger->Frames(120);
    EXPECT_EQ(m_writes.load(), 0);
    // Five taps four frames apart: closer than the quiet time, so they are written together.
    for (int i = 0; i < 5; ++i) m_finger->Tap(2, Screen(kDrum), 1), m_finger->Frames(2);
    m_finger->Frames(kLongestFrames + 10);
    // The count rises only at the rename, so the background write has to finish before it is read.
    Serializer().Flush();
    EXPECT_EQ(m_writes.load(), 1);
}

TEST_F(AutosaveTest, ToyInAFingerIsSavedWhereItWasPickedUp) {
    m_finger->Press(1, Screen(kTeddy));
    // The finger moves but is not lifted, so the toy is far from its start when the save is made.
    // The record must still hold the pick-up point (-100, -240).
    m_finger->Move(1, Screen(kTeddy + Vec2{300, 200}), 6, 1);
    ASSERT_TRUE(Object("Teddy")->IsInAction);
    ASSERT_TRUE(Controller()->Save());
    const SaveObjectData record = OnDisk("Teddy");
    EXPECT_EQ(SavedPos(record).x, kTeddy.x);
    EXPECT_EQ(SavedPos(record).y, kTeddy.y);
    EXPECT_EQ(SavedParent(record), "");
    m_finger->Release(1);
}

TEST_F(AutosaveTest, ToyGlidingIntoTheBasketIsSavedWhereTheGlideEnds) {
    m_finger->Drag(1, Screen(kTeddy), Screen(kBasketInside), 6, 1);
    m_finger->Frames(3);
    ASSERT_TRUE(Object("Teddy")->IsInAction) << "the stick glide should still run";
    ASSERT_TRUE(Controller()->Save());
    const SaveObjectData midGlide = OnDisk("Teddy");
    m_finger->Frames(60);
    ASSERT_FALSE(Object("Teddy")->IsInAction);
    ASSERT_TRUE(Controller()->Save());
    const SaveObjectData landed = OnDisk("Teddy");
    // The record made in mid-glide already names the basket as parent. Its position is compared
    // with the one saved after landing, so the test needs no fixed landing point.
    EXPECT_EQ(SavedParent(midGlide), "Basket");
    EXPECT_EQ(SavedPos(midGlide).x, SavedPos(landed).x);
    EXPECT_EQ(SavedPos(midGlide).y, SavedPos(landed).y);
}

TEST_F(AutosaveTest, ToySwallowedByTheBinIsSavedWhereItComesBack) {
    m_finger->Drag(1, Screen(kTeddy), Screen(kBin), 6, 1);
    m_finger->Frames(3);
    ASSERT_TRUE(Object("Teddy")->IsInAction && !Object("Teddy")->IsDestroyed) << "on its way into the bin";
    // Used once during the flight and once after it: both records must hold the start position and
    // no parent, not the bin. An ASSERT in here leaves only the lambda, not the test.
    auto expectBackAtTheStart = [&](const char* when) {
        ASSERT_TRUE(Controller()->Save());
        const SaveObjectData record = OnDisk("Teddy");
        EXPECT_EQ(SavedPos(record).x, kTeddy.x) << when;
        EXPECT_EQ(SavedPos(record).y, kTeddy.y) << when;
        EXPECT_EQ(SavedParent(record), "") << when;
    };
    expectBackAtTheStart("flying in");
    // Waits at most 120 frames, so a flight that never ends fails at the next check instead of
    // hanging the test.
    for (int i = 0; i < 120 && !Object("Teddy")->IsDestroyed; ++i) m_finger->Frames(1);
    ASSERT_TRUE(Object("Teddy")->IsDestroyed);
    expectBackAtTheStart("in the bin");
}

TEST_F(AutosaveTest, AToyHeldWhenTheBasketItCameFromGoesIsLookedAtAgainAndTheBasketLeavesTheFile) {
    auto* persister = Mirovan::Core::MrvEngine::Instance()
                          ->GetSystem<Mirovan::Serialization::GamePersisters>()
                          ->GetPersister<KvoPersister>();
    // Created before the first save so that it follows the whole play; its findings are read only
    // after the last write is due.
    testing_support::HashedAutosave oracle(*Controller(), *persister, "room");
    ASSERT_TRUE(Controller()->Save());
    m_finger->Drag(1, Screen(kTeddy), Screen(kBasketInside), 6, 1);
    m_finger->Frames(60);
    ASSERT_EQ(Object("Teddy")->Parent(), Object("Basket"));
    // Lifted out and held still past a check: it is saved in the basket, where it was picked up.
    const Vec2 held = ScriptedPointer::CentreOf(*Object("Teddy")->Node());
    m_finger->Press(1, held);
    m_finger->Move(1, held + Vec2{0.f, 200.f}, 6, 1);
    m_finger->Frames(40);
    // The toy is in the finger, and the place it would be saved at goes with the basket. The later
    // record must therefore name no parent.
    m_scene->Find("/Canvas/Main/Basket")->Destroy();
    m_finger->Frames(40);
    m_finger->Release(1);
    m_finger->Frames(kLongestFrames + 30);
    EXPECT_EQ(oracle.MissedSaves(), 0);
    EXPECT_EQ(oracle.UnmarkedChanges(), 0);
    for (const std::string& line : oracle.FaultLines()) ADD_FAILURE() << line;
    EXPECT_EQ(SavedParent(OnDisk("Teddy")), "");
    Serializer().Flush();
    auto data = Serializer().Load<Mirovan::Kivo::KvoPersisterData>(KvoPersister::GetPath());
    ASSERT_TRUE(data.has_value());
    // OnDisk reports a missing record as a failure, so the absence of the basket is checked on the
    // loaded list itself.
    for (const SaveObjectData& record : data->m_sceneData.at(0).m_saveables) EXPECT_NE(record.id, "Basket");
}

TEST_F(AutosaveTest, AFailedSaveIsNeverFollowedByALineOfSuccess) {
    m_failWrites = true;
    platform::LogCapture log;
    // The result counts the scenes saved, so a refused write gives 0. One capture spans both
    // calls, which is why the missing success line must be checked before the second call logs it.
    EXPECT_EQ(Luntor::Kivo::SaveOpenPlayScenes(m_scene->World()), 0);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "could not save"));
    EXPECT_FALSE(log.HasContaining(platform::LogLevel::Info, "saved the open play scene"));
    m_failWrites = false;
    EXPECT_EQ(Luntor::Kivo::SaveOpenPlayScenes(m_scene->World()), 1);
    EXPECT_TRUE(log.Has(platform::LogLevel::Info, "saved the open play scene on exit"));
}

}  // namespace
