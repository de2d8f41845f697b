// New lines: their number from the line value (sometimes doubled), the free cell and its pickup,
// the thinning that never empties a line, and the level's line limit.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/EventManager.h"
#include "core/PoolingSystem.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "field/ExtraBall.h"
#include "persistence/SaveData.h"
#include "platform/engine/SceneObject.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using volley::BlockManager;
using volley::BlockSpawner;

// Makes lines through CreateNewLine, reduces each to a LineShape and checks its numbers, columns
// and pickups, then plays whole turns in a level up to its line limit. Rules are written into the
// spawner's levelGame after the scene has loaded and apply to the lines made afterwards.
// SpawnLines examines each line at the front of the grid and removes it before making the next,
// without stepping a frame. LineSpawnerTest starts from an emptied field, while LevelLinesTest
// keeps the line made at load and drives turns through NewTurnEvent.
struct LineShape {
    int blocks = 0;
    int pickups = 0;
    std::set<int> numbers;
    std::set<int> columns;
};

// Sets drop duplicates, and the checks rely on that: one entry in numbers means that all blocks
// agree, and fewer columns than objects means that two objects share a cell.
LineShape ShapeOf(const BlockManager::Line& line) {
    LineShape shape;
    for (platform::SceneObject* object : line) {
        if (const volley::Block* block = object->GetComponent<volley::Block>()) {
            ++shape.blocks;
            shape.numbers.insert(block->point);
            shape.columns.insert(block->positionInLine);
        } else {
            ++shape.pickups;
            // Precondition: an object without a Block carries an ExtraBall, because its column is
            // read from that component.
            shape.columns.insert(object->GetComponent<volley::ExtraBall>()->positionInLine);
        }
    }
    return shape;
}

/// Spawns `count` lines one after the other, handing each to `check` and then taking it off the
/// field so that the field never fills.
template <class Check>
void SpawnLines(int count, Check check) {
    BlockManager& grid = *BlockManager::Instance();
    BlockSpawner& spawner = *BlockSpawner::Instance();
    for (int i = 0; i < count; ++i) {
        spawner.CreateNewLine();
        // ballPoint is read after the line is made, so the check receives the value already raised
        // for this line: starting at 0 with a step of 1, the first check sees 1. The shape has to
        // be taken before RemoveLine sends the objects away.
        check(spawner.ballPoint, ShapeOf(grid.lineBlock.front()));
        grid.RemoveLine(0);
    }
}

class LineSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadMainGame();
        // Pooled objects report their return only once they have been out for a moment.
        game.StepGameSeconds(0.2);
        // Takes off the line that came with the scene, so that the tests meet only lines they made
        // themselves.
        BlockManager::Instance()->RemoveLastLines(BlockManager::Instance()->GetTotalLine());
    }
    // Returns the spawner's own rules by reference; a copy would leave the lines made by the tests
    // unaffected.
    volley::Level& Rules() { return *BlockSpawner::Instance()->levelGame; }

    GameHarness game;
};

TEST_F(LineSpawnerTest, BlocksOfALineCarryTheLineValueOrTwiceIt) {
    Rules().blockPointIncrease = 1;
    Rules().blockPointRate = 50;
    // From 0 with a step of 1, the 200 lines carry the values 1 to 200. The value is never 0 at a
    // check, so a plain number and its double always differ.
    BlockSpawner::Instance()->ballPoint = 0;
    bool sawPlain = false;
    bool sawDoubled = false;
    SpawnLines(200, [&](int lineValue, const LineShape& shape) {
        ASSERT_EQ(shape.numbers.size(), 1u) << "all blocks of a line carry one number";
        const int number = *shape.numbers.begin();
        EXPECT_TRUE(number == lineValue || number == 2 * lineValue) << number << " on line " << lineValue;
        sawPlain |= number == lineValue;
        sawDoubled |= number == 2 * lineValue;
    });
    EXPECT_EQ(BlockSpawner::Instance()->ballPoint, 200);
    // Both kinds are left to chance at a rate of 50, and over 200 lines the odds of missing either
    // one are negligible.
    EXPECT_TRUE(sawPlain && sawDoubled);
}

TEST_F(LineSpawnerTest, ANegativeDoubleRateNeverDoubles) {
    Rules().blockPointRate = -1;
    SpawnLines(100, [](int lineValue, const LineShape& shape) {
        EXPECT_EQ(shape.numbers, std::set<int>{lineValue});
    });
}

// --- The line value at the 32-bit limit: long games and large authored steps stop there. ---

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();

// One line made from a known state: the spawner's value before it, the step added, and the numbers
// expected for a plain and for a doubled line. Both results are capped at the largest 32-bit
// value.
struct LineValueCase {
    const char* name;
    std::int32_t before;
    std::int32_t increase;
    std::int32_t lineValue;
    /// The number of a doubled line.
    std::int32_t doubled;
};

class LineValueLimitTest : public LineSpawnerTest, public ::testing::WithParamInterface<LineValueCase> {};

