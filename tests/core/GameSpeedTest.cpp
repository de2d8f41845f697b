// The owner of the game speed: each way of asking gives its factor and its reason, and the clock
// follows; game time runs at that factor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameSpeed.h"
#include "platform/engine/SceneObject.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;
using volley::GameSpeed;
using volley::GameSpeedReason;

// Checks GameSpeed in a small scene of its own, from two sides. The first table makes a series of
// asks with no frames between them and expects the last to settle the factor, the reason and the
// engine clock. The second plays a turn moment by moment, running frames after each ask, to see
// when a long turn speeds up and what stops or restarts that. Both compare the owner's factor with
// the clock's, so the two cannot drift apart unnoticed.
struct SpeedCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    /// Asked in order; the last one decides.
    std::vector<std::function<void(GameSpeed&)>> asks;
    float factor;
    GameSpeedReason reason;
};

class GameSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(GameSpeedTest, TheLastAskDecidesTheFactorTheReasonAndTheClock) {
    const SpeedCase& c = GetParam();
    Harness h;
    GameSpeed* speed = nullptr;
    h.Load("Game",
           [&](platform::Scene& s) { speed = &s.CreateObject("GameSpeed").AddComponent<GameSpeed>(); });
    // Whatever the clock held before (a test, the scene before), the owner's word replaces it.
    h.SetSpeed(0.5f);
    // The asks follow one another without a frame, so only their order can matter.
    for (const auto& ask : c.asks) ask(*speed);
    EXPECT_FLOAT_EQ(speed->Factor(), c.factor);
    EXPECT_EQ(speed->Reason(), c.reason);
    EXPECT_FLOAT_EQ(h.GetEngine().Clock().SpeedFactor(), c.factor);
    const double before = h.Now();
    // Sixty frames of 1/60 s are one real second, so game time must advance by the factor itself:
    // 3 s when fast, 0 s when paused. No case in this table starts a turn, so the automatic
    // speed-up cannot disturb the sum.
    h.Step(60);
    EXPECT_NEAR(h.Now() - before, static_cast<double>(c.factor), 1e-4) << "a second of real time";
}

void Start(GameSpeed& s) {
    s.StartGame();
}
void Fast(GameSpeed& s) {
    s.Fast();
}
void TurnEnded(GameSpeed& s) {
    s.TurnEnded();
}
void Pause(GameSpeed& s) {
    s.Pause();
}
void Resume(GameSpeed& s) {
    s.Resume();
}
void GameOver(GameSpeed& s) {
    s.GameOver();
}
// The factor is captured by value, so the returned callable stays valid in the table after this
// call has ended.
auto Choose(float factor) {
    return [factor](GameSpeed& s) { s.Choose(factor); };
}

