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

struct SpeedCase {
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
    for (const auto& ask : c.asks) ask(*speed);
    EXPECT_FLOAT_EQ(speed->Factor(), c.factor);
    EXPECT_EQ(speed->Reason(), c.reason);
    EXPECT_FLOAT_EQ(h.GetEngine().Clock().SpeedFactor(), c.factor);
    const double before = h.Now();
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
auto Choose(float factor) {
    return [factor](GameSpeed& s) { s.Choose(factor); };
}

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
