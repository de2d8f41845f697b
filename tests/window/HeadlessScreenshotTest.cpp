// Headless screenshots draw in software: the same seeded game gives the same picture, pixel for
// pixel, run after run.

#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/TempDir.h"
#include "window/FieldLook.h"
#include "window/PngReader.h"

namespace window_tests {
namespace {

using testing_support::Quoted;
using testing_support::RunCommand;
using testing_support::RunResult;

// Plays one fixed game and reads back its picture. The name keeps the data folder, picture and log
// of each run apart, so a second run does not start from what the first one saved. Failures are
// EXPECTs because gtest's ASSERTs cannot be used in a function that returns a value; callers must
// check the image themselves.
platform::Image HeadlessShot(const testing_support::TempDir& dir, const std::string& name) {
    const std::string command =
        Quoted(VOLLEY_BINARY) + " --headless --mode endless --autoplay --seed 11 --turns 3 --data-dir " +
        Quoted(dir / ("data-" + name)) + " --screenshot " + Quoted(dir / (name + ".png"));
    const RunResult run = RunCommand(command, dir / (name + ".log"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    platform::Image image = ReadPng(dir / (name + ".png"), &error);
    EXPECT_FALSE(image.Empty()) << error;
    return image;
}

TEST(HeadlessScreenshot, TheSameSeededGameGivesTheSamePixels) {
    testing_support::TempDir dir;
    const platform::Image first = HeadlessShot(dir, "first");
    const platform::Image second = HeadlessShot(dir, "second");
    ASSERT_FALSE(first.Empty());
    ASSERT_EQ(first.width, 1080);
    ASSERT_EQ(first.height, 1920);
    // Two blank pictures would also be equal, so over 1% of the pixels, more than 20,736 of
    // 2,073,600, must differ from the background.
    EXPECT_GT(ShareNotOf(first, Background(), 6), 0.01) << "the picture is the bare background";
    // Equal sizes must be asserted before the loop, which indexes the second image by the first
    // one's length.
    ASSERT_EQ(second.width, first.width);
    ASSERT_EQ(second.height, first.height);
    size_t differing = 0;
    // Counts differing bytes, not pixels: one pixel can add up to four.
    for (size_t i = 0; i < first.rgba.size(); ++i) differing += first.rgba[i] != second.rgba[i];
    EXPECT_EQ(differing, 0u);
}

TEST(HeadlessScreenshot, AScreenSizeGivesThePictureThatSize) {
    testing_support::TempDir dir;
    const std::string command = Quoted(VOLLEY_BINARY) +
                                " --headless --frames 30 --screen 720x1280 --data-dir " +
                                Quoted(dir / "data") + " --screenshot " + Quoted(dir / "small.png");
    const RunResult run = RunCommand(command, dir / "run.log");
    // Stops here on a failed run, so its output is shown instead of a puzzling size mismatch.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const platform::Image image = ReadPng(dir / "small.png");
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 1280);
}

TEST(HeadlessScreenshot, AnUnwritablePathFailsTheRunWithAMessage) {
    testing_support::TempDir dir;
    // The test never creates missing-folder, so the picture has nowhere to go, while the data
    // folder's parent does exist.
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --frames 2 --data-dir " +
                                Quoted(dir / "data") + " --screenshot " +
                                Quoted(dir / "missing-folder" / "shot.png");
    const RunResult run = RunCommand(command, dir / "run.log");
    EXPECT_EQ(run.exitCode, 1);
    // The exit code alone could come from another failure; the message ties it to the screenshot.
    EXPECT_NE(run.output.find("--screenshot: cannot write"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace window_tests
