#pragma once
// A sink that writes every line as text ("[info] New turn") through a writer it is given, up to a
// number of bytes: a very long game or a long volley writes tens of megabytes of log, and a log
// file must not fill a player's disk. Past the cap it writes one closing line and then nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace platform {

class BoundedLogSink final : public LogSink {
public:
    /// Receives the text of each line, newline included; false when it could not be written.
    using Writer = std::function<bool(std::string_view text)>;

    /// Writes through `write` until `capBytes` would be passed. The closing line is counted within
    /// the cap, so what was written never exceeds max(`capBytes`, ClosingLine(`capBytes`).size()).
    /// Attaching is left to the owner.
    BoundedLogSink(std::size_t capBytes, Writer write);

    void Write(const LogLine& line) override;

    /// The closing line (newline included) written when a log reaches `capBytes`.
    static std::string ClosingLine(std::size_t capBytes);
    /// A line as the sink writes it: "[" level "] " text, newline.
    static std::string Format(const LogLine& line);

    /// The bytes handed to the writer so far.
    std::size_t BytesWritten() const { return written_; }
    /// Whether the cap was reached (the closing line is written).
    bool Stopped() const { return stopped_; }
    /// Whether any write failed.
    bool Failed() const { return failed_; }

private:
    void Put(const std::string& text);

    std::size_t cap_;
    Writer write_;
    std::size_t written_ = 0;
    bool stopped_ = false;
    bool failed_ = false;
};

}  // namespace platform
