/*
 * Hands each log line to the captures registered on the calling thread and then, if the console is
 * on and the level high enough, to stderr. The console switch, minimum level and capture list are
 * thread-local, so a setting made on one thread does not affect another.
 */
#include "platform/services/log.h"

#include <algorithm>
#include <cstdio>

namespace Orvane::Services {
namespace {
struct ThreadLog {
    bool console = true;
    LogLevel minConsole = LogLevel::Info;
    std::vector<LogCapture*> captures;
};
thread_local ThreadLog state;

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Captures come before the console checks, so they also receive lines that the console
    // settings hide.
    for (LogCapture* c : state.captures) c->lines_.push_back({level, std::string(text)});
    if (state.console && level >= state.minConsole)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

std::string Log::Tagged(std::string_view tag, std::string_view text) {
    std::string s;
    s.reserve(tag.size() + text.size() + 3);
    s += '[';
    s += tag;
    s += "] ";
    s += text;
    return s;
}

void Log::SetConsole(bool on) {
    state.console = on;
}
void Log::SetMinimumConsoleLevel(LogLevel level) {
    state.minConsole = level;
}

LogCapture::LogCapture() {
    state.captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Searches the current thread's list, so a capture must be destroyed on the thread that built
    // it.
    std::erase(state.captures, this);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    // Compares whole lines, so a tagged line matches only with its "[Tag] " prefix included.
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

}  // namespace Orvane::Services
