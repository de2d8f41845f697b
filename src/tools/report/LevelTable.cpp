/*
 * Sums up game outcomes per level and writes the result as Markdown or CSV. The constructor sorts
 * each outcome into a Gathered for its level through Add, then reduces the collected values to
 * medians, percentiles and means in one LevelRow each. Checks, Markdown and Csv only read those
 * finished rows. A figure without any values stays an empty optional, which becomes a dash in
 * Markdown and an empty cell in CSV.
 */
#include "tools/report/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace volley_tools {
namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Seconds(const std::optional<double>& value) {
    return value ? Fixed(*value, 1) + " s" : "–";
}

std::string LevelName(int level) {
    return level == PlannedGame::kEndless ? "endless" : std::to_string(level);
}

/// The figures of one level's games, gathered before they are summed up.
struct Gathered {
    LevelRow row;
    // Finish times, or the length of every game for the endless mode; kept singly because the
    // median and the percentile need all values.
    std::vector<double> times;
    std::vector<double> lostLines;
    std::vector<double> lostShares;
    int stars = 0;
};

void Add(Gathered& into, const GameOutcome& outcome) {
    LevelRow& row = into.row;
    ++row.games;
    // Overwritten by each game, so the row shows the count of the last one; the games of a level
    // are taken to agree on it.
    row.lines = outcome.levelLines;
    if (row.level == PlannedGame::kEndless) {
        // An endless game always ends at the dead line: its length and its lines are the figures.
        into.times.push_back(outcome.playTime);
        into.lostLines.push_back(outcome.linesSpawned);
        row.lost += outcome.lost;
        return;
    }
    if (outcome.finished) {
        ++row.finished;
        into.stars += outcome.stars;
        // The range test protects the array index; 3 stars go to byStars[2].
        if (outcome.stars >= 1 && outcome.stars <= 3) ++row.byStars[outcome.stars - 1];
        into.times.push_back(outcome.playTime);
    } else if (outcome.lost) {
        // A game that is neither finished nor lost reaches no branch: it counts in `games` alone
        // and so lowers the finish rate and the mean stars.
        ++row.lost;
        into.lostLines.push_back(outcome.linesSpawned);
        // Guards the division. A game lost after 30 of 40 lines adds a share of 75.
        if (outcome.levelLines > 0)
            into.lostShares.push_back(100.0 * outcome.linesSpawned / outcome.levelLines);
    }
}

std::optional<double> Mean(const std::vector<double>& values) {
    // Without this an empty list would divide zero by zero.
    if (values.empty()) return std::nullopt;
    double sum = 0.0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

// A linear search by level number. The pointer refers into `rows` and holds only while that vector
// is unchanged; null means the level was not played.
const LevelRow* Find(const std::vector<LevelRow>& rows, int level) {
    for (const LevelRow& row : rows) {
        if (row.level == level) return &row;
    }
    return nullptr;
}

std::string Percent(double value) {
    return Fixed(value, 0) + " %";
}

/// A step between two finish rates, in whole points (never "-0").
std::string Points(double value) {
    // Rounds to a whole number first, halves away from zero: -0.4 becomes 0 and prints without a
    // sign.
    return std::to_string(std::lround(value)) + " points";
}

}  // namespace

// Takes its own copy, so sorting leaves the caller's order alone. For 4 values the middle two are
// at indexes 1 and 2; for 5 the middle is index 2.
std::optional<double> LevelTable::Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::optional<double> LevelTable::Percentile90(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    // Nearest rank: the ceiling of 0.9 n, counted from 1; in whole numbers, so that 10 values give
    // the 9th and not the 10th through a rounding of 0.9 × 10.
    const std::size_t rank = (9 * values.size() + 9) / 10;
    // The rank stays within 1 to n: 1 value gives 18 / 10 = 1, 11 values give 108 / 10 = 10, and
    // 20 values give 189 / 10 = 18.
    return values[rank - 1];
}

