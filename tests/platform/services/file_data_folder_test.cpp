// The data folder never reaches outside itself: links planted at a file's name or as a subfolder are not
// followed out, and reads are capped and never wait on a named pipe.
#include "platform/services/file_data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_services.h"
#include "platform/services/log.h"
#include "support/run_program.h"

namespace {

using platform::FileDataFolder;
using platform::LogCapture;
using platform::LogLevel;
namespace fs = std::filesystem;

// Writes with a plain stream rather than through the data folder, so a test can plant files on
// either side of its boundary without relying on the code it checks. Binary mode keeps the file's
// size equal to the text's length.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A data folder beside a folder standing for the rest of the disk.
class FileDataFolderTest : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // order of declaration.
    platform::headless::TemporaryFolder temp{true};
    fs::path outside = fs::path(temp.Path()) / "outside";
    // SetUp does not create this one: tests that plant links in it construct a FileDataFolder
    // first, and rely on that to make the folder.
    fs::path root = fs::path(temp.Path()) / "data";
    void SetUp() override {
        fs::create_directories(outside);
        WriteFile(outside / "precious.txt", "precious");
    }
};

}  // namespace

TEST_F(FileDataFolderTest, ALinkAtAFilesNameIsNeitherWrittenNorReadThrough) {
    FileDataFolder folder(root.string());
    fs::create_symlink(outside / "precious.txt", root / "settings.txt");
    {
        // The inner scope ends this capture before the second one below starts, so the later check
        // for a symbolic link message cannot be met by the line this write logs.
        LogCapture log;
        EXPECT_FALSE(folder.WriteText("settings.txt", "overwritten"));
        EXPECT_TRUE(log.HasContaining(
            LogLevel::Error, "cannot write " + (root / "settings.txt").string() + ": it is a symbolic link"));
    }
    std::string why;
    // A refused read gives an empty optional and puts its reason in `why`, so the caller can tell
    // a link from a missing file.
    EXPECT_FALSE(folder.ReadTextUpTo("settings.txt", 100, why).has_value());
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    EXPECT_TRUE(folder.Exists("settings.txt"));
    // Deleting removes the link, not the file it points to.
    EXPECT_TRUE(folder.Delete("settings.txt"));
    // symlink_status looks at the link itself. A plain fs::exists follows it, and would also be
    // false if the target had been deleted and the link left behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "settings.txt")));
    EXPECT_EQ(testing_support::ReadWholeFile(outside / "precious.txt"), "precious");
    // A broken link counts as something there, so a load moves it aside rather than taking a first launch.
    fs::create_symlink(outside / "missing.txt", root / "dangling.txt");
    EXPECT_TRUE(folder.Exists("dangling.txt"));
    LogCapture log;
    EXPECT_FALSE(folder.WriteText("dangling.txt", "x"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "it is a symbolic link"));
    // A write that followed the broken link would have created its missing target out here.
    EXPECT_FALSE(fs::exists(outside / "missing.txt"));
}

TEST_F(FileDataFolderTest, ASubfolderLinkedOutsideIsRefusedForEveryUse) {
    FileDataFolder folder(root.string());
    // Here the link is a parent of the names used, not the last part of the path, so checking only
    // the final name for a link would let every call below through.
    fs::create_symlink(outside, root / "crosspromo");
    WriteFile(root / "settings.txt", "mine");
    LogCapture log;
    EXPECT_FALSE(folder.WriteText("crosspromo/precious.txt", "overwritten"));
    EXPECT_FALSE(folder.WriteText("crosspromo/new.txt", "new"));
    // The file can be reached through the link, yet the answer is no: unlike a link at the file's
    // own name, which counts as present, nothing beneath a folder that leads outside does.
    EXPECT_FALSE(folder.Exists("crosspromo/precious.txt"));
    EXPECT_FALSE(folder.ReadText("crosspromo/precious.txt").has_value());
    // Renames are tried both ways, since either end may lie outside: the first would bring a
    // foreign file in, the second would push the player's own file out.
    EXPECT_FALSE(folder.Rename("crosspromo/precious.txt", "taken.txt"));
    EXPECT_FALSE(folder.Rename("settings.txt", "crosspromo/settings.txt"));
    EXPECT_FALSE(folder.Delete("crosspromo/precious.txt"));
    EXPECT_FALSE(folder.CreateFolder("crosspromo/sub"));
    EXPECT_TRUE(log.HasContaining(
        LogLevel::Error, "cannot write " + (root / "crosspromo" / "new.txt").string() + ": the folder " +
                             (root / "crosspromo").string() + " leads outside the data folder"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "cannot move"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "cannot delete"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "cannot create the folder"));
    // Outside, everything is as it was: no file, no temporary file, no folder.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(outside)) names.push_back(e.path().filename().string());
    // Comparing the whole list also catches a stray file under an unexpected name. With one entry
    // expected, the unspecified order of directory_iterator does not matter.
    EXPECT_EQ(names, std::vector<std::string>{"precious.txt"});
    EXPECT_EQ(testing_support::ReadWholeFile(outside / "precious.txt"), "precious");
    EXPECT_EQ(testing_support::ReadWholeFile(root / "settings.txt"), "mine");
}

