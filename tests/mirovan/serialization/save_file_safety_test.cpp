// Save files through the real data folder when something unexpected stands in their place: a link
// leading out of the folder, a subfolder linked outside, a file over the size cap, a string over the string
// cap, a named pipe. Nothing outside changes, and what is found is kept aside, never deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "mirovan/serialization/json_data_serializer.h"
#include "platform/headless/headless_backend.h"
#include "platform/services/file_data_folder.h"
#include "platform/services/log.h"
#include "settings_record.h"

using namespace Mirovan::Serialization;
using platform::LogCapture;
using platform::LogLevel;
namespace fs = std::filesystem;
using namespace serialization_test;

namespace {

// The clock of the headless backend stands at 2027-01-01T00:00:00Z.
constexpr const char* kAside = "settings.txt.corrupt-20270101T000000Z";

class SaveFileSafetyTest : public ::testing::Test {
protected:
    // Files kept aside carry the time in their names: fixed here so that the names can be checked.
    static int64_t FixedUtc() { return 1798761600; }  // 2027-01-01T00:00:00Z
    ~SaveFileSafetyTest() override { Mirovan::Serialization::JsonDataSerializer::SetNameClock(nullptr); }
    SaveFileSafetyTest() { Mirovan::Serialization::JsonDataSerializer::SetNameClock(&FixedUtc); }
    platform::headless::TemporaryFolder temp{true};
    fs::path outside = fs::path(temp.Path()) / "outside";
    platform::headless::HeadlessBackend backend;
    JsonDataSerializer serializer;

    void SetUp() override {
        fs::create_directories(outside);
        WriteFile(outside / "precious.txt", "precious");
    }
    fs::path Dir() { return backend.Data().Root(); }
    std::string Path(const std::string& name) { return (Dir() / name).string(); }
};

}  // namespace

TEST_F(SaveFileSafetyTest, ASaveFileLinkedOutsideIsNeverWrittenThroughAndIsKeptAside) {
    fs::create_symlink(outside / "precious.txt", Dir() / "settings.txt");
    {
        LogCapture log;
        EXPECT_FALSE(serializer.Save(Settings{"de", 1}, Path("settings.txt")));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error,
                                      "cannot write " + Path("settings.txt") + ": it is a symbolic link"));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "could not save " + Path("settings.txt")));
    }
    EXPECT_EQ(testing_support::ReadWholeFile(outside / "precious.txt"), "precious");
    {
        // Loading moves the link itself aside, as any file that cannot be read; a first launch follows.
        LogCapture log;
        EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
        EXPECT_TRUE(log.HasContaining(
            LogLevel::Error,
            Path("settings.txt") + " is damaged (it cannot be read): it is a symbolic link"));
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "kept as " + Path(kAside)));
    }
    EXPECT_TRUE(fs::is_symlink(Dir() / kAside));
    ASSERT_TRUE(serializer.Save(Settings{"de", 1}, Path("settings.txt")));
    EXPECT_FALSE(fs::is_symlink(Dir() / "settings.txt"));
    EXPECT_EQ(testing_support::ReadWholeFile(outside / "precious.txt"), "precious");
}

TEST_F(SaveFileSafetyTest, ASubfolderLinkedOutsideIsNeitherWrittenNorEmptied) {
    fs::create_symlink(outside, Dir() / "crosspromo");
    WriteFile(outside / "state.txt", "not json");
    LogCapture log;
    EXPECT_FALSE(serializer.Save(Settings{}, Path("crosspromo/state.txt")));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "leads outside the data folder, to "));
    // What lies outside is not the data folder's: not read, not moved aside, not deleted.
    EXPECT_FALSE(serializer.Exists(Path("crosspromo/state.txt")));
    EXPECT_FALSE(serializer.Load<Settings>(Path("crosspromo/state.txt")).has_value());
    serializer.Delete(Path("crosspromo/state.txt"));
    EXPECT_EQ(testing_support::ReadWholeFile(outside / "state.txt"), "not json");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(outside)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"precious.txt", "state.txt"}));
}

TEST_F(SaveFileSafetyTest, AFileOverTheSizeCapIsKeptAsideUnreadAndTheBackupUsed) {
    ASSERT_TRUE(serializer.Save(Settings{"de", 4}, Path("settings.txt")));
    // Sparse, so the test writes no 16 MiB.
    fs::resize_file(Dir() / "settings.txt", JsonDataSerializer::kMaxFileBytes + 1);
    LogCapture log;
    const auto loaded = serializer.Load<Settings>(Path("settings.txt"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->m_level, 4);
    EXPECT_TRUE(
        log.HasContaining(LogLevel::Error, Path("settings.txt") +
                                               " is damaged (it cannot be read): it is larger than the cap "
                                               "of 16 MiB (16777216 bytes); it was kept as " +
                                               Path(kAside)));
    EXPECT_EQ(fs::file_size(Dir() / kAside), JsonDataSerializer::kMaxFileBytes + 1);
}

TEST_F(SaveFileSafetyTest, ARecordTooLargeToReadBackIsNotWritten) {
    ASSERT_TRUE(serializer.Save(Settings{"de", 4}, Path("settings.txt")));
    LogCapture log;
    EXPECT_FALSE(serializer.Save(Settings{std::string(JsonDataSerializer::kMaxFileBytes, 'a'), 5},
                                 Path("settings.txt")));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "more than the 16777216 a save file may hold"));
    EXPECT_EQ(testing_support::ReadWholeFile(Dir() / "settings.txt"), R"({"m_language":"de","m_level":4})");
}

TEST_F(SaveFileSafetyTest, AStringOverTheStringCapMakesTheFileDamaged) {
    const size_t cap = JsonCursor::kMaxStringBytes;
    // At the cap a string reads; one byte more is a damaged file. A skipped member counts the same.
    WriteFile(Dir() / "settings.txt", "{\"m_language\":\"" + std::string(cap, 'a') + "\"}");
    const auto atCap = serializer.Load<Settings>(Path("settings.txt"));
    ASSERT_TRUE(atCap.has_value());
    EXPECT_EQ(atCap->m_language.size(), cap);
    for (const std::string& text : {"{\"m_language\":\"" + std::string(cap + 1, 'a') + "\"}",
                                    "{\"m_language\":\"" + std::string(cap - 1, 'a') + "\\u00e9\"}",
                                    "{\"other\":[\"" + std::string(cap + 1, 'a') + "\"]}"}) {
        WriteFile(Dir() / "settings.txt", text);
        LogCapture log;
        EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, "a string longer than 1048576 bytes"));
        fs::remove(Dir() / kAside);
    }
}

TEST_F(SaveFileSafetyTest, ANamedPipeInPlaceOfTheSaveFileIsKeptAsideWithoutBlocking) {
    ASSERT_EQ(::mkfifo((Dir() / "settings.txt").c_str(), 0644), 0);
    LogCapture log;
    EXPECT_FALSE(serializer.Load<Settings>(Path("settings.txt")).has_value());
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "(it cannot be read): it is a named pipe, not a file"));
    struct stat st {};
    ASSERT_EQ(::lstat((Dir() / kAside).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