LevelTable::LevelTable(const std::vector<PlannedGame>& games, const std::vector<GameOutcome>& outcomes) {
    std::vector<int> order;
    std::map<int, Gathered> gathered;
    // Stops at the shorter list, so a game without an outcome is not counted.
    for (std::size_t i = 0; i < games.size() && i < outcomes.size(); ++i) {
        const int level = games[i].level;
        auto found = gathered.find(level);
        if (found == gathered.end()) {
            // The map is sorted by level, so the order of first appearance is kept separately and
            // drives the rows below.
            order.push_back(level);
            found = gathered.emplace(level, Gathered{}).first;
            found->second.row.level = level;
        }
        Add(found->second, outcomes[i]);
    }
    for (int level : order) {
        Gathered& g = gathered[level];
        LevelRow row = g.row;
        // Divides by all games and not only the finished ones: two games finished with 3 and 2
        // stars and two lost ones give 5 / 4 = 1.25.
        row.meanStars = row.games > 0 ? static_cast<double>(g.stars) / row.games : 0.0;
        row.timeMedian = Median(g.times);
        row.time90 = Percentile90(g.times);
        row.lostLines = Mean(g.lostLines);
        row.lostShare = Mean(g.lostShares);
        rows_.push_back(row);
    }
}

std::vector<CurveCheck> LevelTable::Checks(int lastLevel) const {
    std::vector<CurveCheck> checks;
    // A rule holds exactly when its failure text is empty. The detail then gives the figures in
    // `shown`, and otherwise only the failures.
    auto check = [&checks](std::string rule, const std::string& failures, const std::string& shown) {
        checks.push_back({std::move(rule), failures.empty(), failures.empty() ? shown : failures});
    };
    std::string failures;
    std::string shown;
    for (int level = 1; level <= 3; ++level) {
        const LevelRow* row = Find(rows_, level);
        // A level that was not played neither breaks the rule nor shows up in its figures.
        if (!row) continue;
        const std::string figure = "level " + std::to_string(level) + " " + Percent(row->FinishRate());
        (row->FinishRate() < 95.0 ? failures : shown) += (figure + "; ");
    }
    check("levels 1 to 3 finish in at least 95 % of games", failures, shown.empty() ? "none played" : shown);

    std::string rises;
    std::string falls;
    double largestRise = 0.0;
    double largestFall = 0.0;
    for (const LevelRow& row : rows_) {
        // The level before is found by number, not by row position, so the order of the plan does
        // not matter and a level whose predecessor was not played is skipped. The test for levels
        // above 1 keeps level 1 from being compared with the endless row, whose number is 0.
        const LevelRow* before = row.level > 1 ? Find(rows_, row.level - 1) : nullptr;
        if (!before || row.level == PlannedGame::kEndless) continue;
        const double step = row.FinishRate() - before->FinishRate();
        largestRise = std::max(largestRise, step);
        // A fall is a negative step turned positive. Both extremes start at 0, so a curve that
        // never falls reports a largest fall of 0 points.
        largestFall = std::max(largestFall, -step);
        const std::string figure = "level " + std::to_string(row.level) + " " + Points(step) + "; ";
        if (step > 10.0) rises += figure;
        // A drop from 90 % to 72 % is a step of -18, so it is listed here with its sign. Both
        // limits are strict: a rise of exactly 10 or a fall of exactly 15 passes.
        if (-step > 15.0) falls += figure;
    }
    check("no level finishes more than 10 points more often than the one before it", rises,
          "largest rise " + Points(largestRise));
    check("no level finishes more than 15 points less often than the one before it", falls,
          "largest fall " + Points(largestFall));

    failures.clear();
    // Starts at the highest possible rate, so the first level's rate replaces it or equals it.
    double lowest = 100.0;
    for (const LevelRow& row : rows_) {
        if (row.level == PlannedGame::kEndless) continue;
        lowest = std::min(lowest, row.FinishRate());
        if (row.FinishRate() < 10.0)
            failures += "level " + std::to_string(row.level) + " " + Percent(row.FinishRate()) + "; ";
    }
    check("every level finishes in at least 10 % of games", failures, "lowest " + Percent(lowest));

    // The check is added only when the last level was played, so the number of checks can differ
    // between reports.
    if (const LevelRow* last = Find(rows_, lastLevel)) {
        const std::string figure = "level " + std::to_string(lastLevel) + " " + Percent(last->FinishRate());
        check("level " + std::to_string(lastLevel) + ", the last, finishes in at most 40 % of games",
              last->FinishRate() > 40.0 ? figure : "", figure);
    }
    // The figures were joined with a trailing "; ", which is cut here for all checks at once:
    // "level 2 90 %; " becomes "level 2 90 %".
    for (CurveCheck& c : checks) {
        while (!c.detail.empty() && (c.detail.back() == ' ' || c.detail.back() == ';')) c.detail.pop_back();
    }
    return checks;
}

