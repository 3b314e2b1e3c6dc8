// The shipped game, killed without warning in the middle of play, never loses more than a second of it.
// A reference run plays the demo session and prints the hash of its play state after every frame; then the
// same session is started again and again on fresh data folders, paced at 60 frames a second, and killed
// with SIGKILL at a moment drawn between 0.2 s and 3 s (a fixed seed). After each kill the folder is
// opened as the next start opens it: no temporary file is left, the save reads whole, and it holds the
// state of a frame at most 60 frames before the last one the killed run reached.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/save_on_exit.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_persister_data.h"
#include "mirovan/serialization/json_data_serializer.h"
#include "mirovan/serialization/record_json.h"
#include "platform/services/file_data_folder.h"
#include "platform/services/log.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The delays are spread over 200 draws, so kills land in start-up, between saves and, by chance,
// inside a write.
constexpr int kKills = 200;
// The drawn delays average 1.6 s, so 200 sessions one by one would wait about 320 s; eight at a
// time bring that to about 40 s.
constexpr int kSessionsAtOnce = 8;
// At 60 frames a second this is 4 s of play, longer than the latest kill at 3 s, so a paced
// session should not end by itself before its signal.
constexpr int kFrames = 240;
constexpr int kMostFramesLost = 60;

// What a finished run leaves behind. The status is the raw wait status, to be taken apart with
// WIFEXITED, WEXITSTATUS and the like, and not an exit code; it is -1 when the program did not
// start.
struct Session {
    std::vector<std::string> lines;
    int status = 0;
};

// Starts the game with the arguments (standard output and error both read); with killAfter > 0 it is sent
// the signal after that long.
Session Launch(const std::vector<std::string>& args, std::chrono::microseconds killAfter,
               int signal = SIGKILL, const std::string& workingFolder = {}) {
    std::vector<std::string> command = {PLAYSET_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    testing_support::RunOptions options;
    options.signalAfter = killAfter;
    options.signal = signal;
    options.workingFolder = workingFolder;
    const testing_support::ProgramRun run = testing_support::RunCaptured(command, options);
    Session session;
    session.status = run.started ? run.status : -1;
    session.lines = run.Lines();
    return session;
}

// The screenshot goes beside the data folder, not into it, and carries the folder's name, so
// sessions running together do not overwrite each other's. Removing the data folder therefore does
// not remove the picture. The pace must not change what is played: fast and realtime runs are
// compared frame by frame through their hashes.
std::vector<std::string> SessionArgs(const std::string& data, bool realTime, int frames = kFrames) {
    return {"--headless",
            "--scene",
            "room",
            "--save",
            "--trace",
            "--data",
            data,
            "--frames",
            std::to_string(frames),
            "--pace",
            realTime ? "realtime" : "fast",
            "--script",
            std::string(PLAYSET_CONTENT) + "/scripts/demo.json",
            "--content",
            PLAYSET_CONTENT,
            "--screenshot",
            data + "/../shot-" + fs::path(data).filename().string() + ".png"};
}

// "frame N HASH" lines: the hash after each frame, by frame number.
std::map<int, std::string> Trace(const Session& run) {
    std::map<int, std::string> out;
    for (const std::string& line : run.lines) {
        int frame = 0;
        char hash[32] = {};
        // Both fields must be read, so log lines and a line cut off before its hash are passed
        // over. The width of 31 leaves room in the buffer for the closing zero.
        if (std::sscanf(line.c_str(), "frame %d %31s", &frame, hash) == 2) out[frame] = hash;
    }
    return out;
}

// Hashes the file's raw bytes into 16 hex digits, the form the trace is compared in. A file that
// cannot be opened gives the hash of an empty text and no error, so the kill test asks whether the
// save exists before it calls this.
std::string HashOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(Luntor::Kivo::TextHash(text.str())));
    return buf;
}

bool HasTemporaryFile(const fs::path& folder) {
    // Looks at the folder's own entries, not at subfolders, and throws if the folder does not
    // exist. The suffix counts anywhere in the name.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(platform::FileDataFolder::kTempSuffix) != std::string::npos)
            return true;
    return false;
}