// Choose maps factors to reasons: zero or less becomes a pause with the factor held at 0 (so -2
// gives 0), 1 is normal, 3 is fast, and 2 keeps its value as a chosen one. Choosing 1 after a game
// over also shows that a choice lifts the stop.
INSTANTIATE_TEST_SUITE_P(
    Asks, GameSpeedTest,
    ::testing::Values(
        SpeedCase{"AGameStartsAtNormalSpeed", {Start}, 1.0f, GameSpeedReason::Normal},
        SpeedCase{"FastIsThreeTimes", {Start, Fast}, 3.0f, GameSpeedReason::Fast},
        SpeedCase{"TheTurnsEndBringsFastBackToNormal", {Fast, TurnEnded}, 1.0f, GameSpeedReason::Normal},
        SpeedCase{"APauseStopsAFastTurn", {Fast, Pause}, 0.0f, GameSpeedReason::Paused},
        // As the pause panel's close has always done: normal, not the fast of before.
        SpeedCase{
            "ResumingAfterAFastTurnsPauseIsNormal", {Fast, Pause, Resume}, 1.0f, GameSpeedReason::Normal},
        SpeedCase{"TheGameOverStops", {Fast, GameOver}, 0.0f, GameSpeedReason::Stopped},
        SpeedCase{"ChosenZeroIsAPause", {Choose(0.0f)}, 0.0f, GameSpeedReason::Paused},
        SpeedCase{"ChosenBelowZeroIsAPause", {Choose(-2.0f)}, 0.0f, GameSpeedReason::Paused},
        SpeedCase{"ChosenOneIsNormal", {GameOver, Choose(1.0f)}, 1.0f, GameSpeedReason::Normal},
        SpeedCase{"ChosenThreeIsFast", {Choose(3.0f)}, 3.0f, GameSpeedReason::Fast},
        SpeedCase{"AnyOtherFactorIsChosen", {Choose(2.0f)}, 2.0f, GameSpeedReason::Chosen}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// --- A turn that drags speeds itself up: 2 from 2 s of real time after the shot, 3 from 5 s. ---

struct Moment {
    /// Asked first (may be empty); then `frames` frames of 1/60 s run.
    std::function<void(GameSpeed&)> ask;
    // May be 0, which checks the effect of the ask itself before any frame has run.
    int frames;
    float factor;
    GameSpeedReason reason;
};

struct SpeedUpCase {
    std::string name;
    // Played in order on one GameSpeed, so each moment starts from the state and turn time the
    // last one left.
    std::vector<Moment> moments;
};

class GameSpeedUpTest : public ::testing::TestWithParam<SpeedUpCase> {};

TEST_P(GameSpeedUpTest, TheFactorFollowsTheTurnsRealTime) {
    Harness h;
    GameSpeed* speed = nullptr;
    h.Load("Game",
           [&](platform::Scene& s) { speed = &s.CreateObject("GameSpeed").AddComponent<GameSpeed>(); });
    // This frame runs before the game starts and is not part of the count in `at`.
    h.Step();
    speed->StartGame();
    int at = 0;
    for (const Moment& m : GetParam().moments) {
        // A nullptr in the table makes an empty std::function, which would throw if called; such a
        // moment only lets time pass.
        if (m.ask) m.ask(*speed);
        h.Step(m.frames);
        at += m.frames;
        // The running total, not the moment's own frames, so a failure can be placed on the turn's
        // time line.
        SCOPED_TRACE("after frame " + std::to_string(at));
        EXPECT_FLOAT_EQ(speed->Factor(), m.factor);
        EXPECT_EQ(speed->Reason(), m.reason);
        EXPECT_FLOAT_EQ(h.GetEngine().Clock().SpeedFactor(), m.factor);
    }
}

// Starts the turn whose real time is measured; StartGame alone never leads to a speed-up.
void Shot(GameSpeed& s) {
    s.TurnStarted();
}
auto AutoSpeedUp(bool on) {
    return [on](GameSpeed& s) { s.SetAutoSpeedUp(on); };
}

constexpr GameSpeedReason kNormal = GameSpeedReason::Normal;
constexpr GameSpeedReason kSpedUp = GameSpeedReason::SpedUp;

// Frame counts sit just either side of the thresholds: 118 frames are 1.97 s and still normal, 122
// are 2.03 s and doubled, 124 are 2.07 s and still doubled, 130 are 2.17 s and tripled. In the
// pause case 60 + 56 = 116 counted frames stay normal and 8 more pass two seconds; had the 600
// paused frames counted, the speed-up would have come at once on resuming.
INSTANTIATE_TEST_SUITE_P(
    Turns, GameSpeedUpTest,
    ::testing::Values(SpeedUpCase{"ATurnShorterThanTwoSecondsIsUnchanged",
                                  {{Shot, 118, 1.0f, kNormal}, {TurnEnded, 200, 1.0f, kNormal}}},
                      SpeedUpCase{"TwoFromTwoSecondsAndThreeFromTwoPointOneUntilTheTurnEnds",
                                  {{Shot, 118, 1.0f, kNormal},
                                   {nullptr, 4, 2.0f, kSpedUp},
                                   {nullptr, 2, 2.0f, kSpedUp},
                                   {nullptr, 6, 3.0f, kSpedUp},
                                   {nullptr, 600, 3.0f, kSpedUp},
                                   {TurnEnded, 400, 1.0f, kNormal}}},
                      SpeedUpCase{"NoTurnNoSpeedUp", {{nullptr, 400, 1.0f, kNormal}}},
                      SpeedUpCase{"ThePauseIsNotCounted",
                                  {{Shot, 60, 1.0f, kNormal},
                                   {Pause, 600, 0.0f, GameSpeedReason::Paused},
                                   {Resume, 56, 1.0f, kNormal},
                                   {nullptr, 8, 2.0f, kSpedUp}}},
                      SpeedUpCase{"ResumingASpedUpTurnSpeedsItUpAgain",
                                  {{Shot, 123, 2.0f, kSpedUp},
                                   {Pause, 10, 0.0f, GameSpeedReason::Paused},
                                   {Resume, 1, 2.0f, kSpedUp}}},
                      SpeedUpCase{"SwitchedOffItNeverSpeedsUp",
                                  {{AutoSpeedUp(false), 0, 1.0f, kNormal}, {Shot, 400, 1.0f, kNormal}}},
                      SpeedUpCase{"SwitchedOffInASpedUpTurnItIsNormalAtOnce",
                                  {{Shot, 123, 2.0f, kSpedUp},
                                   {AutoSpeedUp(false), 0, 1.0f, kNormal},
                                   {nullptr, 400, 1.0f, kNormal}}},
                      SpeedUpCase{"TheFastControlGoesStraightToThreeAndStays",
                                  {{Shot, 123, 2.0f, kSpedUp}, {Fast, 400, 3.0f, GameSpeedReason::Fast}}},
                      SpeedUpCase{
                          "AChosenFactorIsLeftAlone",
                          {{Shot, 10, 1.0f, kNormal}, {Choose(0.5f), 600, 0.5f, GameSpeedReason::Chosen}}},
                      SpeedUpCase{"TheGameOverEndsTheTurn",
                                  {{Shot, 123, 2.0f, kSpedUp},
                                   {GameOver, 400, 0.0f, GameSpeedReason::Stopped},
                                   {Resume, 400, 1.0f, kNormal}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
