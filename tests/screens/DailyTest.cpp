// The day's challenge in the game: the main menu's Daily button starts today's endless game, whose
// lines come from the day whatever the run's seed; the day's first game counts for its best and the
// streak, later ones are practice; its game-over panel shows the day's best and leaves the endless
// game's best and its saved game alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/HudLayout.h"
#include "scenes/MainMenuScene.h"
#include "screens/UIManager.h"
#include "support/GameHarness.h"
#include "support/GameRun.h"

namespace {

using testing_support::GameHarness;
using volley::BlockManager;
using volley::DailyChallenge;
using volley::HudNames;
using volley::SaveData;

constexpr std::int32_t kDay = 20813;  // 2026-12-26

class DailyTest : public ::testing::Test {
protected:
    DailyTest() { DailyChallenge::ForceToday(kDay); }
    ~DailyTest() override { DailyChallenge::ForceToday(std::nullopt); }

    /// From the main menu, the Daily button, then the game's first frames.
    void StartFromTheMenu() {
        game.LoadGameScene(volley::MainMenuNames::kSceneName);
        game.Step(2);
        ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), volley::MainMenuNames::kDailyButton));
        game.Step(3);
        ASSERT_EQ(game.Scene().Name(), "MainGame");
    }
    /// The points of the first line's blocks, by column (-1: none).
    std::vector<int> FirstLine() {
        std::vector<int> points(7, -1);
        for (const platform::SceneObject* object : BlockManager::Instance()->lineBlock.at(0)) {
            if (const auto* block = object->GetComponent<volley::Block>())
                points.at(static_cast<std::size_t>(block->positionInLine)) = block->point;
        }
        return points;
    }
    void EndWithScore(int score) {
        BlockManager::Instance()->score = score;
        volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
        game.Step();
    }
    std::string Text(platform::UIText* text) { return text ? text->text : "(none)"; }

    GameHarness game;
};

TEST_F(DailyTest, TheDailyButtonPlaysTheDaysLinesWhateverTheRunsSeed) {
    game.GetEngine().RandomNumbers().Seed(1);
    StartFromTheMenu();
    const volley::GameMode& mode = game.Assets().GetGameMode();
    EXPECT_TRUE(mode.daily);
    EXPECT_EQ(mode.dailyDay, kDay);
    EXPECT_TRUE(mode.dailyCounted);
    const std::vector<int> first = FirstLine();

    GameHarness other;
    other.GetEngine().RandomNumbers().Seed(987654321);
    other.Assets().GetGameMode().mode = volley::Mode::Endless;
    other.Assets().GetGameMode().daily = true;
    other.Assets().GetGameMode().dailyDay = kDay;
    other.LoadMainGame();
    other.Step(3);
    EXPECT_EQ(FirstLine(), first) << "another player, another seed, the same day";
}

TEST_F(DailyTest, TheFirstGameCountsLaterOnesArePracticeAndTheEndlessGameIsLeftAlone) {
    SaveData::SetBestScore(5000);
    StartFromTheMenu();
    EndWithScore(420);
    volley::UIManager& hud = *volley::UIManager::Instance();
    EXPECT_EQ(Text(hud.bestScoreGameOverText), "420");
    EXPECT_EQ(Text(hud.dailyGameOverText), "2026-12-26  streak 1 day");
    EXPECT_EQ(SaveData::GetBestScore(), 5000) << "the endless game's best";
    EXPECT_EQ(DailyChallenge::BestOf(kDay), 420);
    ASSERT_NE(game.Scene().Find(HudNames::kSaveReplayButton), nullptr);
    EXPECT_TRUE(game.Scene().Find(HudNames::kSaveReplayButton)->IsActiveInScene());

    // Play again: a practice game, which neither raises nor lowers the day's best.
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), HudNames::kGameOverReplayButton));
    game.Step(3);
    EXPECT_FALSE(game.Assets().GetGameMode().dailyCounted);
    EndWithScore(900);
    volley::UIManager& again = *volley::UIManager::Instance();
    EXPECT_EQ(Text(again.bestScoreGameOverText), "420");
    EXPECT_EQ(Text(again.dailyGameOverText), "practice  2026-12-26  streak 1 day");
    EXPECT_EQ(SaveData::GetBestScore(), 5000);
}

TEST_F(DailyTest, TheEndlessGamesSaveIsNeitherResumedNorDroppedByADailyGame) {
    // An endless game in progress with three lines, saved.
    game.Assets().GetGameMode().mode = volley::Mode::Endless;
    game.LoadMainGame();
    game.Step(3);
    game.GetInput().SetDebugKeysEnabled(true);
    for (int i = 0; i < 2; ++i) {
        game.GetInput().KeyUp(platform::Key::Space);
        game.Step(60);
    }
    ASSERT_EQ(BlockManager::Instance()->GetTotalLine(), 3);
    BlockManager::Instance()->Save();
    ASSERT_TRUE(SaveData::isHaveSaveLevel());
    const std::string saved = testing_support::ReadFile(game.DataDir() / SaveData::kSavedGameFile);

    StartFromTheMenu();
    EXPECT_EQ(BlockManager::Instance()->GetTotalLine(), 1) << "the day's game starts from its first line";
    // Leaving the app saves an endless game in progress, but not the day's.
    game.GetEngine().SetFocus(false);
    EndWithScore(10);
    EXPECT_TRUE(SaveData::isHaveSaveLevel()) << "the endless game kept is still there to resume";
    EXPECT_EQ(testing_support::ReadFile(game.DataDir() / SaveData::kSavedGameFile), saved);
}

}  // namespace
