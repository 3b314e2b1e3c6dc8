#include "mirovan/serialization/json_data_serializer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless_backend.h"
#include "platform/services/data_sync.h"
#include "platform/services/log.h"
#include "settings_record.h"

using namespace Mirovan::Serialization;
using platform::LogCapture;
using platform::LogLevel;
namespace fs = std::filesystem;
using namespace serialization_test;

namespace {

// A data folder that passes everything to a real one but can be told to fail.
class FlakyFolder : public platform::IDataFolder {
public:
    // Holds only a reference, so the inner folder must outlive this one.
    explicit FlakyFolder(platform::IDataFolder& inner) : m_inner(inner) {}
    bool failWrites = false;
    bool failRenames = false;
    // The main file reads back different from what was written (a bad disk).
    std::string garbleReadOf;

    std::string Root() const override { return m_inner.Root(); }
    bool Exists(const std::string& p) const override { return m_inner.Exists(p); }
    std::optional<std::string> ReadText(const std::string& p) const override {
        // The text breaks off inside a member name, so it neither equals what was written nor can
        // be parsed.
        if (p == garbleReadOf) return std::string("{\"m_lang");
        return m_inner.ReadText(p);
    }
    bool WriteText(const std::string& p, const std::string& t) override {
        if (failWrites) {
            platform::Log::Error("cannot write " + p + ": No space left on device; the old file is kept");
            return false;
        }
        return m_inner.WriteText(p, t);
    }
    bool Delete(const std::string& p) override { return m_inner.Delete(p); }
    bool CreateFolder(const std::string& p) override { return m_inner.CreateFolder(p); }
    bool Rename(const std::string& f, const std::string& t) override {
        // With failRenames set the inner folder is not called at all, so the file stays where it
        // was.
        return !failRenames && m_inner.Rename(f, t);
    }

private:
    platform::IDataFolder& m_inner;
};

class JsonDataSerializerTest : public ::testing::Test {
protected:
    // Files kept aside carry the time in their names: fixed here so that the names can be checked.
    static int64_t FixedUtc() { return 1798761600; }  // 2027-01-01T00:00:00Z
    // The clock belongs to the class and not to one serializer; left in place, it would give later
    // tests in the same process the fixed time.
    ~JsonDataSerializerTest() override { Mirovan::Serialization::JsonDataSerializer::SetNameClock(nullptr); }
    JsonDataSerializerTest() { Mirovan::Serialization::JsonDataSerializer::SetNameClock(&FixedUtc); }
    // Members are built in this order and destroyed in reverse, so the backend and its data folder
    // are there for the whole life of the serializer.
    platform::headless::HeadlessBackend backend;
    JsonDataSerializer serializer;
    // Data() cannot be called on a const backend, and the cast lets this helper and Path() stay
    // const.
    fs::path Dir() const { return const_cast<platform::headless::HeadlessBackend&>(backend).Data().Root(); }
    std::string Path(const std::string& name) const { return (Dir() / name).string(); }
};

// The clock of the headless backend stands at 2027-01-01T00:00:00Z.
constexpr const char* kAside = "settings.txt.corrupt-20270101T000000Z";

}  // namespace

