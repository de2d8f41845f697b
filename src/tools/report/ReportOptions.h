#pragma once
// The options of volley_report: which levels and seeds, how many games at once, the bot's pace,
// the adverts, and where the report goes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/PlannedGame.h"

namespace volley_tools {

struct ReportOptions {
    /// Levels first to last, both included; lastLevel 0 means the last authored level.
    int firstLevel = 1;
    int lastLevel = 0;
    /// Also the endless mode, after the levels.
    bool endless = true;
    std::uint64_t firstSeed = 1;
    std::uint64_t lastSeed = 20;
    /// Games at once; 0 means one per core this process may run on.
    int jobs = 0;
    /// Seconds of game time the bot waits before each shot (0: the bot's own pace).
    double pace = 0.0;
    /// The stronger bot, which plays each shot out on a copy of the game first (--bot lookahead).
    bool lookahead = false;
    /// --ad-fill of every game: "never" (a player who never watches an advert) or "always".
    std::string adFill = "never";
    std::filesystem::path out;
    /// The game's binary; empty: `volley` beside this program.
    std::filesystem::path binary;
    /// The authored data the games play (--assets of the binary); empty: the game's own.
    std::filesystem::path assets;

    /// The games in the report's order: level by level, seed by seed, the endless mode last.
    /// `authoredLevels` is the number of levels there are.
    std::vector<PlannedGame> Games(int authoredLevels) const;
    /// The options as a command line of volley_report, for the report's heading (without --jobs,
    /// --out and --binary, which change nothing in it).
    std::string CommandLine(int authoredLevels) const;
};

/// What parsing decided: the options, or an exit code (0 after --help, 2 after a bad option, the
/// message printed).
struct ReportParse {
    std::optional<ReportOptions> options;
    int exitCode = 0;
};

/// Reads volley_report's command line.
ReportParse ParseReportOptions(int argc, char** argv);

/// "A-B" or "A" with A ≤ B, both from `min` to `max`; nothing when malformed.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ParseRange(const std::string& text, std::uint64_t min,
                                                                  std::uint64_t max);

}  // namespace volley_tools