TEST_F(FileDataFolderTest, LinksThatStayInsideAndPathsThatTryToLeave) {
    FileDataFolder folder(root.string());
    ASSERT_TRUE(folder.CreateFolder("real/deep"));
    // What counts is where a link ends up, not that it is one: this target is inside the root, so
    // writes and reads through `alias` reach `real`.
    fs::create_symlink(root / "real", root / "alias");
    EXPECT_TRUE(folder.WriteText("alias/deep/file.txt", "kept"));
    EXPECT_EQ(testing_support::ReadWholeFile(root / "real" / "deep" / "file.txt"), "kept");
    EXPECT_EQ(folder.ReadText("alias/deep/file.txt"), "kept");

    LogCapture log;
    // The first path climbs out at once. The second enters a real folder first: `real/..` is the
    // root and the next `..` is its parent, so a check of the leading part alone would miss it.
    // The third is absolute.
    const std::string paths[] = {"../outside/precious.txt", "real/../../outside/precious.txt",
                                 (outside / "precious.txt").string(), ""};
    for (const std::string& path : paths) {
        EXPECT_FALSE(folder.WriteText(path, "overwritten")) << path;
        EXPECT_FALSE(folder.ReadText(path).has_value()) << path;
    }
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "it is not a path inside the data folder"));
    EXPECT_EQ(testing_support::ReadWholeFile(outside / "precious.txt"), "precious");
}

TEST_F(FileDataFolderTest, ReadsStopAtTheirCap) {
    FileDataFolder folder(root.string());
    // Sparse: the size is there without the bytes.
    WriteFile(root / "big.txt", "");
    // One byte over the cap, 16777217 against 16777216, is refused. The resize to exactly the cap
    // further down is read in full, so the limit is inclusive, and ReadText applies the same one
    // without being given it.
    fs::resize_file(root / "big.txt", FileDataFolder::kMaxReadBytes + 1);
    std::string why;
    EXPECT_FALSE(folder.ReadTextUpTo("big.txt", FileDataFolder::kMaxReadBytes, why).has_value());
    EXPECT_EQ(why, "it is larger than the cap of 16 MiB (16777216 bytes)");
    EXPECT_FALSE(folder.ReadText("big.txt").has_value());
    fs::resize_file(root / "big.txt", FileDataFolder::kMaxReadBytes);
    // value_or turns a refused read into size 0, a plain mismatch, instead of using an empty
    // optional.
    EXPECT_EQ(folder.ReadText("big.txt").value_or("").size(), FileDataFolder::kMaxReadBytes);

    WriteFile(root / "five.txt", "12345");
    // Five bytes against a cap of 4 are refused outright, not cut to four; a cap of 5 lets them
    // through.
    EXPECT_FALSE(folder.ReadTextUpTo("five.txt", 4, why).has_value());
    EXPECT_EQ(why, "it is larger than the cap of 4 bytes");
    EXPECT_EQ(folder.ReadTextUpTo("five.txt", 5, why), "12345");
    EXPECT_FALSE(folder.ReadTextUpTo("none.txt", 5, why).has_value());
    EXPECT_EQ(why, "there is no such file");
}

TEST_F(FileDataFolderTest, OnlyPlainFilesAreReadAndAPipeDoesNotBlock) {
    FileDataFolder folder(root.string());
    // No writer ever opens the pipe: opening it for reading the usual way would wait forever.
    ASSERT_EQ(::mkfifo((root / "pipe.txt").c_str(), 0644), 0);
    fs::create_directories(root / "dir.txt");
    struct Case {
        const char* name;
        const char* why;
    };
    // Both names end in .txt like ordinary files, so only the kind of entry on disk can cause the
    // refusal. A read that blocked on the pipe would hang the test here rather than fail it.
    for (const Case& c : {Case{"pipe.txt", "it is a named pipe, not a file"},
                          Case{"dir.txt", "it is a folder, not a file"}}) {
        std::string why;
        EXPECT_FALSE(folder.ReadTextUpTo(c.name, 100, why).has_value()) << c.name;
        EXPECT_EQ(why, c.why);
    }
}

TEST_F(FileDataFolderTest, OneWriterAtATimeAndTheLockGoesWithItsHolder) {
    fs::create_directories(root);
    FileDataFolder first(root.string());

    // A holder that dies without letting go (a killed game) blocks nobody.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The holder has to be a separate process, because the test needs it to die without running
    // any destructor. The child takes the lock, reports the result as one byte through the pipe
    // and then sleeps until it is killed.
    const pid_t child = fork();
    if (child == 0) {
        FileDataFolder held(root.string());
        std::string why;
        const char ok = held.Lock(why) ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        pause();
        // Leaves without returning into the test body, which would run the remaining checks and
        // the fixture's destructors a second time in the child.
        _exit(0);
    }
    char held = 0;
    // This blocking read orders the two processes: the parent goes on only once the child has
    // tried the lock, so the refusal below cannot come from a race.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1) << "the child could not take the folder";
    // A temporary file the holder may be writing: opening the folder, or failing to take it, leaves it alone.
    const fs::path inFlight = root / (".kvodata.txt.1" + std::string(FileDataFolder::kTempSuffix));
    WriteFile(inFlight, "half");
    // Constructed while the temporary file is already there, so cleaning up in the constructor
    // would show as a missing file below.
    FileDataFolder second(root.string());
    std::string why;
    const bool refused = !second.Lock(why);
    EXPECT_TRUE(refused);
    EXPECT_EQ(why, "another copy of the game is using the data folder " + root.string());
    EXPECT_TRUE(fs::exists(inFlight)) << "a refused start deletes nothing";
    // SIGKILL cannot be caught, so the child gets no chance to unlock and the system must release
    // the lock. Waiting for the child makes sure it has ended before `first` tries.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    LogCapture log;
    // The cleanup belongs to a successful Lock: only then is it certain that no other process is
    // still writing the temporary file.
    EXPECT_TRUE(first.Lock(why)) << why;
    EXPECT_FALSE(fs::exists(inFlight)) << "the one writer removes what a crash left";
    // Both objects live in this process, so the lock has to exclude a second holder by object and
    // not merely by process.
    EXPECT_FALSE(second.Lock(why));
}
