#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Services {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Lines go to every sink of the current thread (the console by default);
// a LogCapture collects them so tests and the scripted driver can read exactly what was said.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // "[Tag] text", as service logs are written.
    static void Info(std::string_view tag, std::string_view text) {
        Write(LogLevel::Info, Tagged(tag, text));
    }
    static void Warning(std::string_view tag, std::string_view text) {
        Write(LogLevel::Warning, Tagged(tag, text));
    }
    static void Error(std::string_view tag, std::string_view text) {
        Write(LogLevel::Error, Tagged(tag, text));
    }
    static void Write(LogLevel level, std::string_view text);
    static std::string Tagged(std::string_view tag, std::string_view text);

    // Console output of this thread (on by default; the driver and tests turn it off).
    static void SetConsole(bool on);
    static void SetMinimumConsoleLevel(LogLevel level);
};

// Collects the lines written on this thread while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

}  // namespace Orvane::Services
