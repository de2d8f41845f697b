// The window build under a virtual X server: the bot plays a few frames, the game writes the last
// frame as a PNG, and the picture shows the field as the game's state says it stands.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "scenes/MainGameScene.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "window/FieldLook.h"
#include "window/PngReader.h"

namespace window_tests {
namespace {

using testing_support::OnPath;
using testing_support::Quoted;
using testing_support::RunCommand;
using testing_support::RunResult;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

TEST(WindowScreenshot, AutoplayedWindowShowsTheFirstLineInItsTierColoursAndTheBallCount) {
    ASSERT_TRUE(OnPath("xvfb-run"))
        << "xvfb-run is not installed; scripts/install-deps.sh installs xvfb and xauth";
    testing_support::TempDir dir;
    // Few enough frames that the bot's first volley, if it has begun, cannot have ended the turn:
    // the field still has its first line only, where new lines appear.
    const std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' " + Quoted(VOLLEY_BINARY) +
                                " --mode endless --autoplay --seed 3 --frames 20 --data-dir " +
                                Quoted(dir / "data") + " --screenshot " + Quoted(dir / "shot.png") +
                                " --state-out " + Quoted(dir / "state.json");
    const RunResult run = RunCommand(command, dir / "run.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::string error;
    const platform::Image shot = ReadPng(dir / "shot.png", &error);
    ASSERT_FALSE(shot.Empty()) << error;
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_GT(ShareNotOf(shot, Background(), 6), 0.01) << "the picture is the bare background";

    std::ifstream stateFile(dir / "state.json");
    const nlohmann::json state = nlohmann::json::parse(stateFile);
    ASSERT_EQ(state["lines"].size(), 1u) << state.dump();
    const int row = RowOf(volley::MainGameLayout::kSpawnY, kHeight);
    int blocks = 0;
    for (const auto& item : state["lines"][0]) {
        if (item["kind"] != "Block") continue;
        ++blocks;
        // A quarter of a column left of the middle: on the block, clear of its number.
        const int column = item["column"].get<int>();
        const int x = ColumnCentre(column, kWidth) - kWidth / 7 / 4;
        const Rgb expected = BlockColour(item["point"].get<int>());
        const Rgb seen = PixelAt(shot, x, row);
        EXPECT_TRUE(Near(seen, expected, 4))
            << "column " << column << " at (" << x << ", " << row << "): saw " << seen.r << "," << seen.g
            << "," << seen.b << ", expected " << expected.r << "," << expected.g << "," << expected.b;
    }
    EXPECT_GT(blocks, 0) << state.dump();

    // "Total Balls : 10" in white, centred under the floor; nothing bright just above it.
    const int label = RowOf(-4.6f, kHeight);
    const int textPixels =
        BrightPixels(shot, kWidth / 2 - 150, label - 20, kWidth / 2 + 150, label + 20, 200);
    EXPECT_GT(textPixels, 400) << "no ball-count text near row " << label;
    EXPECT_EQ(BrightPixels(shot, 0, label - 20, kWidth / 2 - 150, label + 20, 200), 0)
        << "the ball-count text is not centred";
}

}  // namespace
}  // namespace window_tests
