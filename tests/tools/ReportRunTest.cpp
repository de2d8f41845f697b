// The level report's options, its progress line, and its games: the real binary played through the
// runner, whose outcomes do not depend on how many games run at once.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"
#include "tools/report/GameRunner.h"
#include "tools/report/LevelTable.h"
#include "tools/report/ProgressLine.h"
#include "tools/report/ReportOptions.h"

namespace volley_tools {
namespace {

using testing_support::TempDir;

// The bounds are inclusive, and a single number becomes a range that starts and ends with it.
TEST(ReportOptionsRange, TakesOneNumberOrAnOrderedPairWithinItsBounds) {
    EXPECT_EQ(ParseRange("3", 1, 31), std::make_pair(std::uint64_t{3}, std::uint64_t{3}));
    EXPECT_EQ(ParseRange("1-20", 1, 31), std::make_pair(std::uint64_t{1}, std::uint64_t{20}));
    // These cover missing ends, a reversed pair, a value just outside either bound, and text left
    // over before or after the numbers.
    for (const char* bad : {"", "-", "5-", "-5", "7-3", "0-3", "1-32", "a-b", "1-2-3", " 1-2", "1..2"})
        EXPECT_FALSE(ParseRange(bad, 1, 31).has_value()) << bad;
}

// The program's name goes in first, since inserting after the pointers were taken could leave them
// dangling. The strings live in the by-value args, so argv stays valid through the call.
std::optional<ReportOptions> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "volley_report");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ParseReportOptions(static_cast<int>(argv.size()), argv.data()).options;
}

TEST(ReportOptionsParse, PlansLevelsSeedBySeedAndTheEndlessModeLast) {
    // The flag --player-pace is shorthand for a pace of 3, as the next checks and the command line
    // show.
    const auto options = Parse({"--out", "r", "--levels", "2-3", "--seeds", "5-6", "--player-pace"});
    ASSERT_TRUE(options.has_value());
    EXPECT_DOUBLE_EQ(options->pace, 3.0);
    // Two levels and the endless mode with two seeds each make six games. The 31 is the number of
    // levels there are, used when --levels is not given.
    const std::vector<PlannedGame> games = options->Games(31);
    ASSERT_EQ(games.size(), 6u);
    // All seeds of a level come before the next level, and the endless mode is planned as level 0.
    const std::vector<std::pair<int, std::uint64_t>> expected = {{2, 5}, {2, 6}, {3, 5},
                                                                 {3, 6}, {0, 5}, {0, 6}};
    for (std::size_t i = 0; i < games.size(); ++i) {
        EXPECT_EQ(games[i].level, expected[i].first) << i;
        EXPECT_EQ(games[i].seed, expected[i].second) << i;
    }
    // The command line spells out the settings in force: defaults are written in, --player-pace
    // becomes its number, and the output folder is left out.
    EXPECT_EQ(options->CommandLine(31), "volley_report --levels 2-3 --seeds 5-6 --pace 3 --ad-fill never");
    EXPECT_EQ(Parse({"--out", "r", "--no-endless"})->Games(31).size(), 31u * 20u);
    // A single level is written as a range, and no pace appears when none was asked for.
    EXPECT_EQ(Parse({"--out", "r", "--levels", "4", "--bot", "lookahead"})->CommandLine(31),
              "volley_report --levels 4-4 --seeds 1-20 --bot lookahead --ad-fill never");
}

TEST(ReportOptionsParse, RefusesWhatItCannotPlay) {
    // Apart from the empty list, each case gives a valid --out, so the refusal comes from the
    // option after it. A pace and --player-pace together are refused as well.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--out", "r", "--levels", "0-3"},
                                                 {"--out", "r", "--seeds", "9-1"},
                                                 {"--out", "r", "--jobs", "0"},
                                                 {"--out", "r", "--pace", "-1"},
                                                 {"--out", "r", "--pace", "1", "--player-pace"},
                                                 {"--out", "r", "--ad-fill", "sometimes"},
                                                 {"--out", "r", "--bot", "strong"}}) {
        // Capturing keeps the parser's complaints out of the test log. Each capture has to be
        // ended before the next begins, as GoogleTest allows one at a time.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parse(args).has_value()) << testing::PrintToString(args);
        testing::internal::GetCapturedStderr();
    }
}

