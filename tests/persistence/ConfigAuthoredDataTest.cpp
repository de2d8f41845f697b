// The authored configuration holds what the rest of the game relies on: a level for every number the
// menus can start, levels that can be finished and get harder, and a shop's worth of characters.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "persistence/ConfigAssets.h"

namespace volley {
namespace {

class ConfigAuthoredDataTest : public testing::Test {
protected:
    ConfigAssets assets{std::filesystem::path(VOLLEY_ASSETS_DIR) / "config"};
    const std::vector<Level>& levels = assets.GetLevelDesign().list;
};

TEST_F(ConfigAuthoredDataTest, GameStartsInEndlessWithUnlimitedLines) {
    EXPECT_EQ(assets.GetGameMode().mode, Mode::Endless);
    EXPECT_EQ(assets.GetGameMode().levelSelected, 1);
    const Level& endless = assets.GetEndlessLevel();
    EXPECT_EQ(endless.lineAmount, -1);
    EXPECT_EQ(endless.blockPointIncrease, 1);
    EXPECT_EQ(endless.blockPointRate, 10.0f);
    EXPECT_GE(endless.extraBallRate, 90);
}

TEST_F(ConfigAuthoredDataTest, EveryLevelNumberAndTheNextAfterTheLastHaveAnEntry) {
    // Entry 0 unused, 30 levels on the select screen, one more for "next level" after the last.
    EXPECT_GE(levels.size(), 32u);
}

TEST_F(ConfigAuthoredDataTest, EveryLevelCanBeFinished) {
    for (std::size_t n = 1; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // The finish test compares the line value with the line count; they agree only at 1.
        EXPECT_EQ(levels[n].blockPointIncrease, 1);
        EXPECT_EQ(levels[n].lineAmount, static_cast<int>(n) + 11);
        EXPECT_GE(levels[n].blockPointRate, 0.0f);
        EXPECT_LE(levels[n].blockPointRate, 100.0f);
        EXPECT_GT(levels[n].extraBallRate, 0);
        EXPECT_LE(levels[n].extraBallRate, 100);
    }
}

TEST_F(ConfigAuthoredDataTest, StarTimesAreOrderedAndReachable) {
    for (std::size_t n = 1; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const int lines = static_cast<int>(n) + 11;
        EXPECT_GT(levels[n].time2Star, 0);
        EXPECT_LT(levels[n].time2Star, levels[n].time1Star);
        // Three stars for a player who needs 5 s a turn and three turns to clear after the last line.
        EXPECT_GE(levels[n].time2Star, 5 * (lines + 3));
        // One star is no punishment for slow but steady play: at least 8 s a line before it.
        EXPECT_GE(levels[n].time1Star, 8 * lines);
    }
}

// Each level is one line longer than the one before it, which is what makes the ramp: measured with
// the level report, any growth of the doubled lines or of the missing pickups on top of it made a
// cliff in the middle of the levels and a wall at the end. So the lines of a level may be no denser
// than a few points above the easiest, and the star times grow with the levels' length.
TEST_F(ConfigAuthoredDataTest, LevelsGrowHarder) {
    for (std::size_t n = 2; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(levels[n].lineAmount, levels[n - 1].lineAmount + 1);
        EXPECT_GE(levels[n].blockPointRate, levels[n - 1].blockPointRate);
        EXPECT_GT(levels[n].time1Star, levels[n - 1].time1Star);
        EXPECT_GT(levels[n].time2Star, levels[n - 1].time2Star);
    }
    for (std::size_t n = 1; n < levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_LE(levels[n].blockPointRate, 5.0f);
        EXPECT_GE(levels[n].extraBallRate, 95);
    }
}

TEST_F(ConfigAuthoredDataTest, CharactersArePricedAndLookDifferent) {
    const auto& players = assets.GetPlayerList().list;
    ASSERT_GE(players.size(), 4u);
    EXPECT_EQ(players[0].GemValue, 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE("character " + std::to_string(i));
        EXPECT_EQ(players[i].template_, "Character" + std::to_string(i));
        EXPECT_GE(players[i].ballBonus, 0);
        EXPECT_GE(players[i].ballSpeedBonus, 0.0f);
        EXPECT_LE(players[i].ballSpeedBonus, 1.0f);
        EXPECT_GT(players[i].ballColor.a, 0.0f);
        if (i > 0) {
            EXPECT_GT(players[i].GemValue, players[i - 1].GemValue);
        }
        for (std::size_t k = 0; k < i; ++k) {
            EXPECT_NE(players[i].ballColor, players[k].ballColor) << "same colour as character " << k;
        }
    }
}

TEST_F(ConfigAuthoredDataTest, BlockPicturesCoverGrowingValues) {
    const auto& sprites = assets.GetBlockSpriteList().list;
    ASSERT_GE(sprites.size(), 5u);
    for (const BlockSprite& sprite : sprites) EXPECT_FALSE(sprite.sprite.empty());
    // The last picture is used beyond its threshold, so it should cover the late levels' doubled lines.
    EXPECT_GE(sprites.back().point, 2 * levels.back().lineAmount);
}

TEST_F(ConfigAuthoredDataTest, AccessoriesMatchWhatTheCharacterWears) {
    // The character draws accessory 1 as glasses, 2 as a ribbon, 3 as a beard and 4 as a stick; glasses
    // have no kind of their own and count as headwear.
    auto accessories = assets.GetAccessories();
    ASSERT_GE(accessories.size(), 4u);
    EXPECT_EQ(accessories[0].accessoriesType, AccessoriesType::Glasses);
    EXPECT_EQ(accessories[1].accessoriesType, AccessoriesType::Ribbon);
    EXPECT_EQ(accessories[2].accessoriesType, AccessoriesType::Beard);
    EXPECT_EQ(accessories[3].accessoriesType, AccessoriesType::Stick);
    for (const Accessories& accessory : accessories) EXPECT_FALSE(accessory.sprite.empty());
}

TEST_F(ConfigAuthoredDataTest, RewardedVideosAreSpacedOut) {
    EXPECT_GT(assets.GetAdsLimition().timeLimitAds, 0);
}

}  // namespace
}  // namespace volley
