// A window on Mesa's software rasteriser composes its frames in memory with the rasteriser's own
// arithmetic, and has the rasteriser draw only around turned shapes: the picture must be the one
// the rasteriser draws alone, to the byte. Each inner test captures the same frame both ways (a
// capture draws the scene again without stepping it) and compares them; on a difference both
// frames are kept as PNGs in the outer test's folder. This test program runs itself again under
// xvfb-run, where the inner tests drive the window.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "balls/Ball.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/SdlEventPump.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlWindow.h"
#include "support/FiredBalls.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"
#include "window/SelfInXvfb.h"

namespace window_tests {
namespace {

using testing_support::GameHarness;

// Set, to the folder for the PNGs, only in the run under the virtual X server.
constexpr const char* kInXvfb = "VOLLEY_COMPOSE_IN_MEMORY_IN_XVFB";
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ComposeInMemoryInXvfb : public ::testing::Test {
protected:
    ComposeInMemoryInXvfb() : game(WindowSizedWithoutAdverts(kWidth, kHeight)) {}

    void SetUp() override {
        const char* folder = std::getenv(kInXvfb);
        if (folder == nullptr) GTEST_SKIP() << "runs only under xvfb-run, started by ComposeInMemory";
        shots = folder;
        window = &OpenTestWindow(game.GetEngine(), kWidth, kHeight);
        ASSERT_TRUE(window->ComposesInMemory()) << "the virtual X server's GL is Mesa's software rasteriser";
        pump = std::make_unique<platform::SdlEventPump>(game.GetEngine(), game.GetInput());
    }

    /// Resizes the window and pumps its events until SDL draws at the new size (the X server
    /// answers in its own time; this is no timing check), then runs two frames.
    void ResizeTo(int width, int height) {
        window->Resize(width, height);
        const platform::Vec2 wanted{static_cast<float>(width), static_cast<float>(height)};
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (window->OutputSize() != wanted && std::chrono::steady_clock::now() < giveUp) {
            pump->Pump(window->Fit());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(window->OutputSize(), wanted) << "the window did not take its new size";
        for (int i = 0; i < 2; ++i) {
            pump->Pump(window->Fit());
            game.Step();
        }
    }

    /// Captures the frame composed in memory and the one the rasteriser draws alone; they must be
    /// the same in every byte.
    void ExpectTheRasterisersPicture(const std::string& what) {
        const platform::Image composed = window->Capture();
        window->SetComposeInMemory(false);
        // The rasteriser takes a window's new size at its next present: the frame after that.
        window->Capture();
        const platform::Image rasterised = window->Capture();
        window->SetComposeInMemory(true);
        ASSERT_TRUE(window->ComposesInMemory());
        ASSERT_EQ(composed.width, rasterised.width) << what;
        ASSERT_EQ(composed.height, rasterised.height) << what;
        ASSERT_FALSE(composed.Empty()) << what;
        long long differing = 0;
        std::string first;
        for (int y = 0; y < composed.height; ++y) {
            for (int x = 0; x < composed.width; ++x) {
                const std::uint8_t* a = composed.Pixel(x, y);
                const std::uint8_t* b = rasterised.Pixel(x, y);
                if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
                if (differing++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): composed " +
                            std::to_string(a[0]) + "," + std::to_string(a[1]) + "," + std::to_string(a[2]) +
                            ", rasterised " + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," +
                            std::to_string(b[2]);
            }
        }
        EXPECT_EQ(differing, 0) << what << ": first at " << first;
        if (differing > 0) {
            platform::PngWriter::Write(composed, shots / (what + "-composed.png"));
            platform::PngWriter::Write(rasterised, shots / (what + "-rasterised.png"));
        }
    }

    /// `count` balls fired up from the launcher's line in turns of all kinds, as a late game has.
    void FireBalls(int count) {
        platform::Random rng(11);
        for (int i = 0; i < count; ++i) testing_support::FireBall(rng, testing_support::LaunchPoint(rng));
    }

    GameHarness game;
    std::filesystem::path shots;
    platform::SdlWindow* window = nullptr;
    std::unique_ptr<platform::SdlEventPump> pump;
};

TEST_F(ComposeInMemoryInXvfb, TheMainMenuWithItsTurningStarIsTheRasterisersPicture) {
    game.LoadGameScene("MainMenu");
    game.Step(20);
    ExpectTheRasterisersPicture("menu");
}

TEST_F(ComposeInMemoryInXvfb, AGameWithHundredsOfBallsAndBreakingBlocksIsTheRasterisersPicture) {
    game.LoadMainGame();
    game.Step(5);
    ExpectTheRasterisersPicture("game-start");
    FireBalls(400);
    // Balls among the blocks, blocks breaking into turned chips, the launcher's character swaying.
    for (const int frames : {10, 25, 40}) {
        game.Step(frames);
        ExpectTheRasterisersPicture("game-after-" + std::to_string(frames));
    }
}

TEST_F(ComposeInMemoryInXvfb, ALetterboxedFrameAndItsBarsAreTheRasterisersPicture) {
    game.LoadMainGame();
    FireBalls(100);
    game.Step(10);
    // A wider window than the frame: bars left and right, balls cut at the frame's edge.
    ResizeTo(800, 960);
    ExpectTheRasterisersPicture("letterboxed");
}

TEST(ComposeInMemory, FramesComposedInMemoryAreTheRasterisersOwnToTheByte) {
    testing_support::TempDir dir;
    const testing_support::RunResult run = RunSelfInXvfb({kInXvfb, dir.Path(), "ComposeInMemoryInXvfb.*"});
    KeepShots(dir.Path(), "volley-compose-in-memory-shots");
    ExpectInnerRunPassed(run);
}

}  // namespace
}  // namespace window_tests