TEST(ReportProgress, SaysGamesDoneTimeSoFarAndTimeLeft) {
    EXPECT_EQ(ProgressLine::Text(0, 640, 0.0), "0 of 640 games, 0:00 so far");
    // The time left assumes the same speed: 480 games remain at 15 s per 160, so 45 s. With no
    // game done there is no speed to go by, and with all done nothing is left, so both leave it
    // out.
    EXPECT_EQ(ProgressLine::Text(160, 640, 15.0), "160 of 640 games, 0:15 so far, about 0:45 left");
    EXPECT_EQ(ProgressLine::Text(640, 640, 3725.0), "640 of 640 games, 1:02:05 so far");

    std::ostringstream file;
    ProgressLine lines(file, false, ProgressLine::Clock::time_point{});
    // The clock stands still, so the count of games alone decides when a line is written: every
    // second game of 20.
    for (int done = 1; done <= 20; ++done) lines.Update(done, 20, ProgressLine::Clock::time_point{});
    // Into a file: a line at every tenth of the games.
    const std::string written = file.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 10) << written;
}

/// The CSV of levels 1 and 2 and the endless mode, seeds 1 to 3, played `jobs` at a time.
std::string ReportCsv(int jobs) {
    // Each call has a folder of its own, so the runs being compared share no files.
    TempDir work;
    const std::vector<PlannedGame> games = {{1, 1},
                                            {1, 2},
                                            {1, 3},
                                            {2, 1},
                                            {2, 2},
                                            {2, 3},
                                            {PlannedGame::kEndless, 1},
                                            {PlannedGame::kEndless, 2}};
    int reported = 0;
    const std::vector<GameOutcome> outcomes = GameRunner(VOLLEY_BINARY, {"--ad-fill", "never"}, work.Path())
                                                  .Run(games, jobs, [&reported](int done, int total) {
                                                      // Done must climb by exactly one per call, even with
                                                      // several games running. The counter has no lock, so
                                                      // this relies on the calls not overlapping.
                                                      EXPECT_EQ(done, reported + 1);
                                                      EXPECT_EQ(total, 8);
                                                      reported = done;
                                                  });
    EXPECT_EQ(reported, 8);
    // The table pairs games and outcomes by index, so outcomes stored in the order of finishing
    // would change the CSV between job counts.
    return LevelTable(games, outcomes).Csv();
}

TEST(ReportGames, TheSameSeedsGiveTheSameTableOneAtATimeOrSeveral) {
    // The run with one job is the reference; comparing the whole text catches a difference in any
    // cell.
    const std::string alone = ReportCsv(1);
    EXPECT_EQ(ReportCsv(4), alone);
    // Three rows and a header, with games that went somewhere.
    EXPECT_EQ(std::count(alone.begin(), alone.end(), '\n'), 4) << alone;
    EXPECT_NE(alone.find("\n1,12,3,"), std::string::npos) << alone;
    // Two endless games, none of them finished; -1 stands where a level has its number of lines.
    EXPECT_NE(alone.find("\nendless,-1,2,0,"), std::string::npos) << alone;
}

TEST(ReportGames, AGameThatFailsStopsTheRunAndNamesItsOutput) {
    TempDir work;
    try {
        // The binary refuses this physics value and exits with 2. Both games fail side by side and
        // either may be reported first, so the message is checked only up to "seed ".
        GameRunner(VOLLEY_BINARY, {"--physics", "nonsense"}, work.Path()).Run({{1, 1}, {1, 2}}, 2, nullptr);
        // Reached only if Run returns without throwing.
        ADD_FAILURE() << "a failing game went by";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("level 1, seed "), std::string::npos) << message;
        EXPECT_NE(message.find("exited with 2"), std::string::npos) << message;
        EXPECT_NE(message.find("output.txt"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace volley_tools
