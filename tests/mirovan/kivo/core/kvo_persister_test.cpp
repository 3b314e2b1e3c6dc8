/*
 * Checks how the play state goes from memory to kvodata.txt and back. The fixture gives each test
 * a data folder and a serializer, and a fresh persister stands for a new launch, so what passes
 * from one launch to the next goes through the folder. The tests select scenes, add records, save,
 * then compare the exact file text or the state of the next launch. Damaged, partial and
 * unwritable files are covered too. The last tests load a whole scene to check start order, and
 * compare the record index with single look-ups.
 */
#include "mirovan/kivo/core/kvo_persister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mirovan/core/engine.h"
#include "mirovan/generics/string_ext.h"
#include "mirovan/kivo/core/register.h"
#include "mirovan/serialization/game_persisters.h"
#include "mirovan/serialization/json_data_serializer.h"
#include "mirovan/serialization/register.h"
#include "support/run_program.h"
#include "support/test_scene.h"

using namespace Mirovan::Kivo;
using Mirovan::Serialization::GamePersisters;
using Mirovan::Serialization::JsonDataSerializer;
using platform::LogCapture;
using platform::LogLevel;
namespace fs = std::filesystem;

namespace {

// Compared byte for byte with the saved file, so member order, the compact layout and numbers such
// as 1 without a decimal point all matter. The two raw strings join into one line of JSON.
constexpr const char* kDefaults =
    R"({"m_language":"en","m_soundVolume":1,"m_sceneData":[],"m_records":{"id":"rec","kv":[]},)"
    R"("m_processedRecords":{"id":"processed_rec","kv":[]}})";

// Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at the end
// of the statement, so the text is on disk before the caller goes on.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class KvoPersisterTest : public ::testing::Test {
protected:
    // Files kept aside carry the time in their names: fixed here so that the names can be checked.
    static int64_t FixedUtc() { return 1798761600; }  // 2027-01-01T00:00:00Z
    // The name clock is static and shared by all serializers, so it is put back here; otherwise
    // the fixed time would stay set for tests that run later in the same process.
    ~KvoPersisterTest() override { Mirovan::Serialization::JsonDataSerializer::SetNameClock(nullptr); }
    KvoPersisterTest() { Mirovan::Serialization::JsonDataSerializer::SetNameClock(&FixedUtc); }
    platform::headless::HeadlessBackend backend;
    JsonDataSerializer serializer;
    fs::path File() { return fs::path(backend.Data().Root()) / "kvodata.txt"; }
    // A fresh persister as at a new launch.
    std::unique_ptr<KvoPersister> Launch() {
        // Only the persister is new. The serializer and its folder stay those of the fixture, so a
        // second call within one test reads what the first left behind.
        auto p = std::make_unique<KvoPersister>();
        p->Init(serializer);
        return p;
    }
};

}  // namespace

TEST_F(KvoPersisterTest, FirstLaunchWritesTheDefaultsAtOnce) {
    // Ties the persister's own path to File(), which the other tests use to read and damage the
    // file.
    EXPECT_EQ(KvoPersister::GetPath(), File().string());
    LogCapture log;
    auto p = Launch();
    EXPECT_TRUE(log.Has(LogLevel::Info, "kvo data doesnt exist, create new"));
    EXPECT_EQ(testing_support::ReadWholeFile(File()), kDefaults);
    EXPECT_EQ(p->Language(), "en");
    EXPECT_EQ(p->SoundVolume(), 1.f);
    EXPECT_EQ(p->GetRecord(), SaveObjectData("rec"));
    EXPECT_EQ(p->GetProcessedRecord(), SaveObjectData("processed_rec"));
    EXPECT_EQ(p->GetTemp(), SaveObjectData("temporary"));
    // No scene is selected after a launch, so there is no current entry and object look-ups give
    // null.
    EXPECT_EQ(p->CurSceneData(), nullptr);
    EXPECT_EQ(p->GetObjectData("Ball"), nullptr);

    // The next launch reads the file and says nothing.
    log.Clear();
    // The returned persister is dropped at once; only what Init logs is of interest.
    Launch();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KvoPersisterTest, SceneSelectionMatchesIdsIgnoringCase) {
    auto p = Launch();
    p->SetSceneData("Kitchen");
    SceneData* kitchen = p->CurSceneData();
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->m_sceneId, "Kitchen");
    p->SetObjectData(SaveObjectData("Ball"));

    // The same scene again, in other letters: the same entry.
    p->SetSceneData("KITCHEN");
    // Still one entry, so "KITCHEN" selected the existing one, and the record put in under
    // "Kitchen" is found again.
    EXPECT_EQ(p->m_data.m_sceneData.size(), 1u);
    ASSERT_NE(p->GetObjectData("ball"), nullptr);
    // The look-up ignores case, but the record keeps the spelling it was stored with.
    EXPECT_EQ(p->GetObjectData("ball")->id, "Ball");

    // A new scene appends an entry; the old one is still there.
    p->SetSceneData("Garden");
    ASSERT_EQ(p->m_data.m_sceneData.size(), 2u);
    EXPECT_EQ(p->CurSceneData()->m_sceneId, "Garden");
    // Object look-ups see the current scene only: "Ball" belongs to Kitchen, which is still
    // stored.
    EXPECT_EQ(p->GetObjectData("Ball"), nullptr);

    // When several entries match, the last one wins.
    p->m_data.m_sceneData.push_back(SceneData{"garden", {SaveObjectData("Late")}});
    // The entries are now Kitchen, Garden, garden at 0, 1, 2, so the choice must fall on index 2.
    // Selecting again after the push also matters because growing the vector may move its entries,
    // which would leave earlier pointers dangling.
    p->SetSceneData("Garden");
    EXPECT_EQ(p->CurSceneData(), &p->m_data.m_sceneData[2]);
    EXPECT_NE(p->GetObjectData("late"), nullptr);
}

