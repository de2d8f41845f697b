// A window whose presents are deferred, as the game's loop runs it: a frame painted waits with the
// driver until it is presented, and one is never left waiting when the next frame paints nothing,
// when presenting goes back to at once, or when the frame is captured. This test program runs
// itself again under xvfb-run, where the inner test drives the window; the outer test checks the
// picture the inner one captured.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/SdlWindow.h"
#include "support/GameHarness.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "window/FieldLook.h"
#include "window/PngReader.h"
#include "window/SelfInXvfb.h"

namespace window_tests {
namespace {

using testing_support::GameHarness;

// Set, to the folder for the PNGs, only in the run under the virtual X server.
constexpr const char* kInXvfb = "VOLLEY_DEFERRED_PRESENT_IN_XVFB";
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kShot = "deferred.png";

class DeferredPresentInXvfb : public ::testing::Test {
protected:
    DeferredPresentInXvfb() : game(WindowSizedWithoutAdverts(kWidth, kHeight)) {}

    void SetUp() override {
        const char* folder = std::getenv(kInXvfb);
        if (folder == nullptr) GTEST_SKIP() << "runs only under xvfb-run, started by DeferredPresent";
        shots = folder;
        window = &OpenTestWindow(game.GetEngine(), kWidth, kHeight);
        game.LoadMainGame();
        game.Step(2);
    }

    /// Steps frames until one paints something new (a first game's aiming hint moves every frame).
    void PaintANewFrame() {
        game.Step();
        for (int i = 0; i < 5 && !window->LastDrawChanged(); ++i) game.Step();
    }

    GameHarness game;
    std::filesystem::path shots;
    platform::SdlWindow* window = nullptr;
};

TEST_F(DeferredPresentInXvfb, APaintedFrameWaitsUntilTheNextDrawPresentsItEvenWithNothingNew) {
    window->SetPresentDeferred(true);
    game.Step();
    PaintANewFrame();
    ASSERT_TRUE(window->LastDrawChanged()) << "no frame with the new score was painted";
    EXPECT_TRUE(window->PresentIsPending()) << "a deferred frame was presented at once";
    const long long painted = window->FramesPainted();
    window->Draw();  // nothing changed since
    EXPECT_FALSE(window->LastDrawPainted());
    EXPECT_EQ(window->FramesPainted(), painted);
    EXPECT_FALSE(window->PresentIsPending()) << "the frame was left with the driver on a still screen";

    PaintANewFrame();
    ASSERT_TRUE(window->PresentIsPending());
    window->PresentPending();
    EXPECT_FALSE(window->PresentIsPending());

    PaintANewFrame();
    ASSERT_TRUE(window->PresentIsPending());
    window->SetPresentDeferred(false);
    EXPECT_FALSE(window->PresentIsPending()) << "turning deferral off kept the frame waiting";
    PaintANewFrame();
    EXPECT_FALSE(window->PresentIsPending()) << "presented at once again";

    window->SetPresentDeferred(true);
    PaintANewFrame();
    ASSERT_TRUE(window->PresentIsPending());
    WriteInnerShot(*window, shots, kShot);
    EXPECT_FALSE(window->PresentIsPending()) << "a capture left the frame before it waiting";
}

TEST(DeferredPresent, AWindowThatDefersItsPresentsStillShowsTheGame) {
    testing_support::TempDir dir;
    const testing_support::RunResult run = RunSelfInXvfb({kInXvfb, dir.Path(), "DeferredPresentInXvfb.*"});
    KeepShots(dir.Path(), "volley-deferred-present-shots");
    ExpectInnerRunPassed(run);
    const platform::Image shot = ReadInnerShot(dir.Path(), kShot);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // The field's background fills the window where nothing stands (its middle, above the launcher).
    EXPECT_TRUE(Near(PixelAt(shot, kWidth / 2, kHeight * 3 / 5), Background(), 2));
}

}  // namespace
}  // namespace window_tests
