// The developer's keys in the game scene (S a new turn, W the field up a line, X save, Space a new
// line) change the game only when debug keys are on, as --debug-keys turns them on; a player's key
// presses otherwise change nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "field/BlockManager.h"
#include "platform/input/Input.h"
#include "support/GameHarness.h"

namespace field_tests {
namespace {

using testing_support::GameHarness;

struct DebugKey {
    const char* name;
    platform::Key key;
    /// What the key changes, read before and after it is released.
    double (*measure)(GameHarness& game);
};

double NewTurns(GameHarness& game) {
    return game.LogLines().Count("New turn");
}
double FieldHeight(GameHarness&) {
    return volley::BlockManager::Instance()->GetLastLinePosition().y;
}
double SavedGames(GameHarness& game) {
    return std::filesystem::exists(game.DataDir() / "SavedLevel.xml") ? 1.0 : 0.0;
}
double Lines(GameHarness&) {
    return volley::BlockManager::Instance()->GetTotalLine();
}

class DebugKeysTest : public testing::TestWithParam<std::tuple<DebugKey, bool>> {};

TEST_P(DebugKeysTest, ActOnlyWhenTurnedOn) {
    const auto& [debugKey, enabled] = GetParam();
    GameHarness game;
    game.LoadMainGame();
    game.StepGameSeconds(0.5);  // the first line is in place and nothing moves
    ASSERT_GT(Lines(game), 0.0);
    game.GetInput().SetDebugKeysEnabled(enabled);
    const double before = debugKey.measure(game);
    game.GetInput().KeyUp(debugKey.key);
    game.Step(2);
    const double after = debugKey.measure(game);
    if (enabled) {
        EXPECT_NE(after, before) << debugKey.name << " did nothing with debug keys on";
    } else {
        EXPECT_EQ(after, before) << debugKey.name << " changed the game with debug keys off";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DebugKeysTest,
                         testing::Combine(testing::Values(DebugKey{"S", platform::Key::S, NewTurns},
                                                          DebugKey{"W", platform::Key::W, FieldHeight},
                                                          DebugKey{"X", platform::Key::X, SavedGames},
                                                          DebugKey{"Space", platform::Key::Space, Lines}),
                                          testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "On" : "Off");
                         });

TEST(DebugKeysDefault, AreOffInAFreshInput) {
    GameHarness game;
    EXPECT_FALSE(game.GetInput().DebugKeysEnabled());
}

}  // namespace
}  // namespace field_tests
