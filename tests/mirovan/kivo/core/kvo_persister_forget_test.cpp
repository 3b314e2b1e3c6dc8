// Forgetting one scene's play state: the other scenes, the records, language and volume stay, the file
// is written at once, and a write that fails forgets nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/serialization/json_data_serializer.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/log.h"
#include "support/run_program.h"

using namespace Mirovan::Kivo;
using Mirovan::Serialization::JsonDataSerializer;
namespace fs = std::filesystem;

namespace {

// A serializer whose writes all fail, as on a full disk.
class RefusingSerializer : public JsonDataSerializer {
protected:
    // Returns false without touching the path, so a file written earlier keeps its bytes; only
    // writing is overridden, and reading stays the base's.
    bool SaveRecord(const Mirovan::Serialization::RecordCodec&, const std::string& path) override {
        platform::Log::Error("could not save " + path);
        return false;
    }
};

class KvoPersisterForgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_persister.Init(m_serializer);
        // Three entries, the room's twice under two spellings (an older file may hold such); the art
        // room is current.
        for (const char* scene : {"room", "art", "ROOM"}) {
            SceneData entry;
            entry.m_sceneId = scene;
            entry.m_saveables.push_back(SaveObjectData(std::string("toy_of_") + scene));
            // Pushed straight into the list, so both spellings stand side by side whatever
            // entering a scene by its id would do.
            m_persister.m_data.m_sceneData.push_back(entry);
        }
        // "art" sits at index 1, between the two rooms: dropping "room" at 0 shifts it to 0, while
        // dropping "ROOM" at 2 does not move it.
        m_persister.SetSceneData("art");
        m_persister.GetRecord().InsertPair(KVData("stars", 3));
        m_persister.SetLanguage("fr");
        // Each test starts with a file on disk that matches memory; the tests below remove it or
        // compare against it.
        m_persister.Save(m_serializer);
    }
    fs::path File() { return fs::path(m_backend.Data().Root()) / KvoPersister::kFileName; }

    // Declared first, so it is built before the serializer and the persister and destroyed after
    // them; File() takes the data root from it.
    platform::headless::HeadlessBackend m_backend;
    JsonDataSerializer m_serializer;
    KvoPersister m_persister;
};

}  // namespace

TEST_F(KvoPersisterForgetTest, ForgettingASceneDropsEveryEntryOfItAndWritesTheFileAtOnce) {
    ASSERT_EQ(m_persister.m_data.m_sceneData.size(), 3u);
    // "Room" equals neither stored spelling, so going from three entries to one needs a match that
    // ignores case.
    ASSERT_TRUE(m_persister.ForgetScene(m_serializer, "Room"));
    ASSERT_EQ(m_persister.m_data.m_sceneData.size(), 1u);
    EXPECT_EQ(m_persister.m_data.m_sceneData[0].m_sceneId, "art");
    // The current scene's index follows its entry down the list.
    ASSERT_NE(m_persister.CurSceneData(), nullptr);
    EXPECT_EQ(m_persister.CurSceneData()->m_sceneId, "art");
    EXPECT_NE(m_persister.GetObjectData("toy_of_art"), nullptr);

    // A second persister has only the file to read from, so what it holds was written by
    // ForgetScene itself, with no Save call in between.
    KvoPersister next;
    next.Init(m_serializer);
    EXPECT_EQ(next.m_data, m_persister.m_data) << "the file holds what memory holds";
    EXPECT_EQ(next.Language(), "fr");
    EXPECT_EQ(next.GetRecord().Count(), 1) << "game-wide records are no scene's";
    next.SetSceneData("room");
    EXPECT_EQ(next.GetObjectData("toy_of_room"), nullptr) << "the room starts as authored";
}

TEST_F(KvoPersisterForgetTest, ForgettingTheCurrentSceneLeavesNoSceneCurrent) {
    ASSERT_TRUE(m_persister.ForgetScene(m_serializer, "art"));
    EXPECT_EQ(m_persister.CurSceneData(), nullptr);
    // Both room entries stay, and "ROOM" now has the index 1 that "art" had: a stale index would
    // make it current without any error.
    EXPECT_EQ(m_persister.m_data.m_sceneData.size(), 2u);
}

TEST_F(KvoPersisterForgetTest, ASceneNeverEnteredChangesNothingAndWritesNothing) {
    // With the file gone beforehand, any write would show by bringing it back.
    fs::remove(File());
    EXPECT_TRUE(m_persister.ForgetScene(m_serializer, "dressup"));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(m_persister.m_data.m_sceneData.size(), 3u);
    // Nothing to forget counts as success; false is for a write that failed.
    EXPECT_TRUE(m_persister.ForgetScene(m_serializer, "")) << "an empty id matches no scene";
}

TEST_F(KvoPersisterForgetTest, AFailedWriteForgetsNothingInMemoryOrOnDisk) {
    const std::string before = testing_support::ReadWholeFile(File());
    const KvoPersisterData data = m_persister.m_data;
    RefusingSerializer refusing;
    platform::LogCapture log;
    EXPECT_FALSE(m_persister.ForgetScene(refusing, "room"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error,
                        "play state: could not forget the scene \"room\"; its play is kept as it was"));
    EXPECT_EQ(m_persister.m_data, data);
    EXPECT_EQ(testing_support::ReadWholeFile(File()), before);
    ASSERT_NE(m_persister.CurSceneData(), nullptr);
    // Still found through its index, 1 again with "room" back before it; an index left at 0 would
    // give "room" here.
    EXPECT_EQ(m_persister.CurSceneData()->m_sceneId, "art");
}
