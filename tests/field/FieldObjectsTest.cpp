// Blocks, pickups and the two lines near the bottom, in the game scene with real balls and real
// moves: numbers and their look, hits, collection, the warning line and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/AdsManager.h"
#include "core/EventManager.h"
#include "field/DeadLine.h"
#include "field/FieldFixture.h"
#include "persistence/SaveData.h"
#include "platform/audio/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/tween/Tweens.h"
#include "support/EventRecorder.h"

namespace {

using testing_support::Cell;
using testing_support::EventRecorder;
using volley::Block;
using L = volley::MainGameLayout;

class FieldObjectsTest : public testing_support::FieldFixture {
protected:
    /// A ball fired straight up from below column `column` at the game's ball speed.
    volley::Ball& FireUnder(int column) {
        return FireBall({Spawner().ColumnX(column), L::kLaunchY}, {0.0f, static_cast<float>(L::kBallSpeed)});
    }
    Block& OnlyBlock(const volley::BlockManager::Line& line) { return *line.front()->GetComponent<Block>(); }
};

struct PointCase {
    int point;
    const char* label;
    float fontSize;
    const char* picture;
};

class BlockNumberTest : public FieldObjectsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(BlockNumberTest, ShowsItsNumberAtItsSizeWithTheSpriteOfItsTier) {
    const PointCase& c = GetParam();
    Block& block = OnlyBlock(AddLine({{3, 1}}, LineY(0)));
    block.SetPoint(c.point);
    EXPECT_EQ(block.text->text, c.label);
    EXPECT_FLOAT_EQ(block.text->fontSize, c.fontSize);
    EXPECT_EQ(block._renderer->picture, c.picture);
}

// The authored thresholds are 5, 10, 20, 50, 100 and 500; a number above the last keeps the last.
INSTANTIATE_TEST_SUITE_P(
    Points, BlockNumberTest,
    ::testing::Values(PointCase{1, "1", 55, "BlockTier1"}, PointCase{5, "5", 55, "BlockTier1"},
                      PointCase{6, "6", 55, "BlockTier2"}, PointCase{10, "10", 55, "BlockTier2"},
                      PointCase{11, "11", 55, "BlockTier3"}, PointCase{21, "21", 55, "BlockTier4"},
                      PointCase{99, "99", 55, "BlockTier5"}, PointCase{100, "100", 43, "BlockTier5"},
                      PointCase{501, "501", 43, "BlockTier6"},
                      PointCase{123456, "123456", 43, "BlockTier6"}));

TEST_F(FieldObjectsTest, ABlockOnItsLastHitLeavesTheFieldWithItsSound) {
    EventRecorder<volley::CollisionBlockEvent> hits(game.GetEngine());
    const auto line = AddLine({{3, 1}, {5, 4}}, LineY(2));
    Block& block = OnlyBlock(line);
    FireUnder(3);
    ASSERT_TRUE(WaitForBallsHome());

    EXPECT_EQ(hits.Count(), 1);
    EXPECT_EQ(block.point, 0);
    EXPECT_FALSE(block.Owner().IsActiveInScene());
    ASSERT_EQ(Grid().GetTotalLine(), 1);
    EXPECT_EQ(Grid().lineBlock.front().size(), 1u) << "only the other block stays";
    EXPECT_EQ(Sounds().PlayCount(Block::collisionSound), 1);
    EXPECT_EQ(game.GetEngine().Get<platform::SoundManager>()->Vibrations(), 1) << "the break was not felt";
}

TEST_F(FieldObjectsTest, EveryHitCountsDownAndTheThirdOfThreeRemovesTheBlock) {
    volley::SaveData::TurnOffSound();
    EventRecorder<volley::CollisionBlockEvent> hits(game.GetEngine());
    Block& block = OnlyBlock(AddLine({{3, 3}}, LineY(2)));
    for (int shot = 1; shot <= 3; ++shot) {
        FireUnder(3);
        ASSERT_TRUE(WaitForBallsHome());
        EXPECT_EQ(hits.Count(), shot);
        EXPECT_EQ(block.point, 3 - shot);
        EXPECT_EQ(block.Owner().IsActiveInScene(), shot < 3);
    }
    for (const auto& line : Grid().lineBlock) {
        EXPECT_EQ(std::count(line.begin(), line.end(), &block.Owner()), 0)
            << "the line went with its last block";
    }
    EXPECT_EQ(Sounds().PlayCount(Block::collisionSound), 0) << "the sound is off";
    EXPECT_EQ(game.GetEngine().Get<platform::SoundManager>()->Vibrations(), 0) << "the sound switch is off";
}

TEST_F(FieldObjectsTest, AHitShowsTheNumberAndTierItCountedDownTo) {
    // The label and the sprite follow the hits once a frame, not on each hit.
    volley::SaveData::TurnOffSound();
    Block& block = OnlyBlock(AddLine({{3, 6}}, LineY(2)));
    FireUnder(3);
    ASSERT_TRUE(WaitForBallsHome());
    EXPECT_EQ(block.point, 5);
    EXPECT_EQ(block.text->text, "5");
    EXPECT_EQ(block._renderer->picture, "BlockTier1");
}

TEST_F(FieldObjectsTest, ALineThatLosesItsLastBlockLeavesAndTheOthersKeepTheirOrder) {
    const auto oldest = AddLine({{1, 5}}, LineY(3));
    const auto middle = AddLine({{3, 1}}, LineY(2));
    const auto newest = AddLine({{5, 5}}, LineY(1));
    FireUnder(3);
    ASSERT_TRUE(WaitForBallsHome());
    ASSERT_EQ(Grid().GetTotalLine(), 2);
    EXPECT_EQ(Grid().lineBlock[0], newest);
    EXPECT_EQ(Grid().lineBlock[1], oldest);
}

TEST_F(FieldObjectsTest, ABlockReusedFromThePoolKeepsTheSizeOfAFreshOne) {
    for (int use = 1; use <= 5; ++use) {
        const auto line = AddLine({{2, 7}}, LineY(1));
        game.StepGameSeconds(0.5);
        auto* renderer = line.front()->GetComponent<platform::SpriteRenderer>();
        EXPECT_NEAR(renderer->Bounds().Width(), Grid().GetBlockSize(), 1e-4f) << "use " << use;
        Grid().RemoveLine(0);
        game.Step();
    }
}

TEST_F(FieldObjectsTest, ABlockWithoutANumberDrawsOneFromOneToTwenty) {
    platform::SceneObject& tmpl = *game.Scene().FindTemplate("Block");
    std::set<int> drawn;
    std::vector<Block*> blocks;
    for (int i = 0; i < 60; ++i) {
        blocks.push_back(game.Scene().Instantiate(tmpl, {0.0f, 20.0f}).GetComponent<Block>());
    }
    game.Step();
    for (Block* block : blocks) {
        EXPECT_GE(block->point, 1);
        EXPECT_LE(block->point, 20);
        EXPECT_EQ(block->text->text, std::to_string(block->point));
        drawn.insert(block->point);
    }
    EXPECT_GT(drawn.size(), 10u) << "the numbers are drawn at random";
}

TEST_F(FieldObjectsTest, ABallPassesThroughAPickupAndCollectsIt) {
    volley::SaveData::TurnOffSound();
    EventRecorder<volley::GetExtraBallEvent> pickups(game.GetEngine());
    const int ballsBefore = volley::BallSpawner::Instance()->numberOfBalls;
    platform::SceneObject* pickup = AddLine({{3, 0}}, LineY(4)).front();
    volley::Ball& ball = FireUnder(3);
    game.StepUntil([&] { return !pickup->IsActiveInScene(); }, 2.0);
    EXPECT_NEAR(ball._rigidbody->Velocity().y, static_cast<float>(L::kBallSpeed), 1e-3f) << "it flies on";
    ASSERT_TRUE(WaitForBallsHome());

    EXPECT_EQ(pickups.Count(), 1);
    EXPECT_EQ(Sounds().PlayCount("ting"), 1) << "whatever the sound setting";
    EXPECT_EQ(Grid().GetTotalLine(), 0);
    EXPECT_TRUE(volley::PoolingSystem::Instance()->GetListActiveObject(volley::PoolID::ExtraBall)->empty());
    EXPECT_EQ(volley::BallSpawner::Instance()->numberOfBalls, ballsBefore + 1);
}

// --- The last line and the dead line ---------------------------------------------------------

class BottomLinesTest : public FieldObjectsTest {
protected:
    /// Moves the whole field down until its lowest line has passed `y`.
    void MoveFieldBelow(float y) {
        while (!Grid().lineBlock.empty() && Grid().lineBlock.back().front()->Position().y > y - 0.2f) {
            Grid().MoveLineDown();
            game.StepGameSeconds(0.6);
            // The game-over panel holds game time at 0; these tests watch the field go on after it.
            if (Grid().isGameOver) game.SetSpeed(1.0f);
        }
    }
};

TEST_F(BottomLinesTest, EveryObjectReachingTheLastLineWarns) {
    EventRecorder<volley::CloseGameOverEvent> warnings(game.GetEngine());
    // One step down takes the line across the last line but not yet to the dead line.
    AddLine({{0, 9}, {2, 9}, {4, 9}, {6, 9}}, L::kLastLineY + 0.8f);
    Grid().MoveLineDown();
    game.StepGameSeconds(0.6);
    EXPECT_EQ(warnings.Count(), 4);
    EXPECT_EQ(game.LogLines().Count("end game"), 0);
}

TEST_F(BottomLinesTest, APickupCrossesTheDeadLineAndTheFirstBlockEndsTheGame) {
    EventRecorder<volley::GameOverEvent> gameOvers(game.GetEngine());
    // The HUD asks for one as the game scene starts; the dead line's is counted from here. An
    // interstitial waits for the player's first shot.
    volley::AdsManager::Instance()->PlayerShot();
    const int askedAtStart = FullScreenAdsAsked();
    const float above = L::kDeadLineY + Grid().GetBlockSize() * 0.6f;
    AddLine({{3, 0}}, above);
    MoveFieldBelow(L::kDeadLineY);
    EXPECT_EQ(gameOvers.Count(), 0) << "a pickup may cross the dead line";
    EXPECT_EQ(FullScreenAdsAsked(), askedAtStart);

    AddLine({{1, 9}, {5, 9}}, above);
    Grid().MoveLineDown();
    game.StepGameSeconds(0.6);
    // The game-over panel holds game time at 0; time runs on to show that a second block ends nothing.
    game.SetSpeed(1.0f);
    AddLine({{2, 9}}, above);
    Grid().MoveLineDown();
    game.StepGameSeconds(0.6);

    EXPECT_EQ(game.LogLines().Count("end game"), 1);
    EXPECT_EQ(gameOvers.Count(), 1);
    EXPECT_EQ(FullScreenAdsAsked(), askedAtStart + 1);
    EXPECT_TRUE(Grid().isGameOver);
    EXPECT_TRUE(game.Scene().FindComponent<volley::DeadLine>()->isGameOver);
}

TEST_F(BottomLinesTest, AfterTheGameIsOverTheTurnsStop) {
    AddLine({{3, 9}}, L::kDeadLineY + 0.3f);
    MoveFieldBelow(L::kDeadLineY);
    ASSERT_TRUE(Grid().isGameOver);
    game.LogLines().Clear();
    volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
    game.StepGameSeconds(1.0);
    EXPECT_EQ(
        game.LogLines().Count("EventManager: QueueEvent failed due to no listeners for event: NewTurnEvent"),
        1);
    EXPECT_EQ(game.LogLines().Count("New turn"), 0);
}

}  // namespace