TEST_F(KvoPersisterTest, SavingAScenePutsItsRecordsInTheFileAndTheNextLaunchFindsThem) {
    auto p = Launch();
    p->SetLanguage("ar");
    // 0.25 is exact in binary, so the expected file text needs no rounding digits.
    p->SetSoundVolume(0.25f);
    p->SetSceneData("Kitchen");
    SaveObjectData ball("Ball");
    ball.InsertPair(KVData(SaveKeys::PosX, -120));
    ball.InsertPair(KVData(SaveKeys::PosY, 45));
    // The key is built from the flag's name and the component's id; in the file it reads
    // "active2".
    ball.InsertPair(KVData(SaveKeys::ForComponent(SaveKeys::IsActive, "2"), "1"));
    p->ClearSaveables();
    p->SetObjectData(ball);
    p->SetObjectData(SaveObjectData("Cup"));
    p->GetRecord().InsertPair(KVData("stars", 3));
    p->GetTemp().InsertPair(KVData("taps", 9));
    // Kitchen is no longer current when the save runs, so the file shows that all entries are
    // written, including the empty Garden one.
    p->SetSceneData("Garden");
    p->Save(serializer);

    // Numbers inside records are stored as text (-120 becomes "-120"), pairs and records keep the
    // order they were added in, and the "taps" pair of the temporary record is absent.
    EXPECT_EQ(
        testing_support::ReadWholeFile(File()),
        R"({"m_language":"ar","m_soundVolume":0.25,"m_sceneData":[{"m_sceneId":"Kitchen","m_saveables":[)"
        R"({"id":"Ball","kv":[{"k":"x","v":"-120"},{"k":"y","v":"45"},{"k":"active2","v":"1"}]},)"
        R"({"id":"Cup","kv":[]}]},{"m_sceneId":"Garden","m_saveables":[]}],)"
        R"("m_records":{"id":"rec","kv":[{"k":"stars","v":"3"}]},"m_processedRecords":{"id":"processed_rec","kv":[]}})");

    auto next = Launch();
    EXPECT_EQ(next->m_data, p->m_data);
    // The temporary record lasts only until the app ends.
    EXPECT_EQ(next->GetTemp().Count(), 0);
    // The selected scene is not carried over in the file, so a new launch has to select it before
    // its records can be found.
    next->SetSceneData("kitchen");
    int x = 0;
    ASSERT_NE(next->GetObjectData("Ball"), nullptr);
    EXPECT_TRUE(next->GetObjectData("Ball")->TryGetInt("x", x));
    EXPECT_EQ(x, -120);
}

TEST_F(KvoPersisterTest, FlushForgetsScenesAndRecordsButKeepsLanguageAndVolume) {
    auto p = Launch();
    p->SetLanguage("es");
    p->SetSoundVolume(0.f);
    p->SetSceneData("Kitchen");
    p->SetObjectData(SaveObjectData("Ball"));
    // This reference is held across the flush on purpose: FlushSaveObjects must empty the record
    // in place, as callers may keep such references.
    SaveObjectData& records = p->GetRecord();
    records.InsertPair(KVData("stars", 3));
    p->GetProcessedRecord().InsertPair(KVData("stars", 3));
    p->Save(serializer);

    p->FlushSaveObjects();
    // Nothing is written until the next save.
    EXPECT_NE(testing_support::ReadWholeFile(File()).find("Kitchen"), std::string::npos);
    EXPECT_EQ(p->CurSceneData(), nullptr);
    EXPECT_EQ(p->GetObjectData("Ball"), nullptr);
    p->ClearSaveables();  // no scene current: nothing to do
    // Without a current scene the record is dropped: the save below still writes an empty
    // m_sceneData.
    p->SetObjectData(SaveObjectData("Ball"));
    EXPECT_EQ(&records, &p->GetRecord());
    EXPECT_EQ(records.Count(), 0);

    p->Save(serializer);
    // Apart from language and volume this is the text of a first launch, with both records back to
    // their ids and no pairs.
    EXPECT_EQ(testing_support::ReadWholeFile(File()),
              R"({"m_language":"es","m_soundVolume":0,"m_sceneData":[],"m_records":{"id":"rec","kv":[]},)"
              R"("m_processedRecords":{"id":"processed_rec","kv":[]}})");
}