std::string LevelTable::Markdown(const std::string& command, const std::string& about, int lastLevel) const {
    std::ostringstream out;
    out << "# Level report\n\n"
        << "Made by `" << command << "`: " << about << ".\n\n"
        << "Finish times are game seconds from the start of the level to its finish, of the finished games;\n"
        << "a game that is not finished counts 0 stars. Lost games: the lines that had come when the game\n"
        << "ended, of the level's lines. The endless row gives the length of its games to the game over\n"
        << "and the lines they reached.\n\n"
        << "| level | lines | games | finished | mean stars | 3 / 2 / 1 stars | finish time, median | 90th "
           "percentile | lost games: lines reached |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelRow& row : rows_) {
        const bool endless = row.level == PlannedGame::kEndless;
        out << "| " << LevelName(row.level) << " | " << (endless ? "–" : std::to_string(row.lines)) << " | "
            << row.games << " | ";
        if (endless) {
            // Fills the three columns that need a finish, so that the endless row keeps the same
            // number of cells as the others.
            out << "– | – | – | ";
        } else {
            // The array runs from one star upwards while the column reads 3 / 2 / 1, hence the
            // falling indexes.
            out << Percent(row.FinishRate()) << " | " << Fixed(row.meanStars, 2) << " | " << row.byStars[2]
                << " / " << row.byStars[1] << " / " << row.byStars[0] << " | ";
        }
        out << Seconds(row.timeMedian) << " | " << Seconds(row.time90) << " | ";
        // Empty when no game of the level was lost.
        if (!row.lostLines) {
            out << "–";
        } else if (endless) {
            out << Fixed(*row.lostLines, 1) << " lines";
        } else {
            // The percentage is the mean of the single games' shares, gathered in Add, and not
            // computed from the rounded figure beside it.
            out << Fixed(*row.lostLines, 1) << " of " << row.lines << " ("
                << Percent(row.lostShare.value_or(0.0)) << ")";
        }
        out << " |\n";
    }
    out << "\n## The curve's checks\n\n";
    for (const CurveCheck& c : Checks(lastLevel)) {
        out << "- " << (c.holds ? "holds" : "BROKEN") << ": " << c.rule << " (" << c.detail << ")\n";
    }
    return out.str();
}

std::string LevelTable::Csv() const {
    std::ostringstream out;
    out << "level,lines,games,finished,finish_rate,mean_stars,stars_3,stars_2,stars_1,time_median,time_p90,"
           "lost,lost_lines_mean,lost_lines_share\n";
    // An absent figure gives an empty cell and not a 0, which would read as a measured value.
    auto cell = [](const std::optional<double>& value, int decimals) {
        return value ? Fixed(*value, decimals) : std::string();
    };
    for (const LevelRow& row : rows_) {
        const bool endless = row.level == PlannedGame::kEndless;
        out << LevelName(row.level) << ',' << row.lines << ',' << row.games << ',' << row.finished << ',';
        if (endless) {
            // Five empty cells with their separators, from finish_rate to stars_1. This count must
            // follow the header whenever columns are added or removed there.
            out << ",,,,,";
        } else {
            out << Fixed(row.FinishRate(), 1) << ',' << Fixed(row.meanStars, 3) << ',' << row.byStars[2]
                << ',' << row.byStars[1] << ',' << row.byStars[0] << ',';
        }
        out << cell(row.timeMedian, 2) << ',' << cell(row.time90, 2) << ',' << row.lost << ','
            << cell(row.lostLines, 2) << ',' << cell(row.lostShare, 1) << '\n';
    }
    return out.str();
}

}  // namespace volley_tools
