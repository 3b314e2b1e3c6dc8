// Runs the writes of data-folder files on a thread of its own, so that a frame never waits on the disk.
// The caller makes the text on its own thread and submits a job per file; a newer job for a file replaces
// one that has not started, and jobs run one after another in the order they were first submitted, so a
// later state is never overwritten by an earlier one. What a job logs is kept and written to the log on
// the caller's thread (Poll, Flush): the log is not for several threads. Owned by the serializer.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/log.h"

namespace Mirovan::Serialization {

class BackgroundWriter {
public:
    // True when the file was written.
    using Job = std::function<bool()>;

    BackgroundWriter() = default;
    // Runs what was submitted, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Submit(const std::string& file, Job job);
    // Waits until every job submitted so far has run, then logs what they said.
    void Flush();
    // Logs what finished jobs said; never waits.
    void Poll();
    // Jobs that ran and failed, since the writer was made.
    int Failures() const;

private:
    void Run();
    // Runs one job and keeps what it logged; takes the lock only to keep the outcome.
    void RunJob(Job& job);
    void LogDone(std::vector<platform::LogLine> lines);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::pair<std::string, Job>> m_queue;
    std::vector<platform::LogLine> m_done;
    bool m_busy = false;
    bool m_stop = false;
    int m_failures = 0;
    // Last: started on the first job, once everything it touches is there.
    std::thread m_thread;
};

}  // namespace Mirovan::Serialization
