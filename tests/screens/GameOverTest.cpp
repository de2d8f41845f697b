// The game-over panel: "NEW BEST!" beside the previous best when the score beats it, with its pop,
// and the once-a-game continue for a rewarded video, pressed by its place on the screen: watched
// to its end the three lowest lines go and the game goes on; closed early the game stays over.

#include <gtest/gtest.h>

#include <string>

#include "balls/ArrowDirection.h"
#include "balls/BallList.h"
#include "core/EventManager.h"
#include "field/DeadLine.h"
#include "field/FieldFixture.h"
#include "persistence/SaveData.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Scene.h"
#include "platform/render/UIText.h"
#include "scenes/HudLayout.h"
#include "screens/UIManager.h"

namespace {

using testing_support::Cell;
using testing_support::GameHarnessOptions;
using volley::HudNames;
using volley::SaveData;
using volley::UIManager;
using L = volley::MainGameLayout;

GameHarnessOptions WithViewer(platform::adnet::ViewerOutcome outcome) {
    GameHarnessOptions options;
    options.adverts.outcome = outcome;
    return options;
}

class GameOverFixture : public testing_support::FieldFixture {
protected:
    explicit GameOverFixture(GameHarnessOptions options = {}) : FieldFixture(options) {
        platform::Reachability::Force(true);
    }
    ~GameOverFixture() override { platform::Reachability::Force(std::nullopt); }

    UIManager& Hud() { return *UIManager::Instance(); }
    bool Shown(const char* name) {
        platform::SceneObject* object = game.Scene().Find(name);
        return object && object->IsActiveInScene();
    }
    /// Five lines from just over the dead line up, then the field down until a block reaches it.
    void LoseTheGame() {
        const float above = L::kDeadLineY + Grid().GetBlockSize() * 0.6f;
        // The lowest first: a new line goes on top of the grid.
        for (int i = 0; i < 5; ++i)
            AddLine({{1, 9}, {4, 9}}, above + static_cast<float>(i) * Grid().GetBlockSize());
        Grid().MoveLineDown();
        ASSERT_TRUE(game.StepUntil([&] { return Grid().isGameOver; }, 2.0));
        game.Step(90);  // the panel eases in; the video has loaded (a second of real time)
        ASSERT_TRUE(Shown(HudNames::kGameOverPanel));
    }
    /// Runs frames until the full-screen video is over (real time: the game stands still).
    void WatchTheVideo() {
        for (int i = 0; i < 60 * 40 && game.LogLines().Count("continue granted") == 0; ++i) game.Step();
        game.Step(2);  // the bus delivers the continue
    }
};

class ContinueTest : public GameOverFixture {};

TEST_F(ContinueTest, AWatchedVideoTakesTheThreeLowestLinesAndTheGameGoesOnOnce) {
    LoseTheGame();
    ASSERT_EQ(Grid().GetTotalLine(), 5);
    ASSERT_TRUE(Shown(HudNames::kContinueButton));
    ASSERT_TRUE(game.PressButton(HudNames::kContinueButton));
    WatchTheVideo();
    EXPECT_EQ(game.LogLines().Count("continue granted"), 1);
    EXPECT_FALSE(Shown(HudNames::kGameOverPanel));
    EXPECT_EQ(Grid().GetTotalLine(), 2);
    EXPECT_FALSE(Grid().isGameOver);
    EXPECT_FALSE(game.Scene().FindComponent<volley::DeadLine>()->isGameOver);
    EXPECT_FLOAT_EQ(game.GetEngine().Clock().SpeedFactor(), 1.0f);
    EXPECT_TRUE(Hud().ContinueUsed());

    // The player aims and shoots again with a drag.
    game.StepGameSeconds(1.0);
    const platform::Vec2 launch = game.Scene().Find("LaunchPoint")->Position();
    game.Swipe(launch + platform::Vec2{0.1f, 0.8f}, launch + platform::Vec2{0.4f, 2.5f});
    game.Step(3);
    EXPECT_FALSE(volley::BallList::Instance()->activeBalls.empty()) << "the volley leaves";

    // The next game over offers no second continue.
    ASSERT_TRUE(game.StepUntil([] { return volley::BallList::Instance()->activeBalls.empty(); }, 30.0));
    game.StepGameSeconds(1.0);
    while (!Grid().isGameOver && Grid().GetTotalLine() > 0) {
        Grid().MoveLineDown();
        game.StepGameSeconds(0.6);
    }
    ASSERT_TRUE(Grid().isGameOver);
    game.Step(30);
    EXPECT_TRUE(Shown(HudNames::kGameOverPanel));
    EXPECT_FALSE(Shown(HudNames::kContinueButton));
}

class ContinueRefusedTest : public GameOverFixture {
protected:
    ContinueRefusedTest() : GameOverFixture(WithViewer(platform::adnet::ViewerOutcome::Closed)) {}
};

TEST_F(ContinueRefusedTest, AVideoClosedEarlyLeavesTheGameOverAsItWas) {
    LoseTheGame();
    ASSERT_TRUE(game.PressButton(HudNames::kContinueButton));
    for (int i = 0; i < 60 * 40; ++i) game.Step();
    EXPECT_EQ(game.LogLines().Count("continue granted"), 0);
    EXPECT_TRUE(Shown(HudNames::kGameOverPanel));
    EXPECT_TRUE(Grid().isGameOver);
    EXPECT_EQ(Grid().GetTotalLine(), 5);
    EXPECT_FLOAT_EQ(game.GetEngine().Clock().SpeedFactor(), 0.0f);
    EXPECT_FALSE(Hud().ContinueUsed());
    EXPECT_TRUE(Shown(HudNames::kContinueButton)) << "the offer stays";
}

struct BestCase {
    const char* name;
    std::int32_t previousBest;
    std::int32_t score;
    bool newBest;
};

class NewBestTest : public GameOverFixture, public ::testing::WithParamInterface<BestCase> {};

TEST_P(NewBestTest, TheBadgePopsInBesideThePreviousBestOnlyWhenTheScoreBeatsIt) {
    const BestCase& c = GetParam();
    SaveData::SetBestScore(c.previousBest);
    Grid().score = c.score;
    volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
    game.Step(2);
    EXPECT_EQ(Shown(HudNames::kNewBest), c.newBest);
    EXPECT_EQ(Hud().NewBest(), c.newBest);
    EXPECT_EQ(Hud().bestScoreGameOverText->text, std::to_string(c.previousBest));
    EXPECT_EQ(Hud().scoreGameOverText->text, std::to_string(c.score));
    EXPECT_EQ(SaveData::GetBestScore(), std::max(c.previousBest, c.score));
    EXPECT_EQ(game.LogLines().Count("new best : " + std::to_string(c.score)), c.newBest ? 1 : 0);
    if (!c.newBest) return;
    // It pops in: small at first, past its size, then at rest, while the game stands still.
    platform::SceneObject* badge = game.Scene().Find(HudNames::kNewBest);
    EXPECT_LT(badge->Scale().x, 0.95f);
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        game.Step();
        largest = std::max(largest, badge->Scale().x);
    }
    EXPECT_GT(largest, 1.01f);
    EXPECT_FLOAT_EQ(badge->Scale().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scores, NewBestTest,
                         ::testing::Values(BestCase{"Beaten", 100, 150, true},
                                           BestCase{"Equalled", 150, 150, false},
                                           BestCase{"Short", 150, 99, false},
                                           BestCase{"FirstGameScoring", 0, 12, true},
                                           BestCase{"FirstGameScoringNothing", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
