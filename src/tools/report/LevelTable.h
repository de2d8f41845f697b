#pragma once
// The report's table: one row per level (and one for the endless mode) summing up its games, with
// the checks of the curve that the authored levels are tuned to, as Markdown and as CSV.

#include <optional>
#include <string>
#include <vector>

#include "tools/report/GameOutcome.h"
#include "tools/report/PlannedGame.h"

namespace volley_tools {

/// One level's games summed up. Times are game seconds.
struct LevelRow {
    /// The level number, or PlannedGame::kEndless.
    int level = 1;
    /// The level's lines (-1 for the endless mode).
    int lines = 0;
    int games = 0;
    int finished = 0;
    int lost = 0;
    /// Finished games by stars: [0] one star, [1] two, [2] three.
    int byStars[3] = {0, 0, 0};
    /// Finished games in percent of the games.
    double FinishRate() const { return games > 0 ? 100.0 * finished / games : 0.0; }
    /// Stars per game, a game not finished counting 0.
    double meanStars = 0.0;
    /// Of the finished games (the endless mode: of every game, to its game over).
    std::optional<double> timeMedian;
    std::optional<double> time90;
    /// Of the lost games: the mean of the lines spawned by the game over, and that in percent of
    /// the level's lines.
    std::optional<double> lostLines;
    std::optional<double> lostShare;
};

/// A check of the curve and whether it holds.
struct CurveCheck {
    std::string rule;
    bool holds = false;
    /// The levels that break it, or the figures that show it holds.
    std::string detail;
};

class LevelTable {
public:
    /// Sums up `outcomes`, where outcome i is the game `games[i]`; rows in the order levels first
    /// appear, each level's games together.
    LevelTable(const std::vector<PlannedGame>& games, const std::vector<GameOutcome>& outcomes);

    const std::vector<LevelRow>& Rows() const { return rows_; }

    /// The curve's rules, over the levels played: levels 1 to 3 finish in at least 95 % of games;
    /// no level finishes more than 10 points more often than the one before it, nor 15 points less
    /// often; every level in at least 10 %; the last authored level, `lastLevel`, in at most 40 %.
    std::vector<CurveCheck> Checks(int lastLevel) const;

    /// The table in Markdown, under a heading that gives `command` (what made it) and `about` (the
    /// conditions of play in words), then the checks (as Checks(lastLevel)).
    std::string Markdown(const std::string& command, const std::string& about, int lastLevel) const;
    /// The table as CSV, with a header line; empty cells where a figure does not apply.
    std::string Csv() const;

    /// The median of `values` (the mean of the middle two for an even count); nothing when empty.
    static std::optional<double> Median(std::vector<double> values);
    /// The nearest-rank 90th percentile: the smallest value with at least 90 % of the values at or
    /// below it; nothing when empty.
    static std::optional<double> Percentile90(std::vector<double> values);

private:
    std::vector<LevelRow> rows_;
};

}  // namespace volley_tools