TEST_F(JsonDataSerializerTest, SavesLoadsAndDeletesWithABackup) {
    LogCapture log;
    EXPECT_FALSE(serializer.Exists(Path("settings.txt")));
    EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());

    ASSERT_TRUE(serializer.Save(Settings{"de", 3}, Path("settings.txt")));
    EXPECT_TRUE(serializer.Exists(Path("settings.txt")));
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt"), R"({"m_language":"de","m_level":3})");
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt.bak"),
              R"({"m_language":"de","m_level":3})");

    // A path relative to the data folder names the same file.
    auto loaded = serializer.Load<Settings>("settings.txt");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->m_language, "de");
    EXPECT_EQ(loaded->m_level, 3);

    serializer.Delete(Path("settings.txt"));
    EXPECT_FALSE(serializer.Exists(Path("settings.txt")));
    EXPECT_EQ(FilesIn(Dir()), std::vector<std::string>{});
    serializer.Delete(Path("settings.txt"));  // nothing there: nothing happens
    // A missing file is a first launch, not a fault.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(JsonDataSerializerTest, PathsOutsideTheDataFolderAreRefused) {
    LogCapture log;
    EXPECT_FALSE(serializer.Save(Settings{}, "/etc/settings.txt"));
    EXPECT_FALSE(serializer.Save(Settings{}, "../settings.txt"));
    // Names a sibling folder whose path merely begins with the data folder's: for a folder /tmp/d
    // this is /tmp/dx/settings.txt. Comparing the paths as plain strings would let it through.
    EXPECT_FALSE(serializer.Save(Settings{}, Dir().string() + "x/settings.txt"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
    EXPECT_FALSE(fs::exists(Dir().parent_path() / "settings.txt"));
}

using JsonDataSerializerDeathTest = JsonDataSerializerTest;

TEST_F(JsonDataSerializerDeathTest, CrashBetweenTemporaryWriteAndRenameLeavesTheOldFileReadable) {
    ASSERT_TRUE(serializer.Save(Settings{"de", 1}, Path("settings.txt")));
    const std::string dir = Dir().string();
    // The process dies after the new text is on the disk in the temporary file but before the rename.
    EXPECT_EXIT(
        {
            platform::FileDataFolder folder(dir);
            folder.SetBeforeRenameHook([](const std::string&, const std::string&) -> bool { _exit(7); });
            JsonDataSerializer s(&folder);
            s.Save(Settings{"fr", 2}, dir + "/settings.txt");
        },
        ::testing::ExitedWithCode(7), "");

    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt"), R"({"m_language":"de","m_level":1})");
    size_t temporaries = 0;
    for (const auto& name : FilesIn(Dir())) temporaries += name.find(".tmp-write") != std::string::npos;
    EXPECT_EQ(temporaries, 1u);

    // The next start takes the folder, removes the stale temporary file and reads the old record.
    LogCapture log;
    platform::FileDataFolder folder(dir);
    std::string why;
    ASSERT_TRUE(folder.Lock(why)) << why;
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "removed stale temporary file"));
    EXPECT_EQ(FilesIn(Dir()),
              (std::vector<std::string>{".playset.lock", "settings.txt", "settings.txt.bak"}));
    auto loaded = JsonDataSerializer(&folder).Load<Settings>("settings.txt");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->m_language, "de");
}

// A file saved at once (the consent, the settings) is told to the data folder's listener, as the background
// writer's saves are: the browser build writes its folder back to the browser's storage only then.
TEST_F(JsonDataSerializerTest, ASaveAtOnceTellsTheDataFolderAndAFailedOneDoesNot) {
    int told = 0;
    platform::SetDataFolderListener([&told] { ++told; });
    EXPECT_TRUE(serializer.Save(Settings{"de", 1}, Path("settings.txt")));
    EXPECT_EQ(told, 1);
    FlakyFolder flaky(backend.Data());
    flaky.failWrites = true;
    {
        LogCapture quiet;
        EXPECT_FALSE(JsonDataSerializer(&flaky).Save(Settings{"fr", 2}, Path("settings.txt")));
    }
    EXPECT_EQ(told, 1);
    platform::SetDataFolderListener(nullptr);
}

TEST_F(JsonDataSerializerTest, FailedWriteKeepsTheOldFileAndItsBackup) {
    ASSERT_TRUE(serializer.Save(Settings{"de", 1}, Path("settings.txt")));
    const std::string before = testing_support::ReadWholeFile(Dir() / "settings.txt");

    // Through the real folder: the write fails after the temporary file was written (as on a full disk).
    {
        LogCapture log;
        backend.Data().SetBeforeRenameHook([](const std::string&, const std::string&) { return false; });
        EXPECT_FALSE(serializer.Save(Settings{"fr", 2}, Path("settings.txt")));
        backend.Data().SetBeforeRenameHook(nullptr);
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "could not save " + Path("settings.txt")));
    }
    // Through a folder that refuses every write.
    {
        LogCapture log;
        FlakyFolder flaky(backend.Data());
        flaky.failWrites = true;
        EXPECT_FALSE(JsonDataSerializer(&flaky).Save(Settings{"fr", 2}, Path("settings.txt")));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "the previous file is kept"));
    }
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt"), before);
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt.bak"), before);
    EXPECT_EQ(FilesIn(Dir()), (std::vector<std::string>{"settings.txt", "settings.txt.bak"}));
}

TEST_F(JsonDataSerializerTest, AFolderThatCannotBeCreatedFailsEveryWriteWithoutCrashing) {
    // A data folder below a plain file cannot exist, even for root.
    WriteFile(Dir() / "plain", "x");
    LogCapture log;
    platform::FileDataFolder folder((Dir() / "plain" / "data").string());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "cannot create data folder"));
    JsonDataSerializer s(&folder);
    EXPECT_FALSE(s.Save(Settings{}, "settings.txt"));
    // A folder that does not exist gives the same result as a missing file: no record, and no
    // crash.
    EXPECT_FALSE(s.Load<Settings>("settings.txt").has_value());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "could not save"));
}

