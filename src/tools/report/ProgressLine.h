#pragma once
// The report's progress on the terminal: games done of the total, the time so far and an estimate
// of the time left. On a terminal one line is rewritten in place; into a file or a pipe a line is
// written at every tenth of the games, so that a log stays short.

#include <chrono>
#include <iosfwd>
#include <string>

namespace volley_tools {

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    /// Writes to `out`; `inPlace`: rewrite one line (a terminal) rather than add lines.
    ProgressLine(std::ostream& out, bool inPlace, Clock::time_point start = Clock::now());

    /// `done` of `total` games are done, at `now`.
    void Update(int done, int total, Clock::time_point now = Clock::now());
    /// Ends the line (on a terminal) once the work is over.
    void Finish();

    /// The text of the line: "123 of 640 games, 0:42 so far, about 2:55 left".
    static std::string Text(int done, int total, double elapsedSeconds);
    /// Seconds as m:ss, or h:mm:ss from an hour.
    static std::string Duration(double seconds);

private:
    std::ostream& out_;
    bool inPlace_;
    Clock::time_point start_;
    int lastTenth_ = 0;
    std::size_t lastWidth_ = 0;
};

}  // namespace volley_tools
