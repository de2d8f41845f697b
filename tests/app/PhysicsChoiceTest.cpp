// The same seeded games played by the real binary with each ball solver (--physics): both end, the
// early turns (before the two drift apart, as any two solvers of bouncing balls do) score alike,
// and a wrong choice is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/GameRun.h"
#include "support/TempDir.h"

namespace app_tests {
namespace {

using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::TempDir;

struct Played {
    RunResult run;
    /// The --state-out report; null when the run wrote none.
    nlohmann::json state;
};

/// The bot's endless game with `seed`, moved by `solver`, with `extra` options.
Played PlayEndless(const TempDir& dir, int seed, const std::string& solver, const std::string& extra = "") {
    const std::string name = solver + "-" + std::to_string(seed);
    const std::filesystem::path stateFile = dir / (name + ".json");
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --mode endless --autoplay --seed " +
                                std::to_string(seed) + " --physics " + solver + " " + extra + " --data-dir " +
                                Quoted(dir / ("data-" + name)) + " --log-file " +
                                Quoted(dir / (name + ".log")) + " --state-out " + Quoted(stateFile);
    Played game;
    game.run = RunCommand(command, dir / (name + ".out"));
    if (std::filesystem::exists(stateFile)) game.state = nlohmann::json::parse(ReadFile(stateFile));
    return game;
}

class BothSolvers : public testing::TestWithParam<int> {};

TEST_P(BothSolvers, PlayTheGameToItsEnd) {
    TempDir dir;
    for (const std::string solver : {"box2d", "balls"}) {
        // A game that stalls (a ball stuck for ever) never reaches game over within the frames.
        const Played game = PlayEndless(dir, GetParam(), solver, "--frames 400000");
        ASSERT_EQ(game.run.exitCode, 0) << solver << ": " << game.run.output;
        ASSERT_TRUE(game.state.is_object()) << solver << ": " << game.run.output;
        EXPECT_EQ(game.state["gameOver"], true) << solver << ": " << game.state.dump();
        EXPECT_GT(game.state["score"].get<int>(), 0) << solver;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BothSolvers, testing::Values(1, 4));

TEST(BothSolversEarly, ScoreTheFirstTurnsOfTheSameGamesAlike) {
    TempDir dir;
    int box2d = 0;
    int balls = 0;
    for (int seed : {1, 2, 3, 7, 8}) {
        const Played a = PlayEndless(dir, seed, "box2d", "--turns 5");
        const Played b = PlayEndless(dir, seed, "balls", "--turns 5");
        ASSERT_TRUE(a.state.is_object() && b.state.is_object()) << a.run.output << b.run.output;
        box2d += a.state["score"].get<int>();
        balls += b.state["score"].get<int>();
    }
    // One point per block hit: the hits of the two solvers, over the same five games.
    ASSERT_GT(box2d, 50);
    EXPECT_NEAR(balls, box2d, box2d * 0.05);
}

TEST(PhysicsOption, RefusesAnUnknownSolver) {
    TempDir dir;
    const RunResult run = RunCommand(Quoted(VOLLEY_BINARY) + " --headless --physics havok", dir / "out.txt");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--physics: expected balls or box2d, got 'havok'"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace app_tests