TEST_F(KvoPersisterTest, DamagedFileIsKeptAsideAndTheBackupKeepsTheChildsWorld) {
    auto p = Launch();
    p->SetSceneData("Kitchen");
    p->SetObjectData(SaveObjectData("Ball"));
    p->Save(serializer);
    // The last good save. The backup has to match this one, not the defaults written at the first
    // launch, or the comparison of m_data below would fail.
    const std::string good = testing_support::ReadWholeFile(File());
    // A file cut short, as a copy tool or a failing card might leave it.
    WriteFile(File(), good.substr(0, good.size() / 2));

    LogCapture log;
    auto next = Launch();
    EXPECT_FALSE(log.Has(LogLevel::Info, "kvo data doesnt exist, create new"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, File().string() + " is damaged"));
    EXPECT_EQ(next->m_data, p->m_data);
    // The suffix is the fixed clock's time in UTC: 1798761600 gives 20270101T000000Z.
    const fs::path aside = File().string() + ".corrupt-20270101T000000Z";
    EXPECT_EQ(testing_support::ReadWholeFile(aside), good.substr(0, good.size() / 2));
    // Recovery also puts the good text back under the normal name, so the launch after this one
    // finds a sound file.
    EXPECT_EQ(testing_support::ReadWholeFile(File()), good);
}

TEST_F(KvoPersisterTest, DamagedFileWithoutBackupIsKeptAndDefaultsAreUsed) {
    // Valid JSON, but the volume is text where a number belongs, which counts as damage. Written
    // before any launch, so no backup exists yet.
    WriteFile(File(), R"({"m_language":"de","m_soundVolume":"loud"})");
    LogCapture log;
    auto p = Launch();
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "is damaged"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "kvo data doesnt exist, create new"));
    // The readable "de" is not picked out of the damaged file: the defaults replace it as a whole.
    EXPECT_EQ(p->Language(), "en");
    EXPECT_EQ(testing_support::ReadWholeFile(File()), kDefaults);
    EXPECT_EQ(testing_support::ReadWholeFile(File().string() + ".corrupt-20270101T000000Z"),
              R"({"m_language":"de","m_soundVolume":"loud"})");
}

TEST_F(KvoPersisterTest, FileFromAnotherVersionKeepsWhatItHas) {
    // Members this version does not know are ignored; those it lacks keep their creation values.
    WriteFile(File(), R"({"m_language":"fr","m_future":{"a":[1,2]},"m_sceneData":[{"m_sceneId":"Room"}]})");
    LogCapture log;
    auto p = Launch();
    // Unknown and absent members are no damage, so neither an error nor the message about new data
    // may appear.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(p->Language(), "fr");
    EXPECT_EQ(p->SoundVolume(), 1.f);
    ASSERT_EQ(p->m_data.m_sceneData.size(), 1u);
    EXPECT_TRUE(p->m_data.m_sceneData[0].m_saveables.empty());
    // The file has no m_processedRecords at all, so the id comes from the persister's creation
    // values.
    EXPECT_EQ(p->GetProcessedRecord().id, "processed_rec");
}

namespace {
// A data folder whose writes all fail, as on a full disk.
class FullDisk : public platform::IDataFolder {
public:
    // Keeps a reference, so the inner folder must outlive this one. Reads pass through to it while
    // every change is refused, so existing files stay visible.
    explicit FullDisk(platform::IDataFolder& inner) : m_inner(inner) {}
    std::string Root() const override { return m_inner.Root(); }
    bool Exists(const std::string& p) const override { return m_inner.Exists(p); }
    std::optional<std::string> ReadText(const std::string& p) const override { return m_inner.ReadText(p); }
    bool WriteText(const std::string& p, const std::string&) override {
        platform::Log::Error("cannot write " + p + ": No space left on device; the old file is kept");
        return false;
    }
    bool Delete(const std::string&) override { return false; }
    bool CreateFolder(const std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&) override { return false; }

private:
    platform::IDataFolder& m_inner;
};
}  // namespace

