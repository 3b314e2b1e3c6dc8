// Runs the shipped executable once as a child process, for the tests that play across launches: its output
// goes to a log file, and a guard stops a run that hangs so that it fails instead of stalling the suite.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs args (the program first) with stdout and stderr in `log`. Answers the exit status, or -1 when the
// program could not start or was stopped by the guard.
int RunGame(const std::vector<std::string>& args, const std::filesystem::path& log,
            std::chrono::seconds guard = std::chrono::seconds(120));

// A new, empty folder under the system's temporary folder, its name starting with `prefix`; empty when none
// could be made.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// The whole content of a file, or "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace testing_support
