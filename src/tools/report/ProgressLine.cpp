/*
 * Turns the number of finished games and the time since the start into progress text, and writes
 * it in place or as separate lines. The width of the last line and the last tenth written carry
 * over between updates, so one object must serve a whole run and be finished at its end.
 */
#include "tools/report/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace volley_tools {

ProgressLine::ProgressLine(std::ostream& out, bool inPlace, Clock::time_point start)
    : out_(out), inPlace_(inPlace), start_(start) {}

std::string ProgressLine::Duration(double seconds) {
    // Rounding comes before the split, so 59.6 becomes 1:00 and not 0:60.
    const long long whole = std::llround(std::max(seconds, 0.0));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

std::string ProgressLine::Text(int done, int total, double elapsedSeconds) {
    std::string text = std::to_string(done) + " of " + std::to_string(total) + " games, " +
                       Duration(elapsedSeconds) + " so far";
    if (done > 0 && done < total) {
        // Mean time per finished game times the games left: 60 s for 20 of 80 gives 60 / 20 * 60 =
        // 180, shown as 3:00.
        const double left = elapsedSeconds / done * (total - done);
        text += ", about " + Duration(left) + " left";
    }
    return text;
}

void ProgressLine::Update(int done, int total, Clock::time_point now) {
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const std::string text = Text(done, total, elapsed);
    if (inPlace_) {
        // Spaces over what a longer line before left behind.
        const std::size_t pad = lastWidth_ > text.size() ? lastWidth_ - text.size() : 0;
        out_ << '\r' << text << std::string(pad, ' ') << std::flush;
        lastWidth_ = text.size();
        return;
    }
    // Integer division: 63 of 640 gives 0 and 64 gives 1. A total of 0 counts as complete.
    const int tenth = total > 0 ? done * 10 / total : 10;
    if (tenth > lastTenth_ || done == total) {
        lastTenth_ = tenth;
        out_ << text << '\n' << std::flush;
    }
}

void ProgressLine::Finish() {
    if (inPlace_ && lastWidth_ > 0) out_ << '\n' << std::flush;
    lastWidth_ = 0;
}

}  // namespace volley_tools
