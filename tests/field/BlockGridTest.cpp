// The grid's own rules: the clear test, the stars of a finished level, taking the lowest lines off,
// the move of the field, and what a save writes.
#include <gtest/gtest.h>

#include "field/FieldFixture.h"
#include "persistence/DataHandle.h"
#include "persistence/SaveData.h"

namespace {

using testing_support::Cell;
using volley::BlockManager;

// Lays out small fields by hand and checks what the grid answers or does with them. AddLine puts a
// line at the front of lineBlock, so index 0 is the line added last, whatever height the test gave
// it. The parameterised suites derive from this fixture and set up the scene anew for each case,
// so no case sees another's lines. Tests of the downward move advance game time through the
// harness, since that move plays out over several frames.
class BlockGridTest : public testing_support::FieldFixture {};

// Each inner list is one line of {column, point} cells, and point 0 makes a pickup: {{3, 0}} is a
// line with a single pickup in column 3.
struct ClearCase {
    const char* name;
    std::vector<std::vector<Cell>> lines;
    bool clear;
};

class ClearFieldTest : public BlockGridTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearFieldTest, CountsAsClearOnlyWhenNothingButOnePickupIsLeft) {
    int stepsDown = 0;
    // The increment comes first, so the first line stands one step below the spawn height and each
    // later one a step lower, which keeps the lines from overlapping.
    for (const auto& cells : GetParam().lines) AddLine(cells, LineY(++stepsDown));
    // Dropping the lines logged during setup makes the counts below cover just the two queries.
    game.LogLines().Clear();
    // The quiet query first: it gives the same answer and writes nothing.
    const BlockManager& grid = Grid();
    EXPECT_EQ(grid.FieldIsClear(), GetParam().clear);
    EXPECT_EQ(game.LogLines().Count("total row : " + std::to_string(GetParam().lines.size())), 0);
    EXPECT_EQ(Grid().isClearAllBlock(), GetParam().clear);
    EXPECT_EQ(game.LogLines().Count("total row : " + std::to_string(GetParam().lines.size())), 1);
}

