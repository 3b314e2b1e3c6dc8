// Test support: starts a program (the shipped executable, mostly) as a process of its own and waits for it
// under a guard, so that a hang fails the test instead of stalling the suite. Its output goes to a log file
// (RunProgram) or is read back whole (RunCaptured), which can also send it a signal mid-run and start it
// under an address-space ceiling.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs args[0] with args, standard output and error into `log`. Answers the exit status, or -1 when it could
// not start, did not exit normally or was killed after `guard`.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log,
               std::chrono::seconds guard = std::chrono::seconds(120));

struct RunOptions {
    // Past this the program is killed and the run counts as hung.
    std::chrono::seconds guard = std::chrono::seconds(120);
    // When above zero, `signal` is sent this long after the start (a kill in the middle of play).
    std::chrono::microseconds signalAfter{0};
    int signal = SIGKILL;
    // An address-space limit set in the child before it starts the program; 0 for none.
    uint64_t addressCeiling = 0;
    // The folder the program starts in; empty for this process's own.
    std::filesystem::path workingFolder;
    // Output kept: a flood of lines is not held whole.
    size_t maxOutput = size_t{4} << 20;
};

// How a run ended, with its standard output and error read together.
struct ProgramRun {
    bool started = false;
    // Killed after the guard.
    bool hung = false;
    // As waitpid answers it.
    int status = 0;
    std::string output;

    bool ExitedWith(int code) const;
    std::vector<std::string> Lines() const;
};

// Runs args[0] with args (standard input from /dev/null) and waits for it.
ProgramRun RunCaptured(const std::vector<std::string>& args, const RunOptions& options = {});

// A new, empty folder under the system's temporary folder, its name starting with `prefix`; empty when none
// could be made.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// The whole text of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace testing_support