TEST_F(KvoPersisterTest, FailedWritesAreLoggedAndTheGameGoesOn) {
    FullDisk disk(backend.Data());
    // Shares the real folder with the fixture's serializer, so the same file can be saved through
    // one and refused through the other.
    JsonDataSerializer failing(&disk);
    {
        // First launch on a full disk: the defaults are in memory all the same.
        LogCapture log;
        KvoPersister p;
        p.Init(failing);
        EXPECT_TRUE(log.Has(LogLevel::Info, "kvo data doesnt exist, create new"));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "could not save " + File().string()));
        EXPECT_EQ(p.Language(), "en");
        EXPECT_FALSE(fs::exists(File()));
    }
    // A later save that fails leaves the file of the last good save.
    auto p = Launch();
    p->SetLanguage("it");
    p->Save(serializer);
    const std::string good = testing_support::ReadWholeFile(File());
    p->SetLanguage("pt");
    LogCapture log;
    p->Save(failing);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "the previous file is kept"));
    EXPECT_EQ(testing_support::ReadWholeFile(File()), good);
    // The failed save does not roll back memory: the file still says "it" while the running game
    // has "pt", ready for a later save.
    EXPECT_EQ(p->Language(), "pt");
}

namespace {
// A system that reads the play state when it starts.
class LanguageProbe : public platform::Component, public Mirovan::Core::ISystem {
public:
    void InitSystem() override {}
    // Notes the language at the moment of starting. If the persister cannot be found it notes "no
    // persister", so the test fails on a readable mismatch instead of a null pointer.
    void StartSystem(Mirovan::Core::MrvEngine* engine) override {
        auto* persisters = engine->GetSystem<GamePersisters>();
        auto* kvo = persisters ? persisters->GetPersister<KvoPersister>() : nullptr;
        languageAtStart = kvo ? kvo->Language() : "no persister";
    }
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    std::string languageAtStart;
};
}  // namespace

TEST(KvoPersisterScene, EveryRecordIsLoadedBeforeAnySystemStarts) {
    // The component types have to be registered before the fixture is loaded, as it names them by
    // type.
    testing_support::RegisterAllForTests();
    auto& reg = platform::ComponentRegistry::Global();
    Mirovan::Serialization::RegisterSerializationComponents(reg);
    RegisterKivoCoreComponents(reg);
    reg.Register<LanguageProbe>("LanguageProbe");

    testing_support::TestScene scene;
    // Must be in place before the fixture loads, because the probe takes its reading while the
    // systems start. "tr" differs from the default "en", so a reading taken too early would show.
    WriteFile(fs::path(scene.Backend().Data().Root()) / "kvodata.txt", R"({"m_language":"tr"})");
    const auto issues = scene.LoadFixture("mirovan/kivo/core/persisters_before_probe.json");
    EXPECT_TRUE(issues.empty());
    auto* engine = Mirovan::Core::MrvEngine::Instance();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetSystem<LanguageProbe>()->languageAtStart, "tr");
    engine->GetSystem<GamePersisters>()->SaveAll();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the file begins with this text. The volume 1 was not in the input and comes from the
    // creation values.
    EXPECT_EQ(testing_support::ReadWholeFile(fs::path(scene.Backend().Data().Root()) / "kvodata.txt")
                  .rfind(R"({"m_language":"tr","m_soundVolume":1,)", 0),
              0u);
}

// The table a scene's start looks its records up in finds what the look-up one by one finds: without
// case (also beyond ASCII), the first of equal ids, nothing for an empty id.
TEST_F(KvoPersisterTest, TheIndexOfTheRecordsFindsWhatEachLookUpFinds) {
    auto p = Launch();
    p->SetSceneData("Kitchen");
    // "Ball" and "BALL" differ only in case, and the empty id is stored as well. The escapes are
    // UTF-8 for a capital É here and a small é in the look-ups below.
    for (const char* id : {"Ball", "BALL", "\xC3\x89mile", "", "Car"}) p->SetObjectData(SaveObjectData(id));
    const auto index = p->IndexObjectData();
    std::string key;
    for (const char* id : {"ball", "Ball", "\xC3\xA9MILE", "car", "", "drum"}) {
        const SaveObjectData* one = p->GetObjectData(id);
        const SaveObjectData* indexed = nullptr;
        // The index is not asked for the empty id; indexed stays null, so GetObjectData must
        // return null too, although a record with an empty id was added.
        if (*id) {
            // The index is keyed by folded ids, so a look-up has to fold its id the same way
            // first.
            Mirovan::StringExt::FoldInto(id, key);
            if (const auto it = index.find(key); it != index.end()) indexed = it->second;
        }
        // Compares addresses, not contents: both ways must reach the very same record. For "drum"
        // both are null.
        EXPECT_EQ(indexed, one) << id;
    }
    ASSERT_NE(p->GetObjectData("ball"), nullptr);
    // Agreement alone would also hold if both ways picked "BALL"; this pins the choice to the
    // first one added.
    EXPECT_EQ(p->GetObjectData("ball")->id, "Ball");
}
