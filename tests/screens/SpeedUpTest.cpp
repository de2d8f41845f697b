// A turn that never drags, played through the pointer: the volley's balls still to leave count down
// beside the launch point, the turn speeds itself up from 2 s and 2.1 s of real time with its "x2"
// and "x3" mark, the fast control goes straight to 3, and the pause panel's switch turns it all off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/GameSpeed.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/TextLabel.h"
#include "platform/render/UIText.h"
#include "scenes/HudLayout.h"
#include "scenes/MainGameScene.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::GameSpeedReason;
using volley::HudNames;

GameHarnessOptions NoAdverts() {
    GameHarnessOptions options;
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

class SpeedUpTest : public ::testing::Test {
protected:
    SpeedUpTest() : game(NoAdverts()) {
        game.LoadMainGame();
        game.Step(2);
        speed = game.Scene().FindComponent<volley::GameSpeed>();
        launch = game.Scene().Find("LaunchPoint")->Position();
        toLaunch =
            game.Scene().Find(volley::MainGameLayout::kToLaunchName)->GetComponent<platform::TextLabel>();
        volley::BallSpawner::Instance()->numberOfBalls = 40;
    }
    /// A drag out along `degrees` from vertical (positive to the left), released: the volley leaves
    /// in the release's frame.
    void Shoot(float degrees = -6.0f) {
        const platform::Vec2 direction = platform::Vec2{0.0f, 1.0f}.Rotated(degrees);
        game.Swipe(launch + direction * 0.8f, launch + direction * 2.6f);
    }
    std::string Mark() {
        platform::SceneObject* mark = game.Scene().Find(HudNames::kSpeedMark)->FindChild("Mark");
        return mark->IsActiveInScene() ? mark->GetComponent<platform::UIText>()->text : "";
    }
    bool TurnOver() {
        return volley::BallList::Instance()->activeBalls.empty() && !volley::BallSpawner::isSpawning;
    }

    GameHarness game;
    volley::GameSpeed* speed = nullptr;
    platform::Vec2 launch;
    platform::TextLabel* toLaunch = nullptr;
};

TEST_F(SpeedUpTest, ALongTurnCountsItsBallsDownAndSpeedsUpWithItsMarkUntilItEnds) {
    EXPECT_FALSE(toLaunch->IsEnabled()) << "no count before a volley";
    // Flat: the balls bounce between the walls for a while.
    Shoot(-74.0f);
    // The balls still to leave, as the frames show them, until the last has left.
    std::vector<int> counts;
    int frames = 0;
    while (volley::BallSpawner::isSpawning && frames < 600) {
        if (toLaunch->IsEnabled()) {
            const int left = std::stoi(toLaunch->text.substr(1));
            if (counts.empty() || counts.back() != left) counts.push_back(left);
        }
        EXPECT_EQ(toLaunch->text[0], 'x');
        game.Step();
        ++frames;
        if (frames == 115) {
            EXPECT_FLOAT_EQ(speed->Factor(), 1.0f) << "normal for the first 2 s";
            EXPECT_EQ(Mark(), "");
        }
        if (frames == 123) {
            EXPECT_FLOAT_EQ(speed->Factor(), 2.0f) << "the launch runs in game time: it speeds up too";
            EXPECT_EQ(Mark(), "x2");
        }
    }
    ASSERT_FALSE(counts.empty());
    EXPECT_LE(counts.front(), 39);
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_LT(counts[i], counts[i - 1]) << "it counts down";
    EXPECT_EQ(counts.back(), 1);
    game.Step(2);
    EXPECT_FALSE(toLaunch->IsEnabled()) << "hidden once the last ball has left";

    // The volley bounces on between the walls past 2.1 s.
    ASSERT_TRUE(game.StepUntil([&] { return speed->TurnSeconds() >= 2.15f || TurnOver(); }, 60.0));
    ASSERT_FALSE(TurnOver());
    EXPECT_FLOAT_EQ(speed->Factor(), 3.0f);
    EXPECT_EQ(Mark(), "x3");
    EXPECT_EQ(game.LogLines().Count("speed up x3"), 1);
    EXPECT_EQ(game.LogLines().Count("speed up x2"), 1);
    ASSERT_TRUE(game.StepUntil([&] { return TurnOver(); }, 120.0));
    game.Step(2);
    EXPECT_FLOAT_EQ(speed->Factor(), 1.0f);
    EXPECT_EQ(Mark(), "");
}

TEST_F(SpeedUpTest, TheFastControlGoesStraightToThreeWithItsMark) {
    Shoot();
    ASSERT_TRUE(
        game.StepUntil([&] { return game.Scene().Find(HudNames::kFastButton)->IsActiveInScene(); }, 10.0));
    ASSERT_TRUE(game.PressButton(HudNames::kFastButton));
    EXPECT_FLOAT_EQ(speed->Factor(), 3.0f);
    EXPECT_EQ(speed->Reason(), GameSpeedReason::Fast);
    game.Step();
    EXPECT_EQ(Mark(), "x3");
}

TEST_F(SpeedUpTest, ThePauseSwitchTurnsTheSpeedUpOffAndTheChoiceIsKept) {
    EXPECT_TRUE(volley::SaveData::IsAutoSpeedUpOn()) << "on for a new player";
    ASSERT_TRUE(game.PressButton(HudNames::kPauseButton));
    game.Step(15);
    platform::SceneObject* label = game.Scene().Find(HudNames::kSpeedUpSwitch)->FindChild("Label");
    EXPECT_EQ(label->GetComponent<platform::UIText>()->text, "Speed-up: On");
    ASSERT_TRUE(game.PressButton(HudNames::kSpeedUpSwitch));
    EXPECT_EQ(label->GetComponent<platform::UIText>()->text, "Speed-up: Off");
    EXPECT_FALSE(volley::SaveData::IsAutoSpeedUpOn());
    EXPECT_FALSE(speed->AutoSpeedUp());
    ASSERT_TRUE(game.PressButton(HudNames::kResumeButton));
    Shoot();
    // Three seconds on, the volley of 40 is still leaving at normal speed.
    game.Step(3 * 60);
    EXPECT_TRUE(volley::BallSpawner::isSpawning);
    EXPECT_FLOAT_EQ(speed->Factor(), 1.0f);
    EXPECT_EQ(Mark(), "");
    EXPECT_EQ(game.LogLines().Count("speed up x2"), 0);
}

}  // namespace
