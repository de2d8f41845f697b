// What the screens say of the goal: in the level mode the HUD's top bar shows the level, the lines
// still to come and the time left for the stars still to be had; the main menu's endless button
// says that a saved game will continue, with its score.

#include <gtest/gtest.h>

#include <string>

#include "field/BlockManager.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIText.h"
#include "scenes/HudLayout.h"
#include "scenes/MainMenuScene.h"
#include "screens/LevelHud.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::HudNames;

// An installer that does nothing leaves out the advert networks, so no start-up advert can hold up
// the few frames these tests step through.
GameHarnessOptions NoAdverts() {
    GameHarnessOptions options;
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

struct TextCase {
    const char* name;
    // Computed while the parameters are generated, before a test body runs, so the caption
    // functions are called here without a game or a scene.
    std::string text;
    std::string expected;
};

class LevelGoalTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LevelGoalTextTest, ReadsAsAPlayerExpects) {
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// The captions cover singular, plural and every count at or below zero. For the clock, 65 s splits
// into 1 minute and 5 seconds padded to two digits, 0.2 s rounds up so that 0:00 is not shown
// while time remains, and a negative time stops at 0:00.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelGoalTextTest,
    ::testing::Values(TextCase{"ManyLines", volley::LevelHud::LinesCaption(13), "13 LINES TO GO"},
                      TextCase{"OneLine", volley::LevelHud::LinesCaption(1), "1 LINE TO GO"},
                      TextCase{"NoneLeft", volley::LevelHud::LinesCaption(0), "ALL LINES IN"},
                      TextCase{"OverTheCount", volley::LevelHud::LinesCaption(-2), "ALL LINES IN"},
                      TextCase{"MinutesAndSeconds", volley::LevelHud::TimeLeft(65.0), "1:05"},
                      TextCase{"AFractionLeftRoundsUp", volley::LevelHud::TimeLeft(0.2), "0:01"},
                      TextCase{"NothingLeft", volley::LevelHud::TimeLeft(-3.0), "0:00"}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelGoalTest : public ::testing::Test {
protected:
    LevelGoalTest() : game(NoAdverts()) {}

    // The mode and the level are set before the load, because the game scene starts from them.
    void StartLevel(int level) {
        game.Assets().GetGameMode().mode = volley::Mode::Level;
        game.Assets().GetGameMode().levelSelected = level;
        game.LoadMainGame();
        game.Step(2);
    }
    // Gives a marker instead of failing when the counter is absent or inactive, or has no such
    // part, so it can be polled while the game runs and a mismatch says what was wrong. A part
    // that is found must carry a UIText.
    std::string Text(const char* counter, const char* part) {
        platform::SceneObject* object = game.Scene().Find(counter);
        if (!object || !object->IsActiveInScene()) return "(not shown)";
        platform::SceneObject* child = object->FindChild(part);
        return child ? child->GetComponent<platform::UIText>()->text : "(none)";
    }
    // A name that is not in the scene counts as not shown, just like an inactive object.
    bool Shown(const char* name) {
        platform::SceneObject* object = game.Scene().Find(name);
        return object && object->IsActiveInScene();
    }

    GameHarness game;
};

TEST_F(LevelGoalTest, TheLevelItsLinesToComeAndTheStarTimesReplaceTheScore) {
    // Level 3: 14 lines, 3 stars under 165 s, 2 under 210 s.
    StartLevel(3);
    EXPECT_FALSE(Shown(HudNames::kScoreText));
    EXPECT_FALSE(Shown(HudNames::kBestText));
    EXPECT_EQ(Text(HudNames::kLevelText, "Value"), "Level 3");
    EXPECT_EQ(Text(HudNames::kLevelText, "Caption"), "13 LINES TO GO") << "the first line is in";
    EXPECT_EQ(Text(HudNames::kStarTimer, "Caption"), "3 STARS IN");
    // The limit for three stars is 165 s, which is 2:45. The frames already run take off only a
    // fraction of a second, and rounding up hides it.
    EXPECT_EQ(Text(HudNames::kStarTimer, "Value"), "2:45");

    // A turn, shot with a drag, brings the next line.
    const platform::Vec2 launch = game.Scene().Find("LaunchPoint")->Position();
    // Both ends are offsets from the launch point, so the drag stays an upward shot wherever that
    // point lies.
    game.Swipe(launch + platform::Vec2{0.1f, 0.8f}, launch + platform::Vec2{0.3f, 2.5f});
    ASSERT_TRUE(
        game.StepUntil([&] { return Text(HudNames::kLevelText, "Caption") == "12 LINES TO GO"; }, 40.0));

    const double started = volley::BlockManager::Instance()->timeStart;
    // The turn took an unknown time, so only the rest is stepped: after a turn of 20 s this runs
    // 145.5 s. Play then stands at 165.5 s, past the three-star limit, with 210 - 165.5 = 44.5 s
    // left for two stars, shown as 0:45.
    game.StepGameSeconds(165.5 - (game.Now() - started));
    EXPECT_EQ(Text(HudNames::kStarTimer, "Caption"), "2 STARS IN");
    EXPECT_EQ(Text(HudNames::kStarTimer, "Value"), "0:45");
    // This brings play to 210.5 s, past the last limit. One star has no time limit, so the value
    // is now the number of stars, not a clock.
    game.StepGameSeconds(45.0);
    EXPECT_EQ(Text(HudNames::kStarTimer, "Caption"), "STARS");
    EXPECT_EQ(Text(HudNames::kStarTimer, "Value"), "1");
}

// No mode is set first, so this relies on endless being the mode a new game starts in.
TEST_F(LevelGoalTest, TheEndlessGameKeepsItsScoreAndBest) {
    game.LoadMainGame();
    game.Step(2);
    EXPECT_TRUE(Shown(HudNames::kScoreText));
    EXPECT_TRUE(Shown(HudNames::kBestText));
    EXPECT_FALSE(Shown(HudNames::kLevelGoal));
}

TEST_F(LevelGoalTest, TheEndlessButtonSaysASavedGameWillContinueWithItsScore) {
    using M = volley::MainMenuNames;
    game.LoadGameScene(M::kSceneName);
    game.Step(2);
    EXPECT_EQ(game.Scene().Find(M::kContinueLine), nullptr) << "no saved game yet";

    // An endless game left through the pause panel's home button is saved.
    ASSERT_TRUE(game.PressButton(M::kEndlessButton));
    game.Step(3);
    ASSERT_EQ(game.Scene().Name(), "MainGame");
    // Set directly to save playing for it; four digits make the menu's thousands separator show.
    volley::BlockManager::Instance()->score = 1287;
    ASSERT_TRUE(game.PressButton(HudNames::kPauseButton));
    game.Step(15);
    ASSERT_TRUE(game.PressButton(HudNames::kPauseHomeButton));
    game.Step(3);
    ASSERT_EQ(game.Scene().Name(), M::kSceneName);
    platform::SceneObject* line = game.Scene().Find(M::kContinueLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<platform::UIText>()->text, "Continue: 1,287");

    // Without the saved game's flag (a game over drops it) the line goes.
    ASSERT_TRUE(game.PressButton(M::kEndlessButton));
    game.Step(3);
    // The menu is then loaded directly, because leaving through the home button would save the
    // game again and bring the line back.
    volley::SaveData::RemoveSaveLevel();
    game.LoadGameScene(M::kSceneName);
    game.Step(2);
    EXPECT_EQ(game.Scene().Find(M::kContinueLine), nullptr);
}

}  // namespace
