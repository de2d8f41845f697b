/*
 * Sends each log line to stderr, if its level is high enough, and then to every attached sink. The
 * sinks and the stderr settings live in one state shared by the whole process, with no locking, so
 * callers must not log or attach from several threads at once. LogCapture is a sink that attaches
 * itself for its lifetime and keeps the lines for counting.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Warning;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Information:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum, which a cast can produce.
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Information, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (WritesToStderr(level)) {
        std::string_view name = LogLevelName(level);
        // The lengths are passed explicitly because a string_view need not end in a NUL.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
    if (state.sinks.empty()) return;
    LogLine line{level, std::string(text)};
    // A sink may detach itself while being written to; walk a copy.
    std::vector<LogSink*> sinks = state.sinks;
    for (LogSink* sink : sinks) sink->Write(line);
}

void Log::Attach(LogSink* sink) {
    // Only the pointer is kept: a sink must be detached before it is destroyed. Attaching it twice
    // delivers each line twice.
    State().sinks.push_back(sink);
}

void Log::Detach(LogSink* sink) {
    auto& sinks = State().sinks;
    // Removes every entry of this sink; one that isn't attached changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::Silence() {
    // Sinks attached after this call receive lines as usual.
    State().sinks.clear();
    State().toStderr = false;
}

void Log::SetStderr(bool on) {
    State().toStderr = on;
}

void Log::SetStderrLevel(LogLevel lowest) {
    State().stderrLevel = lowest;
}

bool Log::WritesToStderr(LogLevel level) {
    const LogState& state = State();
    // The levels are declared from the least to the most severe.
    return state.toStderr && static_cast<int>(level) >= static_cast<int>(state.stderrLevel);
}

LogCapture::LogCapture() {
    Log::Attach(this);
}
LogCapture::~LogCapture() {
    Log::Detach(this);
}

void LogCapture::Write(const LogLine& line) {
    lines_.push_back(line);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const LogLine& line : lines_) texts.push_back(line.text);
    return texts;
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountPrefix(std::string_view prefix) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        // The substr stops at the end of a shorter text, which then compares unequal; an empty
        // prefix matches every line.
        return std::string_view(l.text).substr(0, prefix.size()) == prefix;
    }));
}

}  // namespace platform