TEST_F(JsonDataSerializerTest, BackupIsReplacedOnlyAfterTheNewFileReadsBack) {
    ASSERT_TRUE(serializer.Save(Settings{"de", 1}, Path("settings.txt")));
    LogCapture log;
    FlakyFolder flaky(backend.Data());
    flaky.garbleReadOf = "settings.txt";
    EXPECT_FALSE(JsonDataSerializer(&flaky).Save(Settings{"fr", 2}, Path("settings.txt")));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "did not read back as written"));
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt.bak"),
              R"({"m_language":"de","m_level":1})");
}

TEST_F(JsonDataSerializerTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
    ASSERT_TRUE(serializer.Save(Settings{"de", 4}, Path("settings.txt")));
    WriteFile(Dir() / "settings.txt", R"({"m_language":"de","m_le)");

    LogCapture log;
    auto loaded = serializer.Load<Settings>(Path("settings.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->m_language, "de");
    EXPECT_EQ(loaded->m_level, 4);

    // The damaged file is kept, never deleted, and the error line names both files.
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / kAside), R"({"m_language":"de","m_le)");
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(Path("settings.txt") + " is damaged"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("cannot be parsed: line 1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept as " + Path(kAside)), std::string::npos) << errors[0];
    EXPECT_TRUE(log.Has(LogLevel::Warning, "using the backup " + Path("settings.txt.bak") + " in place of " +
                                               Path("settings.txt")));
    // The good text is back in place for the next launch.
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt"), R"({"m_language":"de","m_level":4})");
}

TEST_F(JsonDataSerializerTest, DamagedFileWithoutAGoodBackupStartsAsAFirstLaunch) {
    WriteFile(Dir() / "settings.txt", "not json");
    {
        LogCapture log;
        EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "kept as " + Path(kAside)));
        EXPECT_TRUE(log.Has(LogLevel::Warning,
                            "no backup of " + Path("settings.txt") + "; starting as on a first launch"));
    }
    // The defaults written now do not touch the file kept aside; a second damaged file gets its own name.
    ASSERT_TRUE(serializer.Save(Settings{}, Path("settings.txt")));
    WriteFile(Dir() / "settings.txt", "[]");
    WriteFile(Dir() / "settings.txt.bak", "{\"m_level\": \"x\"}");
    {
        LogCapture log;
        EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    }
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / kAside), "not json");
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / (std::string(kAside) + "-2")), "[]");
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt.bak.corrupt-20270101T000000Z"),
              "{\"m_level\": \"x\"}");
    EXPECT_FALSE(fs::exists(Dir() / "settings.txt"));
}

TEST_F(JsonDataSerializerTest, DamagedFileIsCopiedAsideWhenTheFolderCannotRename) {
    WriteFile(Dir() / "settings.txt", "{");
    FlakyFolder flaky(backend.Data());
    flaky.failRenames = true;
    LogCapture log;
    EXPECT_FALSE(JsonDataSerializer(&flaky).Load<Settings>(Path("settings.txt")).has_value());
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / kAside), "{");
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "kept as"));
}

TEST_F(JsonDataSerializerTest, AFolderInPlaceOfTheFileIsNotReadableAndIsKeptAside) {
    // The folder is not empty, so the check for "inner" below shows that it was moved whole.
    fs::create_directories(Dir() / "settings.txt" / "inner");
    LogCapture log;
    EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "(it cannot be read)"));
    EXPECT_TRUE(fs::is_directory(Dir() / kAside / "inner"));
}

TEST_F(JsonDataSerializerTest, AsideNamesCarryTheRealTimeInEveryBackend) {
    // The headless backend's clock stands still in 2027; the name tells when it really happened.
    JsonDataSerializer::SetNameClock(nullptr);
    WriteFile(Dir() / "settings.txt", "{");
    const std::time_t before = std::time(nullptr);
    LogCapture log;
    EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
    const std::time_t after = std::time(nullptr);
    auto name = [](std::time_t t) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[64];
        std::strftime(buf, sizeof buf, "settings.txt.corrupt-%Y%m%dT%H%M%SZ", &tm);
        return std::string(buf);
    };
    // The second may change during the load. With 10 read before and 11 after, the name may carry
    // either, so both are accepted.
    EXPECT_TRUE(fs::exists(Dir() / name(before)) || fs::exists(Dir() / name(after)))
        << ::testing::PrintToString(FilesIn(Dir()));
}
