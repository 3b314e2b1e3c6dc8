// Plain-text diagnostic lines at three levels. Every line goes to the installed sink (stderr by
// default); tests install a capture to read the lines back one by one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, const std::string&)>;

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);
// Replaces the sink and answers the previous one; an empty sink restores stderr.
LogSink SetSink(LogSink sink);
}  // namespace Log

// Keeps the lines written on the thread that made it, while it lives, instead of passing them to the sink:
// a worker thread (the background file writer) collects its lines, and the frame thread logs them later,
// since sinks and captures are not made for several threads.
class ThreadLogCapture {
public:
    ThreadLogCapture();
    ~ThreadLogCapture();
    ThreadLogCapture(const ThreadLogCapture&) = delete;
    ThreadLogCapture& operator=(const ThreadLogCapture&) = delete;

    std::vector<LogLine> Take() { return std::move(m_lines); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogLine> m_lines;
    ThreadLogCapture* m_previous;
};

// Collects every line written while it lives (and still forwards nothing to stderr).
class LogCapture {
public:
    using Line = LogLine;

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    // True when some line of the level equals the text.
    bool Has(LogLevel level, std::string_view text) const;
    // True when some line of the level contains the fragment.
    bool HasContaining(LogLevel level, std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    LogSink m_previous;
};

}  // namespace platform