INSTANTIATE_TEST_SUITE_P(Fields, ClearFieldTest,
                         ::testing::Values(ClearCase{"Empty", {}, true},
                                           ClearCase{"OnePickup", {{{3, 0}}}, true},
                                           ClearCase{"OneBlock", {{{3, 4}}}, false},
                                           ClearCase{"BlockAndPickup", {{{2, 4}, {3, 0}}}, false},
                                           ClearCase{"TwoPickups", {{{2, 0}, {3, 0}}}, false},
                                           ClearCase{"PickupsOnTwoLines", {{{3, 0}}, {{4, 0}}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StarCase {
    double seconds;
    int stars;
};

class StarsTest : public BlockGridTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsTest, AreCountedFromTheTimeTaken) {
    Grid().levelGame->time1Star = 60;
    Grid().levelGame->time2Star = 30;
    // The start is moved back instead of stepping the clock: with 45 seconds, the time taken lies
    // between the limits of 30 and 60 and earns two stars.
    Grid().timeStart = game.Now() - GetParam().seconds;
    game.LogLines().Clear();
    EXPECT_EQ(Grid().GetStarFinishLevel(), GetParam().stars);
    EXPECT_EQ(game.LogLines().CountPrefix("finish time : "), 1);
}

// A time equal to a limit earns the fewer stars: 60.0 gives 1 and 30.0 gives 2, while 29.5 gives
// 3.
INSTANTIATE_TEST_SUITE_P(Times, StarsTest,
                         ::testing::Values(StarCase{75.0, 1}, StarCase{60.0, 1}, StarCase{45.0, 2},
                                           StarCase{30.0, 2}, StarCase{29.5, 3}, StarCase{0.0, 3}));

TEST_F(BlockGridTest, StarsAreReadFromTheClockAnewAtEveryCall) {
    Grid().levelGame->time1Star = 60;
    Grid().levelGame->time2Star = 30;
    Grid().timeStart = game.Now() - 29.0;
    EXPECT_EQ(Grid().GetStarFinishLevel(), 3);
    // The time taken goes from 29 to 31 seconds and so passes the 30-second limit; a result kept
    // from the first call would still say 3.
    game.StepGameSeconds(2.0);
    EXPECT_EQ(Grid().GetStarFinishLevel(), 2);
}

// Three lines are asked for in each case: five leave two, while two leave none and play no sound
// because fewer than three were there to take.
struct RemoveCase {
    int linesOnField;
    int linesLeft;
    int sounds;
};

class RemoveLastLinesTest : public BlockGridTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveLastLinesTest, TakesTheLowestLinesOffAndSoundsWhenAllThreeWent) {
    std::vector<BlockManager::Line> lines;  // newest first, as in the grid
    // Counts down so that the lowest line is added first and the one nearest the spawn height
    // last. Inserting at the front keeps this list in the grid's own order, so equal indices can
    // be compared below.
    for (int i = GetParam().linesOnField; i >= 1; --i)
        lines.insert(lines.begin(), AddLine({{i % 7, 5}}, LineY(i)));
    Grid().RemoveLastLines(3);
    ASSERT_EQ(Grid().GetTotalLine(), GetParam().linesLeft);
    for (int i = 0; i < GetParam().linesLeft; ++i)
        EXPECT_EQ(Grid().lineBlock[i], lines[i]) << "the newest stay";
    for (size_t i = GetParam().linesLeft; i < lines.size(); ++i)
        EXPECT_FALSE(lines[i].front()->IsActiveInScene());
    EXPECT_EQ(Sounds().PlayCount(BlockManager::removeRowsSound), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Fields, RemoveLastLinesTest,
                         ::testing::Values(RemoveCase{5, 2, 1}, RemoveCase{3, 0, 1}, RemoveCase{2, 0, 0},
                                           RemoveCase{0, 0, 0}));

TEST_F(BlockGridTest, TheFieldMovesDownOneStepInHalfASecondOfGameTime) {
    const auto upper = AddLine({{1, 5}, {4, 0}}, LineY(1));
    const auto lower = AddLine({{2, 5}}, LineY(2));
    auto heights = [&] {
        return std::vector<float>{upper[0]->Position().y, upper[1]->Position().y, lower[0]->Position().y};
    };
    const std::vector<float> before = heights();
    Grid().MoveLineDown();
    // Half of the move's duration, so the line must have left its old height without having
    // reached the new one.
    game.StepGameSeconds(0.25);
    EXPECT_LT(heights()[0], before[0]);
    EXPECT_GT(heights()[0], before[0] - Grid().GetBlockSize()) << "still on its way";
    // Brings the total to 0.55 seconds, a little past the half second, so that the last frame of
    // the move has surely run.
    game.StepGameSeconds(0.3);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(heights()[i], before[i] - Grid().GetBlockSize(), 1e-5f);
}

TEST_F(BlockGridTest, AtGameSpeedThreeTheMoveTakesAThirdOfTheTime) {
    const auto line = AddLine({{1, 5}}, LineY(1));
    const float target = line[0]->Position().y - Grid().GetBlockSize();
    game.SetSpeed(3.0f);
    Grid().MoveLineDown();
    const int framesAtThree = [&] {
        int frames = 0;
        // The frame cap ends the loop if the line never arrives; the upper bound below then fails
        // instead of the test hanging.
        while (std::abs(line[0]->Position().y - target) > 1e-5f && frames < 1000) {
            game.Step();
            ++frames;
        }
        return frames;
    }();
    // 0.5 s of game time at three times the speed: 10 frames of 1/60 s, give or take the last one.
    EXPECT_GE(framesAtThree, 10);
    EXPECT_LE(framesAtThree, 11);
}

TEST_F(BlockGridTest, MoveUpLiftsTheFieldAtOnce) {
    const auto line = AddLine({{1, 5}}, LineY(3));
    const float y = line[0]->Position().y;
    Grid().MoveLineUp();
    // No frame is stepped between the call and this check, so the lift may not be spread over time
    // as the move down is.
    EXPECT_FLOAT_EQ(line[0]->Position().y, y + Grid().GetBlockSize());
}

TEST_F(BlockGridTest, TheSaveRecordListsTheNewestLineFirstAndPickupsAtZero) {
    // Added first and therefore the older line: it must come out as lines[1] of the record, behind
    // the line added next.
    AddLine({{0, 12}, {4, 0}}, LineY(2));
    AddLine({{6, 3}}, LineY(1));
    Grid().score = 321;
    // This value, and not the launcher's number of balls, is what the record must carry as
    // amountBalls.
    Spawner().ballPoint = 17;
    const volley::LevelData record = Grid().MakeSaveRecord();
    ASSERT_EQ(record.lines.size(), 2u);
    EXPECT_EQ(record.lines[0], (std::vector<volley::ItemSaveData>{{volley::PoolID::Block, 6, 3}}));
    EXPECT_EQ(record.lines[1], (std::vector<volley::ItemSaveData>{{volley::PoolID::Block, 0, 12},
                                                                  {volley::PoolID::ExtraBall, 4, 0}}));
    EXPECT_EQ(record.userPoint, 321);
    EXPECT_EQ(record.amountBalls, 17);
}

}  // namespace
