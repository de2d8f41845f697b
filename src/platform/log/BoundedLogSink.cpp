/*
 * Formats each log line and passes it to the writer while it fits under the cap, then ends the log
 * for good.
 */
#include "platform/log/BoundedLogSink.h"

#include <utility>

namespace platform {

BoundedLogSink::BoundedLogSink(std::size_t capBytes, Writer write)
    : cap_(capBytes), write_(std::move(write)) {}

std::string BoundedLogSink::ClosingLine(std::size_t capBytes) {
    return "[warning] the log stops here: it reached its limit of " + std::to_string(capBytes) + " bytes\n";
}

std::string BoundedLogSink::Format(const LogLine& line) {
    std::string text = "[";
    text += LogLevelName(line.level);
    text += "] ";
    text += line.text;
    text += '\n';
    return text;
}

void BoundedLogSink::Write(const LogLine& line) {
    if (stopped_) return;
    const std::string text = Format(line);
    // For a cap of 1000 the closing line takes 65 bytes, so ordinary lines may fill 935. The first
    // line that doesn't fit stops the log, even if a shorter one would fit.
    const std::string closing = ClosingLine(cap_);
    // Room is kept for the closing line, so a log that stops still ends within its cap.
    if (written_ + text.size() + closing.size() <= cap_) {
        Put(text);
        return;
    }
    stopped_ = true;
    Put(closing);
}

void BoundedLogSink::Put(const std::string& text) {
    // A failed write still counts towards the cap.
    if (!write_(text)) failed_ = true;
    written_ += text.size();
}

}  // namespace platform