TEST_P(LineValueLimitTest, TheLineValueAndItsBlocksStopAtTheLargestNumber) {
    const LineValueCase& c = GetParam();
    Rules().blockPointIncrease = c.increase;
    // A roll of 0 to 100 is never above 100 and always above -1: every line doubled, or none.
    for (const float rate : {-1.0f, 100.0f}) {
        SCOPED_TRACE(rate < 0.0f ? "plain" : "doubled");
        Rules().blockPointRate = rate;
        // Set again for each rate, because the line made in the previous round has already raised
        // the value.
        BlockSpawner::Instance()->ballPoint = c.before;
        SpawnLines(1, [&](int lineValue, const LineShape& shape) {
            EXPECT_EQ(lineValue, c.lineValue);
            EXPECT_EQ(shape.numbers, std::set<int>{rate < 0.0f ? c.lineValue : c.doubled});
        });
    }
}

// The last two cases stand on either side of the limit for doubling: 1073741823 doubled is
// 2147483646, one below the largest value, while 1073741824 doubled would be 2147483648 and stops
// at 2147483647. In the large-step cases the sum itself passes the limit, so it must be capped
// before any doubling.
INSTANTIATE_TEST_SUITE_P(
    Edges, LineValueLimitTest,
    ::testing::Values(LineValueCase{"AtTheLimit", kLargest, 1, kLargest, kLargest},
                      LineValueCase{"OneBelow", kLargest - 1, 1, kLargest, kLargest},
                      LineValueCase{"OneBelowByALargerStep", kLargest - 1, 5, kLargest, kLargest},
                      LineValueCase{"LargestStep", 3, kLargest, kLargest, kLargest},
                      LineValueCase{"LargeStepOnALargeValue", 2000000000, 2000000000, kLargest, kLargest},
                      LineValueCase{"DoubledJustFits", 1073741822, 1, 1073741823, kLargest - 1},
                      LineValueCase{"DoubledStopsAtTheLimit", 1073741823, 1, 1073741824, kLargest}),
    [](const auto& info) { return std::string(info.param.name); });

// At most one of the two flags is set; with neither, the count of pickups is checked against a
// band around half.
struct PickupCase {
    const char* name;
    float extraBallRate;
    bool always;
    bool never;
};

