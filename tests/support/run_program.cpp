/*
 * Runs a program as a child process and brings back how it ended. Both run functions share Start,
 * which forks, sets up the child's streams, folder and memory limit, and executes the program.
 * RunProgram sends the output straight to a file and polls for the exit, while RunCaptured drains
 * a pipe until end of file and reaps the child afterwards. Either way a child that outlives the
 * guard is killed and then waited for, so that no zombie stays behind.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Starts args[0] with its standard output and error on `out`, standard input from /dev/null, in the
// options' folder and under their ceiling. The process id, or -1.
pid_t Start(const std::vector<std::string>& args, int out, const RunOptions& options) {
    if (args.empty()) return -1;
    // Everything the child needs is made before the fork: from there to exec only async-signal-safe calls
    // run, since other threads of the test may hold locks.
    std::vector<char*> argv;
    // execv takes pointers to non-const char but leaves the strings unchanged; args still owns
    // them.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string folder = options.workingFolder.string();
    const rlimit ceiling{static_cast<rlim_t>(options.addressCeiling),
                         static_cast<rlim_t>(options.addressCeiling)};
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    const int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
    // A setup step that fails ends the child with 126, through _exit so that the parent's copied
    // stdio buffers and exit handlers do not run a second time.
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    if (options.addressCeiling && ::setrlimit(RLIMIT_AS, &ceiling) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Rounds down and never answers below zero, since poll takes a negative timeout as a wait without
// end.
int Milliseconds(Clock::duration d) {
    return static_cast<int>(
        std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& log,
               std::chrono::seconds guard) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return -1;
    RunOptions options;
    options.guard = guard;
    const pid_t pid = Start(args, out, options);
    ::close(out);
    if (pid < 0) return -1;
    const auto deadline = Clock::now() + guard;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ProgramRun::ExitedWith(int code) const {
    // A run that never started keeps status 0, which the wait macros read as a normal exit with
    // code 0, so `started` has to be checked as well.
    return started && !hung && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::vector<std::string> ProgramRun::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ProgramRun RunCaptured(const std::vector<std::string>& args, const RunOptions& options) {
    ProgramRun run;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return run;
    const auto started = Clock::now();
    const pid_t pid = Start(args, pipe[1], options);
    ::close(pipe[1]);
    // The parent's write end is closed by now; held open, it would keep read from ever seeing end
    // of file.
    if (pid < 0) {
        ::close(pipe[0]);
        return run;
    }
    run.started = true;
    const auto deadline = started + options.guard;
    const bool signals = options.signalAfter.count() > 0;
    const auto signalAt = started + options.signalAfter;
    bool signalled = false;
    char buf[8192];
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline) {
            run.hung = true;
            ::kill(pid, SIGKILL);
            break;
        }
        if (signals && !signalled && now >= signalAt) {
            ::kill(pid, options.signal);
            signalled = true;
        }
        const auto wake = signals && !signalled ? std::min(deadline, signalAt) : deadline;
        pollfd p{pipe[0], POLLIN, 0};
        if (::poll(&p, 1, Milliseconds(wake - now)) < 0 && errno != EINTR) break;
        // After a timeout or EINTR revents is 0, and the loop goes round to check the guard and
        // the signal again.
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = ::read(pipe[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Output past the limit is still read but dropped, or the child would block on a full
        // pipe. The size is checked before the append, so up to 8191 bytes more than maxOutput can
        // be kept.
        if (run.output.size() < options.maxOutput) run.output.append(buf, static_cast<size_t>(n));
    }
    ::close(pipe[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
