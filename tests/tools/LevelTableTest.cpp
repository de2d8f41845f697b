// The level report's table: how a level's games are summed up, and the checks of the curve.

#include <gtest/gtest.h>

#include "tools/report/LevelTable.h"

namespace volley_tools {
namespace {

// A finished game has spawned its whole level, so the one count serves as both linesSpawned and
// levelLines.
GameOutcome Finished(int stars, double time, int lines) {
    GameOutcome outcome;
    outcome.finished = true;
    outcome.stars = stars;
    outcome.playTime = time;
    outcome.linesSpawned = lines;
    outcome.levelLines = lines;
    return outcome;
}

// Stars are left at their default. The 50 s differ from the 60 s of the finished games in
// TableOfFinishes, so a lost game's time that slipped into the finish times would show.
GameOutcome Lost(int linesSpawned, int levelLines) {
    GameOutcome outcome;
    outcome.lost = true;
    outcome.linesSpawned = linesSpawned;
    outcome.levelLines = levelLines;
    outcome.playTime = 50.0;
    return outcome;
}

/// A table of levels 1 to `rates.size()` with 20 games each, `rates[i]` of them finished.
LevelTable TableOfFinishes(const std::vector<int>& finishedOfTwenty) {
    std::vector<PlannedGame> games;
    std::vector<GameOutcome> outcomes;
    for (std::size_t i = 0; i < finishedOfTwenty.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        // The first finishedOfTwenty[i] seeds finish and the rest are lost, so one game is worth 5
        // points: 19 stands for 95 %. A level has level + 11 lines, which gives level 1 its 12 and
        // level 2 its 13.
        for (int seed = 1; seed <= 20; ++seed) {
            games.push_back({level, static_cast<std::uint64_t>(seed)});
            outcomes.push_back(seed <= finishedOfTwenty[i] ? Finished(3, 60.0, level + 11)
                                                           : Lost(5, level + 11));
        }
    }
    return LevelTable(games, outcomes);
}

TEST(LevelTableStatistics, MedianAndNearestRankNinetiethPercentile) {
    // No values give no result rather than 0, which a reader could take for a real time.
    EXPECT_FALSE(LevelTable::Median({}).has_value());
    EXPECT_FALSE(LevelTable::Percentile90({}).has_value());
    EXPECT_DOUBLE_EQ(*LevelTable::Median({3.0, 1.0, 2.0}), 2.0);
    // An even count takes the mean of the middle two of the sorted values: (2 + 3) / 2.
    EXPECT_DOUBLE_EQ(*LevelTable::Median({4.0, 1.0, 3.0, 2.0}), 2.5);
    // Ten values: the 9th; eleven: the 10th; one: itself.
    EXPECT_DOUBLE_EQ(*LevelTable::Percentile90({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 9.0);
    // The nearest rank rounds 0.9 times the count up: 9.9 becomes 10 here, while ten values give
    // exactly 9 and must not slip to the 10th.
    EXPECT_DOUBLE_EQ(*LevelTable::Percentile90({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 10.0);
    EXPECT_DOUBLE_EQ(*LevelTable::Percentile90({7.5}), 7.5);
}

TEST(LevelTableRows, SumUpEachLevelsGamesWhateverTheirOrder) {
    // games[i] and outcomes[i] belong together. Level 2 is planned first and its games are
    // scattered, so the rows must come in the order of first appearance, not sorted by level.
    const std::vector<PlannedGame> games = {{2, 1}, {1, 1}, {2, 2},
                                            {1, 2}, {2, 3}, {PlannedGame::kEndless, 1}};
    // The endless mode has no planned number of lines, hence -1.
    GameOutcome endless = Lost(30, -1);
    endless.playTime = 200.0;
    const std::vector<GameOutcome> outcomes = {Finished(3, 80.0, 13), Finished(2, 100.0, 12), Lost(7, 13),
                                               Lost(6, 12),           Finished(1, 140.0, 13), endless};
    const LevelTable table(games, outcomes);
    ASSERT_EQ(table.Rows().size(), 3u);

    // Level 2 owns outcomes 0, 2 and 4: three stars in 80 s, lost after 7 of 13 lines, and one
    // star in 140 s.
    const LevelRow& two = table.Rows()[0];
    EXPECT_EQ(two.level, 2);
    EXPECT_EQ(two.lines, 13);
    EXPECT_EQ(two.games, 3);
    EXPECT_EQ(two.finished, 2);
    EXPECT_EQ(two.lost, 1);
    EXPECT_NEAR(two.FinishRate(), 66.667, 1e-3);
    EXPECT_DOUBLE_EQ(two.meanStars, 4.0 / 3.0);  // the lost game counts 0
    // The three-star and the one-star game fill the two ends of byStars; the lost game is in none
    // of the counts.
    EXPECT_EQ(two.byStars[0], 1);
    EXPECT_EQ(two.byStars[1], 0);
    EXPECT_EQ(two.byStars[2], 1);
    EXPECT_DOUBLE_EQ(*two.timeMedian, 110.0);  // of the finished games only
    // With two finish times the rank is 1.8 rounded up to 2, so the longer time is taken.
    EXPECT_DOUBLE_EQ(*two.time90, 140.0);
    EXPECT_DOUBLE_EQ(*two.lostLines, 7.0);
    EXPECT_NEAR(*two.lostShare, 100.0 * 7 / 13, 1e-9);

    // Level 1 has one finish and one loss after 6 of its 12 lines, so both shares are 50 %.
    const LevelRow& one = table.Rows()[1];
    EXPECT_EQ(one.level, 1);
    EXPECT_DOUBLE_EQ(one.FinishRate(), 50.0);
    EXPECT_DOUBLE_EQ(*one.lostShare, 50.0);

    const LevelRow& last = table.Rows()[2];
    EXPECT_EQ(last.level, PlannedGame::kEndless);
    EXPECT_DOUBLE_EQ(*last.timeMedian, 200.0);  // the endless game's length to its game over
    EXPECT_DOUBLE_EQ(*last.lostLines, 30.0);
}

TEST(LevelTableRows, ALevelWithoutAFinishHasNoFinishTime) {
    const LevelTable table = TableOfFinishes({0});
    EXPECT_FALSE(table.Rows()[0].timeMedian.has_value());
    // The two time cells stay empty instead of showing 0. The row ends with 20 lost games, 5.00
    // lines reached and 5 / 12 = 41.7 %.
    EXPECT_EQ(table.Csv().substr(table.Csv().find('\n') + 1), "1,12,20,0,0.0,0.000,0,0,0,,,20,5.00,41.7\n");
}

// One curve: how many of 20 games each level finishes, from level 1 up, and which checks it should
// pass.
struct CurveCase {
    const char* name;
    std::vector<int> finishedOfTwenty;
    /// Whether each check holds: levels 1-3, rises, falls, the floor, the last level.
    std::vector<bool> holds;
};

class LevelTableChecks : public testing::TestWithParam<CurveCase> {};

TEST_P(LevelTableChecks, NameWhatBreaksTheCurve) {
    const CurveCase& c = GetParam();
    const LevelTable table = TableOfFinishes(c.finishedOfTwenty);
    // The curve's length is passed as the number of the last level, so the check of the last level
    // looks at the final entry.
    const std::vector<CurveCheck> checks = table.Checks(static_cast<int>(c.finishedOfTwenty.size()));
    // The loop below indexes both lists together, so a difference in length has to end the test
    // here.
    ASSERT_EQ(checks.size(), c.holds.size());
    for (std::size_t i = 0; i < checks.size(); ++i)
        EXPECT_EQ(checks[i].holds, c.holds[i]) << checks[i].rule << ": " << checks[i].detail;
}

// Each case but Gentle bends that curve to break a chosen check. EarlyLoss shows that 90 % is too
// low for level 2 while 95 % passes. Wall breaks two at once: 10 to 1 of 20 is a fall of 45
// points, and 5 % is under the floor. The last level's check still holds there and fails only at
// the 95 % of LastTooEasy.
INSTANTIATE_TEST_SUITE_P(
    Curves, LevelTableChecks,
    testing::Values(
        CurveCase{"Gentle", {20, 19, 19, 17, 15, 12, 10, 8}, {true, true, true, true, true}},
        CurveCase{"EarlyLoss", {20, 18, 19, 17, 15, 12, 10, 8}, {false, true, true, true, true}},
        // 16 to 19 of 20 is a rise of 15 points; 19 to 16 a fall of 15, which is allowed.
        CurveCase{"Rise", {20, 19, 19, 16, 19, 17, 15, 12, 10, 8}, {true, false, true, true, true}},
        // 15 to 11 of 20 is a fall of 20 points.
        CurveCase{"Cliff", {20, 19, 19, 17, 15, 11, 10, 8}, {true, true, false, true, true}},
        CurveCase{"Wall", {20, 19, 19, 17, 15, 12, 10, 1}, {true, true, false, false, true}},
        CurveCase{"LastTooEasy", {20, 19, 19, 19, 19, 19, 19, 19}, {true, true, true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelTableText, MarkdownNamesTheCommandAndEveryLevelAndTheBrokenCheck) {
    const LevelTable table = TableOfFinishes({20, 10});
    const std::string markdown = table.Markdown("volley_report --seeds 1-20", "seeds 1 to 20", 2);
    EXPECT_NE(markdown.find("`volley_report --seeds 1-20`: seeds 1 to 20."), std::string::npos) << markdown;
    // The star counts start with three stars, and a level without a lost game gets a dash in the
    // last column.
    EXPECT_NE(markdown.find("| 1 | 12 | 20 | 100 % | 3.00 | 20 / 0 / 0 | 60.0 s | 60.0 s | – |"),
              std::string::npos)
        << markdown;
    // Ten games of three stars over 20 games make a mean of 1.50, and 5 of 13 lines is 38 %.
    EXPECT_NE(
        markdown.find("| 2 | 13 | 20 | 50 % | 1.50 | 10 / 0 / 0 | 60.0 s | 60.0 s | 5.0 of 13 (38 %) |"),
        std::string::npos)
        << markdown;
    EXPECT_NE(markdown.find("BROKEN: no level finishes more than 15 points less often than the one before it "
                            "(level 2 -50 points)"),
              std::string::npos)
        << markdown;
}

}  // namespace
}  // namespace volley_tools
