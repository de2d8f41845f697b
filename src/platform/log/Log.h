#pragma once
// The debug log: information, warning and error lines, written to any attached sink and, from a
// level up (warnings by default), to stderr. Log lines are part of the game's behaviour, so tests
// read them back through a LogCapture.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Information, Warning, Error };

/// The word that stands for a level in a written line: "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Receives every line written while it is attached. Sinks are not owned by the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Attaches a sink; it must be detached before it is destroyed.
    static void Attach(LogSink* sink);
    static void Detach(LogSink* sink);
    /// Detaches every sink and stops the lines to stderr: for a forked copy of the process, whose
    /// lines must not reach the files and the terminal of the process it was copied from.
    static void Silence();

    /// Whether lines also go to stderr (on by default; tests and headless runs may turn it off).
    static void SetStderr(bool on);
    /// The lowest level that goes to stderr: Warning by default, so that a player's terminal shows
    /// what went wrong and not the game's running commentary (--verbose lowers it to Information).
    static void SetStderrLevel(LogLevel lowest);
    /// Whether a line of `level` goes to stderr now.
    static bool WritesToStderr(LogLevel level);
};

/// Collects lines while it lives; attaches itself on construction and detaches on destruction.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogLine& line) override;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// The texts only, in order.
    std::vector<std::string> Texts() const;
    /// How many lines have exactly this text (at any level).
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    /// How many lines begin with this prefix.
    int CountPrefix(std::string_view prefix) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace platform
