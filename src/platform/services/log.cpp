/*
 * Sends each line to the innermost ThreadLogCapture of the writing thread, else to the shared
 * sink, else to stderr. Both kinds of capture put themselves in place when made and restore their
 * predecessor when destroyed, so nested ones must end in reverse order.
 */
#include "platform/services/log.h"

#include <cstdio>

namespace platform {

namespace {
LogSink& Sink() {
    // Built on first use, so code that logs during static initialisation still finds it.
    static LogSink sink;
    return sink;
}
thread_local ThreadLogCapture* t_capture = nullptr;
}  // namespace

ThreadLogCapture::ThreadLogCapture() : m_previous(t_capture) {
    t_capture = this;
}

ThreadLogCapture::~ThreadLogCapture() {
    t_capture = m_previous;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

namespace Log {
void Write(LogLevel level, std::string_view line) {
    const std::string text(line);
    // Returning here keeps a capturing thread away from the shared sink, which has no lock.
    if (t_capture) {
        t_capture->m_lines.push_back({level, text});
        return;
    }
    if (Sink()) {
        Sink()(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
}
void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}
LogSink SetSink(LogSink sink) {
    LogSink old = std::move(Sink());
    // Needed even for an empty sink, since the move above leaves the old function in an
    // unspecified state.
    Sink() = std::move(sink);
    return old;
}
}  // namespace Log

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address while installed.
    m_previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        m_lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (const auto& l : m_lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogCapture::HasContaining(LogLevel level, std::string_view fragment) const {
    for (const auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace platform