TEST(KillTest, AKilledGameLosesAtMostASecondOfPlay) {
#if defined(PLAYSET_SANITIZED)
    GTEST_SKIP() << "timing of the shipped binary is measured in the release build";
#endif
    // The process id keeps two runs of the suite apart; the removal clears what an earlier process
    // with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("playset-kill-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);

    const Session reference = Launch(SessionArgs((root / "reference").string(), false), {});
    ASSERT_TRUE(WIFEXITED(reference.status) && WEXITSTATUS(reference.status) == 0);
    std::map<int, std::string> states = Trace(reference);
    // The workers look up frames with states.at, which throws on a missing number, and an
    // exception that leaves a std::thread ends the whole test program. A reference with gaps must
    // stop the test here.
    ASSERT_EQ(states.size(), static_cast<size_t>(kFrames));
    // Before the first frame the file holds what a first launch writes: the defaults.
    char defaults[32];
    // Formatted exactly as HashOfFile does it, because the two are compared as strings.
    std::snprintf(defaults, sizeof defaults, "%016llx",
                  static_cast<unsigned long long>(Luntor::Kivo::TextHash(
                      Mirovan::Serialization::EncodeRecord(Mirovan::Kivo::KvoPersisterData{}))));
    states[0] = defaults;

    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> killAt(200'000, 3'000'000);
    std::vector<int> delays(kKills);
    // All delays are drawn before any thread starts, so session i gets the same delay whichever
    // worker takes it, and a failure's number can be run again. The unit is microseconds.
    for (int& d : delays) d = killAt(random);

    std::atomic<int> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    int worst = 0, killed = 0;
    const auto started = std::chrono::steady_clock::now();
    auto worker = [&] {
        // The shared counter hands each index to one worker. Every worker also draws one index too
        // many before it stops, so with 8 workers the counter ends at 208.
        for (int i; (i = next++) < kKills;) {
            const fs::path data = root / ("kill-" + std::to_string(i));
            const Session run =
                Launch(SessionArgs(data.string(), true), std::chrono::microseconds(delays[i]));
            const std::map<int, std::string> trace = Trace(run);
            // The map is ordered by frame, so its last key is the highest frame printed. Zero
            // means the kill came before any frame line was read.
            const int reached = trace.empty() ? 0 : trace.rbegin()->first;
            std::string problem;
            int lost = 0;
            {
                // Opened as the next start opens it: stale temporary files go, the save is read.
                // This thread's lines only: the log sink is not for several threads.
                platform::ThreadLogCapture quiet;
                platform::FileDataFolder folder(data.string());
                std::string why;
                if (!folder.Lock(why)) problem = "the folder is still held: " + why;
                Mirovan::Serialization::JsonDataSerializer serializer(&folder);
                const auto saved = serializer.Load<Mirovan::Kivo::KvoPersisterData>(
                    (data / Mirovan::Kivo::KvoPersister::kFileName).string());
                // Checked after the folder was opened and the save loaded, so it tests what the
                // next start leaves and not what the kill left. Later checks overwrite the
                // problem, so a session reports the last one that failed.
                if (HasTemporaryFile(data)) problem = "a temporary file is left";
                if (fs::exists(data / Mirovan::Kivo::KvoPersister::kFileName)) {
                    if (!saved) problem = "the save does not read";
                    const std::string hash = HashOfFile(data / Mirovan::Kivo::KvoPersister::kFileName);
                    int found = -1;
                    // The last frame reached, or the one it was in when the kill came.
                    for (int f = std::min(reached + 1, kFrames); f >= 0 && found < 0; --f)
                        if (states.at(f) == hash) found = f;
                    if (found < 0)
                        problem = "the save holds no state of the session (reached frame " +
                                  std::to_string(reached) + ")";
                    else
                        lost = std::max(0, reached - found);
                } else if (reached > 0) {
                    // No file is accepted only when no frame was reached, since the kill may come
                    // before the first save.
                    problem = "nothing saved after " + std::to_string(reached) + " frames";
                }
            }
            if (!problem.empty() || lost > kMostFramesLost) {
                // This lock ends with the if block. The mutex is not recursive, so holding it on
                // to the next lock below would hang the worker.
                std::lock_guard lock(mutex);
                failures.push_back(
                    "kill " + std::to_string(i) + " after " + std::to_string(delays[i] / 1000) +
                    " ms: " + (problem.empty() ? std::to_string(lost) + " frames lost" : problem));
            }
            std::lock_guard lock(mutex);
            worst = std::max(worst, lost);
            if (WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) ++killed;
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < kSessionsAtOnce; ++w) workers.emplace_back(worker);
    // After the joins no worker is running, so the totals and the failures are read without the
    // mutex.
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kill test: %d sessions, %d killed mid-play, worst loss %d frames, %.1f s\n", kKills, killed,
                worst, seconds);
    for (const std::string& f : failures) ADD_FAILURE() << f;
    // At least 180 of the 200 must have died by the signal; otherwise sessions that ended by
    // themselves could pass the test without testing a kill.
    EXPECT_GE(killed, kKills * 9 / 10) << "most sessions should still be playing when killed";
    fs::remove_all(root);
}

TEST(KillTest, SigtermSavesTheLastFrameAndEndsCleanly) {
#if defined(PLAYSET_SANITIZED)
    GTEST_SKIP() << "the shipped binary is driven in the release build";
#endif
    const fs::path data = fs::temp_directory_path() / ("playset-term-" + std::to_string(getpid()));
    fs::remove_all(data);
    // 600 frames would take 10 s at this pace, so the signal at 1.5 s comes well before the end.
    const Session run =
        Launch(SessionArgs(data.string(), true, 600), std::chrono::milliseconds(1500), SIGTERM);
    ASSERT_TRUE(WIFEXITED(run.status)) << "a quit signal ends the game, it does not kill it";
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const std::map<int, std::string> trace = Trace(run);
    // Needed before the lines below, which read the last entry of the trace; an empty map has
    // none.
    ASSERT_FALSE(trace.empty());
    EXPECT_LT(trace.rbegin()->first, 600) << "the run stopped at the signal";
    // Stricter than after SIGKILL: the game can act on this signal, so not even one frame may be
    // lost.
    EXPECT_EQ(HashOfFile(data / Mirovan::Kivo::KvoPersister::kFileName), trace.rbegin()->second)
        << "the save holds the last frame played";
    fs::remove(data.parent_path() / ("shot-" + data.filename().string() + ".png"));
    EXPECT_NE(
        std::find(run.lines.begin(), run.lines.end(), "[info] saved the open play scene on a quit signal"),
        run.lines.end());
    fs::remove_all(data);
}

bool Says(const Session& run, const std::string& fragment) {
    return std::any_of(run.lines.begin(), run.lines.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

TEST(KillTest, ASecondGameOnTheSameFolderIsRefusedAndTheFirstPlaysOn) {
#if defined(PLAYSET_SANITIZED)
    GTEST_SKIP() << "the shipped binary is driven in the release build";
#endif
    const fs::path data = fs::temp_directory_path() / ("playset-second-" + std::to_string(getpid()));
    fs::remove_all(data);
    Session first;
    // 90 paced frames last about 1.5 s, so the first game is still playing when the second starts
    // at 0.7 s. The thread writes its result into first, which may be read only after the join.
    std::thread playing([&] { first = Launch(SessionArgs(data.string(), true, 90), {}); });
    // The first has taken the folder once it has played a frame or two.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Session second = Launch(SessionArgs(data.string(), false, 10), {});
    // Joined before any ASSERT, because an ASSERT returns from the test and destroying a thread
    // not yet joined ends the program.
    playing.join();
    ASSERT_TRUE(WIFEXITED(second.status));
    EXPECT_NE(WEXITSTATUS(second.status), 0);
    EXPECT_TRUE(Says(second, "playset: another copy of the game is using the data folder " + data.string()));
    EXPECT_TRUE(second.lines.empty() || Trace(second).empty()) << "the refused one played nothing";
    ASSERT_TRUE(WIFEXITED(first.status));
    EXPECT_EQ(WEXITSTATUS(first.status), 0);
    // All 90 frames were traced, so the refused start did not cut the first game short.
    EXPECT_EQ(Trace(first).size(), 90u);
    fs::remove_all(data);
    fs::remove(data.parent_path() / ("shot-" + data.filename().string() + ".png"));
}

TEST(KillTest, ARelativeDataFolderIsTheOneUsedAndAMissingContentFolderSaysWhy) {
#if defined(PLAYSET_SANITIZED)
    GTEST_SKIP() << "the shipped binary is driven in the release build";
#endif
    const fs::path work = fs::temp_directory_path() / ("playset-relative-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<std::string> args = SessionArgs("saves", false, 30);
    // No signal is sent, as the delay is zero; SIGKILL is named only to reach the working folder
    // argument.
    const Session run = Launch(args, {}, SIGKILL, work.string());
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_TRUE(fs::exists(work / "saves" / Mirovan::Kivo::KvoPersister::kFileName));
    // A nested folder would mean the relative path had been applied twice.
    EXPECT_FALSE(fs::exists(work / "saves" / "saves"));
    EXPECT_EQ(HashOfFile(work / "saves" / Mirovan::Kivo::KvoPersister::kFileName),
              Trace(run).rbegin()->second);

    const Session missing =
        Launch({"--headless", "--content", (work / "no-such-content").string(), "--frames", "1"}, {});
    ASSERT_TRUE(WIFEXITED(missing.status));
    EXPECT_NE(WEXITSTATUS(missing.status), 0);
    EXPECT_TRUE(Says(missing, "playset: no scenes to start")) << "the reason is told";
    fs::remove_all(work);
}

}  // namespace
