/*
 * One worker thread takes jobs from a queue while callers submit, poll or flush. The mutex guards
 * the queue, the flags, the failure count and the kept log lines, and is released while a queued
 * job runs, so submitting does not wait for the disk. m_wake tells the worker of work or of the
 * stop; m_idle tells Flush that the queue has run dry.
 */
#include "mirovan/serialization/background_writer.h"

#include <algorithm>

#include "platform/services/data_sync.h"

namespace Mirovan::Serialization {

BackgroundWriter::~BackgroundWriter() {
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    LogDone(std::move(m_done));
}

void BackgroundWriter::Submit(const std::string& file, Job job) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the write runs here, within the frame, so nothing is ever queued.
    RunJob(job);
    return;
#endif
    {
        std::lock_guard lock(m_mutex);
        auto it =
            std::find_if(m_queue.begin(), m_queue.end(), [&](const auto& e) { return e.first == file; });
        // Only waiting jobs are found here; one already running has left the queue, so a newer job
        // for its file runs after it.
        if (it != m_queue.end())
            it->second = std::move(job);
        else
            m_queue.emplace_back(file, std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void BackgroundWriter::RunJob(Job& job) {
    platform::ThreadLogCapture capture;
    const bool ok = job();
    // A browser build's data folder keeps the file only once it is synced.
    platform::DataFolderChanged();
    std::vector<platform::LogLine> lines = capture.Take();
    std::lock_guard lock(m_mutex);
    if (!ok) ++m_failures;
    for (auto& line : lines) m_done.push_back(std::move(line));
}

void BackgroundWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // The queue is empty here only when stopping, so jobs still queued at the stop run first.
        if (m_queue.empty()) return;
        Job job = std::move(m_queue.front().second);
        m_queue.pop_front();
        // Covers the time when the last job has left the queue but still runs; without it Flush
        // would return too early.
        m_busy = true;
        lock.unlock();
        RunJob(job);
        lock.lock();
        m_busy = false;
        if (m_queue.empty()) m_idle.notify_all();
    }
}

void BackgroundWriter::Flush() {
    std::vector<platform::LogLine> lines;
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        lines.swap(m_done);
    }
    LogDone(std::move(lines));
}

void BackgroundWriter::Poll() {
    std::vector<platform::LogLine> lines;
    {
        std::lock_guard lock(m_mutex);
        lines.swap(m_done);
    }
    LogDone(std::move(lines));
}

int BackgroundWriter::Failures() const {
    std::lock_guard lock(m_mutex);
    return m_failures;
}

void BackgroundWriter::LogDone(std::vector<platform::LogLine> lines) {
    for (const auto& line : lines) platform::Log::Write(line.level, line.text);
}

}  // namespace Mirovan::Serialization