class PickupRateTest : public LineSpawnerTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupRateTest, TheFreeCellHoldsAPickupByTheRate) {
    Rules().extraBallRate = GetParam().extraBallRate;
    int withPickup = 0;
    SpawnLines(200, [&](int, const LineShape& shape) {
        EXPECT_LE(shape.pickups, 1);
        EXPECT_GE(shape.blocks, 1) << "a line always keeps a block";
        // The upper bound of six on the next line comes from the seven columns less the one that
        // is kept free of blocks.
        EXPECT_LE(shape.blocks, 6);
        // Every object stands in its own column of the field.
        EXPECT_EQ(shape.columns.size(), static_cast<size_t>(shape.blocks + shape.pickups));
        EXPECT_TRUE(shape.columns.empty() || (*shape.columns.begin() >= 0 && *shape.columns.rbegin() < 7));
        // Without a pickup every thinning attempt removes a block: two to five of the six.
        if (shape.pickups == 0) {
            EXPECT_LE(shape.blocks, 4);
        }
        withPickup += shape.pickups;
    });
    if (GetParam().always) {
        EXPECT_EQ(withPickup, 200);
    } else if (GetParam().never) {
        EXPECT_EQ(withPickup, 0);
    } else {
        // About 100 of the 200 lines should hold a pickup. The standard deviation is about 7, so
        // limits 40 away on each side leave chance failures very unlikely.
        EXPECT_GT(withPickup, 60);
        EXPECT_LT(withPickup, 140);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, PickupRateTest,
                         ::testing::Values(PickupCase{"Always", 100.0f, true, false},
                                           PickupCase{"Never", -1.0f, false, true},
                                           PickupCase{"Half", 50.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineSpawnerTest, ThinningRemovesBetweenTwoAndFiveBlocks) {
    // Without pickups, each removal in the thinning takes a block, so the sizes follow directly:
    // six less five leaves 1, and six less two leaves 4.
    Rules().extraBallRate = -1;
    std::set<int> sizes;
    SpawnLines(400, [&](int, const LineShape& shape) { sizes.insert(shape.blocks); });
    // The sets must be equal, so each size from 1 to 4 has to turn up at least once; the 400 lines
    // make a missing size improbable.
    EXPECT_EQ(sizes, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(LineSpawnerTest, EveryObjectOfALineGoesBackToThePool) {
    // Thinned blocks and an unused pickup leave in the frame they were handed out; a line taken off
    // later returns the rest. Nothing may be stranded outside the pool, or it would grow turn by turn.
    volley::PoolingSystem& pool = *volley::PoolingSystem::Instance();
    BlockManager& grid = *BlockManager::Instance();
    Rules().extraBallRate = 50;
    for (int i = 0; i < 60; ++i) {
        BlockSpawner::Instance()->CreateNewLine();
        // The same wait as in SetUp, repeated for each line: removed at once, its objects would
        // not yet report their return to the pool.
        game.StepGameSeconds(0.2);
        grid.RemoveLine(0);
        game.Step();
    }
    EXPECT_TRUE(pool.GetListActiveObject(volley::PoolID::Block)->empty());
    EXPECT_TRUE(pool.GetListActiveObject(volley::PoolID::ExtraBall)->empty());
    // The two lists above show just what the pool counts as handed out. Searching the scene as
    // well would reveal an object that the pool has lost track of.
    EXPECT_EQ(game.Scene().FindComponents<volley::Block>().size(), 0u);
    EXPECT_EQ(game.Scene().FindComponents<volley::ExtraBall>().size(), 0u);
}

TEST(LineSpawnerSeed, TheSameSeedBuildsTheSameLines) {
    auto lines = [](std::uint64_t seed) {
        GameHarness game;
        // Seeded before the scene loads, so that numbers drawn during the load repeat too; seeding
        // later would let the two runs start from different scenes.
        game.GetEngine().RandomNumbers().Seed(seed);
        game.LoadMainGame();
        game.Step();
        // Holds copies of columns and numbers rather than object pointers, since the harness and
        // its scene are gone when the results are compared.
        std::vector<std::pair<std::set<int>, std::set<int>>> made;
        for (int i = 0; i < 20; ++i) {
            BlockSpawner::Instance()->CreateNewLine();
            const LineShape shape = ShapeOf(BlockManager::Instance()->lineBlock.front());
            made.emplace_back(shape.columns, shape.numbers);
            BlockManager::Instance()->RemoveLine(0);
        }
        return made;
    };
    EXPECT_EQ(lines(7), lines(7));
    EXPECT_NE(lines(7), lines(8));
}

// --- The level's line limit -------------------------------------------------------------------

class LevelLinesTest : public ::testing::Test {
protected:
    void LoadLevel(int levelSelected) {
        // Mode and level are set before the load because the scene takes its level from them as it
        // starts.
        game.Assets().GetGameMode().mode = volley::Mode::Level;
        game.Assets().GetGameMode().levelSelected = levelSelected;
        game.LoadMainGame();
        game.Step();
    }
    /// One turn of the field with the oldest lines taken off, so the field never reaches the end.
    void PlayTurn() {
        BlockManager& grid = *BlockManager::Instance();
        while (grid.GetTotalLine() > 2) grid.RemoveLine(grid.GetTotalLine() - 1);
        // The event is only queued here; the second of game time that follows lets it be delivered
        // and the half-second move of the field finish.
        volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
        game.StepGameSeconds(1.0);
    }

    GameHarness game;
};

TEST_F(LevelLinesTest, TheChosenLevelHasItsIndexPlusElevenLines) {
    LoadLevel(4);
    // Compares addresses: the grid must point at the entry in the level list itself, not at a
    // copy. The index counts from zero, so level 4 has 4 + 11 = 15 lines.
    EXPECT_EQ(BlockManager::Instance()->levelGame, &game.Assets().GetLevelDesign().list.at(4));
    EXPECT_EQ(BlockManager::Instance()->levelGame->lineAmount, 15);
    EXPECT_EQ(BlockSpawner::Instance()->levelGame->lineAmount, 15);
}

TEST_F(LevelLinesTest, AfterTheLastLineTheFieldOnlyMovesDown) {
    LoadLevel(1);  // 12 lines
    BlockSpawner& spawner = *BlockSpawner::Instance();
    // The load has already made the first line, which is why the loop starts at turn 2 and needs
    // eleven turns to reach twelve lines.
    ASSERT_EQ(spawner.lineAmount, 1);
    for (int turn = 2; turn <= 12; ++turn) {
        // Asked before the turn is played: with eleven lines made, the answer must still be no,
        // and it changes only after the twelfth.
        EXPECT_FALSE(spawner.isSpawnAllLineInLevel()) << "before line " << turn;
        PlayTurn();
        EXPECT_EQ(spawner.lineAmount, turn);
    }
    EXPECT_TRUE(spawner.isSpawnAllLineInLevel());

    BlockManager& grid = *BlockManager::Instance();
    while (grid.GetTotalLine() > 1) grid.RemoveLine(grid.GetTotalLine() - 1);
    // The field is down to one line by now, so an unwanted new line would show in the total. The
    // position is copied before the turn to measure the step down.
    const platform::Vec2 before = grid.lineBlock.front().front()->Position();
    volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
    game.StepGameSeconds(1.0);
    EXPECT_EQ(spawner.lineAmount, 12) << "no line after the level's last";
    EXPECT_EQ(grid.GetTotalLine(), 1);
    EXPECT_NEAR(grid.lineBlock.front().front()->Position().y, before.y - grid.GetBlockSize(), 1e-4f);
}

TEST_F(LevelLinesTest, ASavedEndlessGameIsIgnoredAndKeptInTheLevelMode) {
    // Written before the load, so a saved game already exists when the level scene starts and has
    // to choose between loading it and beginning anew.
    volley::SaveData::AddSaveLevel();
    LoadLevel(2);
    EXPECT_TRUE(game.LogLines().Contains("new level"));
    EXPECT_FALSE(game.LogLines().Contains("load old level"));
    EXPECT_TRUE(volley::SaveData::isHaveSaveLevel());
}

}  // namespace
