// The end of a turn: the last ball home starts the next one; in a level, a clear field with every
// line out finishes it with stars; the fast collect; and pickups that even the fastest ball at three
// times the game speed cannot fly through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "balls/BallCollector.h"
#include "core/EventManager.h"
#include "field/FieldFixture.h"
#include "persistence/SaveData.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EventRecorder.h"

namespace {

using testing_support::EventRecorder;
using volley::BallList;
using L = volley::MainGameLayout;

// Fires real balls at a live field, steps the game until they are home and counts the events that
// the end of the turn raises. The base fixture supplies the collector and a ball that lands almost
// at once. The level fixture switches the mode and fakes the finish conditions, and the
// parameterised fixtures add star results and pickup paths. Each recorder is created before the
// action it counts, and a test steps the game once more after the last ball is home before it
// reads the totals.
class TurnEndTest : public testing_support::FieldFixture {
protected:
    volley::BallCollector& Collector() { return *game.Scene().FindComponent<volley::BallCollector>(); }
    /// A ball that falls straight onto the collector from just above it.
    volley::Ball& DropBall(float x) { return FireBall({x, L::kFloorY + 0.3f}, {0.0f, -5.0f}); }
};

TEST_F(TurnEndTest, OnlyTheLastBallHomeStartsTheNextTurn) {
    EventRecorder<volley::NewTurnEvent> turns(game.GetEngine());
    EventRecorder<volley::FinishLevel> finishes(game.GetEngine());
    AddLine({{3, 5}}, LineY(1));
    game.SetSpeed(3.0f);
    DropBall(-1.0f);
    DropBall(0.0f);
    // It starts 2.0 above the floor against 0.3 for the other two. At about 5 units a second they
    // need roughly 0.06 s and this one 0.4 s, which leaves a gap where two are home and one is
    // flying.
    FireBall({1.0f, L::kFloorY + 2.0f}, {0.0f, -5.0f});  // arrives last
    game.StepUntil([] { return BallList::Instance()->pool.size() == 2; }, 2.0);
    EXPECT_EQ(BallList::Instance()->activeBalls.size(), 1u);
    EXPECT_EQ(turns.Count(), 0);
    EXPECT_FLOAT_EQ(game.GetEngine().Clock().SpeedFactor(), 3.0f);

    ASSERT_TRUE(WaitForBallsHome());
    game.Step();
    EXPECT_EQ(turns.Count(), 1);
    EXPECT_FLOAT_EQ(game.GetEngine().Clock().SpeedFactor(), 1.0f);
    EXPECT_EQ(BallList::Instance()->pool.size(), 3u);
    EXPECT_EQ(finishes.Count(), 0) << "the endless mode has no finish";
}

TEST_F(TurnEndTest, FastCollectGlidesEveryBallHomeInHalfASecond) {
    EventRecorder<volley::NewTurnEvent> turns(game.GetEngine());
    // A number as high as 500 keeps the block alive through half a second of hits, because the
    // test reads the same block again after the balls are home.
    AddLine({{3, 500}}, LineY(1));
    std::vector<volley::Ball*> balls;
    for (int i = 0; i < 5; ++i) {
        balls.push_back(&FireBall({-1.5f + 0.7f * static_cast<float>(i), 0.0f}, {3.0f, 9.0f}));
    }
    game.StepGameSeconds(0.5);
    ASSERT_EQ(BallList::Instance()->activeBalls.size(), 5u);

    // Time and block number are taken after the free flight and just before the press, so later
    // differences come from the glide alone.
    const double started = game.Now();
    const int pointBefore = Grid().lineBlock.front().front()->GetComponent<volley::Block>()->point;
    Collector().FastCollectBall();
    Collector().FastCollectBall();  // a second press in the same turn changes nothing
    EXPECT_EQ(game.LogLines().Count("total active balls : 5"), 1);
    // 0.45 s stops just short of the half-second glide. The wait below adds at most 0.2 s, and the
    // final check narrows the arrival to between 0.45 and 0.55 s.
    game.StepGameSeconds(0.45);
    EXPECT_EQ(BallList::Instance()->activeBalls.size(), 5u) << "still gliding";
    EXPECT_EQ(turns.Count(), 0);

    ASSERT_TRUE(WaitForBallsHome(0.2));
    game.Step();
    EXPECT_NEAR(game.Now() - started, 0.5, 0.05);
    EXPECT_EQ(turns.Count(), 1);
    EXPECT_EQ(BallList::Instance()->pool.size(), 5u) << "each ball at rest once";
    for (volley::Ball* ball : balls) EXPECT_FALSE(ball->Owner().IsActiveInScene());
    EXPECT_EQ(Grid().lineBlock.front().front()->GetComponent<volley::Block>()->point, pointBefore)
        << "gliding balls hit nothing";
}

// The second press would be ignored if the once-a-turn guard outlived its turn. The log line is
// therefore expected twice, once for each single-ball turn.
TEST_F(TurnEndTest, FastCollectIsAvailableAgainNextTurn) {
    FireBall({0.0f, 0.0f}, {2.0f, 9.0f});
    game.Step();
    Collector().FastCollectBall();
    ASSERT_TRUE(WaitForBallsHome(1.0));
    FireBall({0.0f, 0.0f}, {2.0f, 9.0f});
    game.Step();
    Collector().FastCollectBall();
    EXPECT_TRUE(WaitForBallsHome(1.0));
    EXPECT_EQ(game.LogLines().CountPrefix("total active balls : 1"), 2);
}

// --- Finishing a level ------------------------------------------------------------------------

class LevelFinishTest : public TurnEndTest {
protected:
    // Level 3 is both the selected and the current level, and the star tests store and read their
    // best under the same 3, so these numbers must change together.
    void Configure() override {
        game.Assets().GetGameMode().mode = volley::Mode::Level;
        game.Assets().GetGameMode().levelSelected = 3;
        volley::SaveData::SetCurrentLevel(3);
    }
    // The finish check takes the line value as the count of lines already out, so raising it to
    // the level's amount skips playing every turn.
    void AllLinesOut() { Spawner().ballPoint = Grid().levelGame->lineAmount; }
    /// Sets the time taken so far to `seconds` against thresholds of 60 and 30 seconds.
    void TimeTaken(double seconds) {
        // Less time is better, so the two-star limit lies below the one-star limit: 90 s earns one
        // star, 45 s two and 10 s three.
        Grid().levelGame->time1Star = 60;
        Grid().levelGame->time2Star = 30;
        // Moving the start back avoids playing the time out. The ball's fall in EndTurn still adds
        // a little, so the cases stay well away from 30 and 60.
        Grid().timeStart = game.Now() - seconds;
    }
    // A failed ASSERT here leaves only this helper, not the calling test, whose own checks then
    // run on a turn that has not ended.
    void EndTurn() {
        DropBall(0.0f);
        ASSERT_TRUE(WaitForBallsHome());
        game.Step();
    }
};

// The field is clear but AllLinesOut is not called. The same empty field does finish in the star
// tests, so a clear field alone must not be enough.
TEST_F(LevelFinishTest, LinesStillToComeOnlyStartTheNextTurn) {
    EventRecorder<volley::NewTurnEvent> turns(game.GetEngine());
    EventRecorder<volley::FinishLevel> finishes(game.GetEngine());
    EndTurn();
    EXPECT_EQ(turns.Count(), 1);
    EXPECT_EQ(finishes.Count(), 0);
}

// The opposite half of the condition: every line is out, but one block remains.
TEST_F(LevelFinishTest, ABlockLeftOnTheFieldIsNoFinish) {
    EventRecorder<volley::FinishLevel> finishes(game.GetEngine());
    AllLinesOut();
    AddLine({{3, 5}}, LineY(1));
    EndTurn();
    EXPECT_EQ(finishes.Count(), 0);
}

struct FinishCase {
    const char* name;
    int storedBest;
    double seconds;
    int stars;
    // The higher of storedBest and stars: 2 and 1 leave 2, while 2 and 3 give 3. A storedBest of 0
    // stands for a level without a result.
    int bestAfter;
    bool onlyAPickupLeft;
};

class LevelFinishStarsTest : public LevelFinishTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(LevelFinishStarsTest, AnnouncesTheStarsAndKeepsTheBest) {
    const FinishCase& c = GetParam();
    EventRecorder<volley::NewTurnEvent> turns(game.GetEngine());
    EventRecorder<volley::FinishLevel> finishes(game.GetEngine());
    volley::SaveData::SetStarLevel(3, c.storedBest);
    AllLinesOut();
    // The number 0 makes this item a pickup instead of a block.
    if (c.onlyAPickupLeft) AddLine({{5, 0}}, LineY(1));
    // Set last before the turn ends, since game time that passes after this call counts towards
    // the result.
    TimeTaken(c.seconds);
    EndTurn();
    EXPECT_EQ(turns.Count(), 1) << "the turn ends as always";
    ASSERT_EQ(finishes.Count(), 1);
    EXPECT_EQ(finishes.Events().front().starFinish, c.stars);
    EXPECT_EQ(volley::SaveData::GetStarLevel(3), c.bestAfter);
    EXPECT_TRUE(Collector().LevelFinished());
}

INSTANTIATE_TEST_SUITE_P(Results, LevelFinishStarsTest,
                         ::testing::Values(FinishCase{"BeatsTwoWithThree", 2, 10.0, 3, 3, false},
                                           FinishCase{"KeepsTwoAgainstOne", 2, 90.0, 1, 2, false},
                                           FinishCase{"KeepsAnEqualResult", 2, 45.0, 2, 2, false},
                                           FinishCase{"FirstResultIsStored", 0, 45.0, 2, 2, false},
                                           FinishCase{"APickupAloneCountsAsClear", 0, 10.0, 3, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Pickups and the fastest ball ------------------------------------------------------------

struct FastBallCase {
    const char* name;
    // 0 selects the fastest launch speed found in the player list, so the case follows the
    // configuration.
    float speed;  // world units per second of game time
    // Measured from straight up, positive to the right: 20 degrees gives a direction of about
    // (0.34, 0.94).
    float angleDegrees;
};

class FastBallPickupTest : public TurnEndTest, public ::testing::WithParamInterface<FastBallCase> {};

// The bonus is a fraction of the base speed, so 0.2 means 1.2 times kBallSpeed. An empty list
// gives 0.
float FastestLaunchSpeed(volley::ConfigAssets& assets) {
    float fastest = 0.0f;
    for (const auto& player : assets.GetPlayerList().list) {
        fastest = std::max(fastest, static_cast<float>(L::kBallSpeed) * (1.0f + player.ballSpeedBonus));
    }
    return fastest;
}

TEST_P(FastBallPickupTest, CollectsEveryPickupOnItsPath) {
    const FastBallCase& c = GetParam();
    const float speed = c.speed > 0.0f ? c.speed : FastestLaunchSpeed(game.Assets());
    const float angle = c.angleDegrees * 3.14159265f / 180.0f;
    const platform::Vec2 direction{std::sin(angle), std::cos(angle)};
    const platform::Vec2 from{0.0f, L::kLaunchY};

    // A pickup centred on the ball's path on every line it crosses, up to the ceiling.
    EventRecorder<volley::GetExtraBallEvent> collected(game.GetEngine());
    int placed = 0;
    for (int step = 1; step <= 9; ++step) {
        const float y = LineY(step);
        // Follows the straight path to the height of the line. The division needs a direction that
        // is not level, which holds for angles up to 25 degrees.
        const float x = from.x + direction.x / direction.y * (y - from.y);
        // Inverts ColumnX by rounding to the nearest column, so a point 2.4 block sizes right of
        // column 0 gives column 2.
        const int column = static_cast<int>(std::lround((x - Spawner().ColumnX(0)) / Grid().GetBlockSize()));
        if (column < 0 || column > 6) continue;
        // The pickup stands where the path crosses the line, not at the column centre.
        AddLine({{column, 0}}, y).front()->SetPosition({x, y});
        ++placed;
    }
    // Keeps a case from passing on a path that met hardly any lines.
    ASSERT_GE(placed, 5);
    game.StepGameSeconds(0.2);  // pickups armed and settled

    game.SetSpeed(3.0f);
    FireBall(from, direction * speed);
    // Running out of time does not fail by itself; the count checked next does.
    game.StepUntil([&] { return collected.Count() == placed; }, 3.0);
    EXPECT_EQ(collected.Count(), placed) << "at " << speed << " units per second";
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, FastBallPickupTest,
    ::testing::Values(FastBallCase{"FastestCharacterStraightUp", 0.0f, 0.0f},
                      FastBallCase{"FastestCharacterAslant", 0.0f, 20.0f},
                      FastBallCase{"EngineLimitStraightUp", platform::PhysicsWorld::kMaxSpeed, 0.0f},
                      FastBallCase{"EngineLimitAslant", platform::PhysicsWorld::kMaxSpeed, -25.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
