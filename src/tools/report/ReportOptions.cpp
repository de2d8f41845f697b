/*
 * Turns the command line into checked options, and the options back into a list of games and a
 * command line. Levels, seeds, jobs and pace are first taken as text, then read by strict readers
 * that print a message on a bad value; the first refusal ends parsing with exit code 2. A last
 * level of 0 stays in the options until a caller passes the number of authored levels.
 */
#include "tools/report/ReportOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <sstream>

namespace volley_tools {
namespace {

// The whole text must be digits: a sign, a space or a tail as in "12x" is refused, and a number
// too large for 64 bits gives an error instead of wrapping.
std::optional<std::uint64_t> ParseNumber(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Returns false so that a reader can print its message and refuse in one statement.
bool Refuse(const std::string& message) {
    std::cerr << "volley_report: " << message << "\n";
    return false;
}

bool ReadLevels(const std::string& text, ReportOptions& options) {
    // The upper bound keeps both casts to int in range. Whether the levels are authored is not
    // known at this point.
    auto range = ParseRange(text, 1, 1 << 20);
    if (!range) return Refuse("--levels: expected A-B or A (level numbers from 1), got '" + text + "'");
    options.firstLevel = static_cast<int>(range->first);
    options.lastLevel = static_cast<int>(range->second);
    return true;
}

bool ReadSeeds(const std::string& text, ReportOptions& options) {
    auto range = ParseRange(text, 0, std::numeric_limits<std::uint64_t>::max());
    // The difference is one less than the count: 1-100000 gives 99999 and passes, 1-100001 gives
    // 100000 and is refused. ParseRange has already ordered the ends, so the subtraction cannot
    // wrap.
    if (!range || range->second - range->first >= 100000)
        return Refuse("--seeds: expected A-B or A, at most 100000 seeds, got '" + text + "'");
    options.firstSeed = range->first;
    options.lastSeed = range->second;
    return true;
}

bool ReadJobs(const std::string& text, ReportOptions& options) {
    auto jobs = ParseNumber(text);
    if (!jobs || *jobs < 1 || *jobs > 256) return Refuse("--jobs: expected 1 to 256, got '" + text + "'");
    options.jobs = static_cast<int>(*jobs);
    return true;
}

bool ReadPace(const std::string& text, ReportOptions& options) {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The negated comparison also refuses "nan", which from_chars can read and which would pass a
    // plain test for less than 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0.0) ||
        value > 3600.0)
        return Refuse("--pace: expected seconds from 0 to 3600, such as 3 or 2.5, got '" + text + "'");
    options.pace = value;
    return true;
}

}  // namespace

std::optional<std::pair<std::uint64_t, std::uint64_t>> ParseRange(const std::string& text, std::uint64_t min,
                                                                  std::uint64_t max) {
    const auto dash = text.find('-');
    // Without a dash substr takes the whole text, so "7" means 7 to 7. "3-" leaves an empty second
    // part and "1-2-3" leaves "2-3"; neither is a number, so both are refused.
    auto first = ParseNumber(std::string_view(text).substr(0, dash));
    auto last = dash == std::string::npos ? first : ParseNumber(std::string_view(text).substr(dash + 1));
    if (!first || !last || *first > *last || *first < min || *last > max) return std::nullopt;
    return std::make_pair(*first, *last);
}

std::vector<PlannedGame> ReportOptions::Games(int authoredLevels) const {
    std::vector<PlannedGame> games;
    const int last = lastLevel == 0 ? authoredLevels : lastLevel;
    for (int level = firstLevel; level <= last; ++level) {
        // The loop leaves after the last seed and has no condition: with the largest 64-bit number
        // as lastSeed, seed <= lastSeed would hold forever. It needs firstSeed <= lastSeed.
        for (std::uint64_t seed = firstSeed;; ++seed) {
            games.push_back({level, seed});
            if (seed == lastSeed) break;
        }
    }
    if (!endless) return games;
    for (std::uint64_t seed = firstSeed;; ++seed) {
        games.push_back({PlannedGame::kEndless, seed});
        if (seed == lastSeed) break;
    }
    return games;
}

// A last level of 0 is written as the actual number, so the command still names the same levels if
// more are authored later. A player's pace comes out as --pace 3.
std::string ReportOptions::CommandLine(int authoredLevels) const {
    std::ostringstream line;
    line << "volley_report --levels " << firstLevel << "-" << (lastLevel == 0 ? authoredLevels : lastLevel)
         << " --seeds " << firstSeed << "-" << lastSeed;
    if (!endless) line << " --no-endless";
    if (pace > 0.0) line << " --pace " << pace;
    if (lookahead) line << " --bot lookahead";
    line << " --ad-fill " << adFill;
    if (!assets.empty()) line << " --assets " << assets.string();
    return line.str();
}

ReportParse ParseReportOptions(int argc, char** argv) {
    ReportOptions options;
    std::string levels;
    std::string seeds;
    std::string jobs;
    std::string pace;
    bool playerPace = false;
    std::string bot = "simple";
    bool noEndless = false;
    CLI::App cli{
        "volley_report: plays every level (and the endless mode) with many seeds through the bot, "
        "and writes a table (levels.md, levels.csv) and a picture of the curve (levels.png)",
        "volley_report"};
    cli.add_option("--out", options.out, "Folder for the report (made when missing)")
        ->required()
        ->type_name("FOLDER");
    cli.add_option("--levels", levels, "Levels to play, A-B or A (default: every authored level)")
        ->type_name("A-B");
    cli.add_flag("--no-endless", noEndless, "Leave the endless mode out");
    cli.add_option("--seeds", seeds, "Seeds of each level, A-B or A (default 1-20)")->type_name("A-B");
    cli.add_option("--jobs", jobs, "Games at once (default: one per core this process may use)")
        ->type_name("N");
    cli.add_option("--pace", pace,
                   "Seconds of game time the bot waits before each shot (default 0, the bot's own pace)")
        ->type_name("SECONDS");
    cli.add_flag("--player-pace", playerPace, "A player's pace: the same as --pace 3");
    cli.add_option("--bot", bot,
                   "Which bot plays: simple (default) or lookahead (each shot played out first)")
        ->check(CLI::IsMember({"simple", "lookahead"}))
        ->type_name("BOT");
    cli.add_option("--ad-fill", options.adFill, "Whether adverts fill: never (default) or always")
        ->check(CLI::IsMember({"never", "always"}))
        ->type_name("FILL");
    cli.add_option("--binary", options.binary, "The game's binary (default: volley beside this program)")
        ->type_name("FILE");
    cli.add_option("--assets", options.assets, "The authored data the games play (default: the game's own)")
        ->type_name("FOLDER");
    try {
        // The help request is itself a kind of ParseError in CLI11, so its handler has to stand
        // first; otherwise --help would end with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return {std::nullopt, 2};
    }
    options.endless = !noEndless;
    options.lookahead = bot == "lookahead";
    if (playerPace) options.pace = 3.0;
    // An empty text leaves the defaults of the options in place.
    if (!levels.empty() && !ReadLevels(levels, options)) return {std::nullopt, 2};
    if (!seeds.empty() && !ReadSeeds(seeds, options)) return {std::nullopt, 2};
    if (!jobs.empty() && !ReadJobs(jobs, options)) return {std::nullopt, 2};
    if (!pace.empty() && playerPace) {
        Refuse("--pace and --player-pace: give one of them");
        return {std::nullopt, 2};
    }
    if (!pace.empty() && !ReadPace(pace, options)) return {std::nullopt, 2};
    return {options, 0};
}

}  // namespace volley_tools
