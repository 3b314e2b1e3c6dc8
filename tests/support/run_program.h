// Test support: starts a program (the shipped executable, mostly) as a process of its own, its output in a
// log file, and waits for it under a guard, so that a hang fails the test instead of stalling the suite.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs args[0] with args, standard output and error into `log`. Answers the exit status, or -1 when it could
// not start, did not exit normally or was killed after `guard`.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log,
               std::chrono::seconds guard = std::chrono::seconds(120));

// A new, empty folder under the system's temporary folder, its name starting with `prefix`; empty when none
// could be made.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// The whole text of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace testing_support
