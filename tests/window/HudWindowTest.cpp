// The pause and game-over panels in a real window under a virtual X server, drawn by SDL's renderer
// as a player sees them: the panel over a dim of the field, its title, its main button in the
// accent colour, the final score. This test program runs itself again under xvfb-run, where the
// inner test plays the game scene in the window and writes its frames as PNGs; the outer test
// checks their pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/UISystem.h"
#include "scenes/HudLayout.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "window/FieldLook.h"
#include "window/PngReader.h"
#include "window/SelfInXvfb.h"

namespace window_tests {
namespace {

using testing_support::GameHarness;
using N = volley::HudNames;
namespace kit = volley::kit;

// Set, to the folder for the PNGs, only in the run under the virtual X server.
constexpr const char* kInXvfb = "VOLLEY_HUD_IN_XVFB";
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr const char* kPauseShot = "pause.png";
constexpr const char* kGameOverShot = "game-over.png";
/// A panel has settled 0.2 s after it opens; a quarter of a second is past that.
constexpr int kSettleFrames = 15;

Rgb Channels(platform::Color c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

/// The field's background under the 60 % dim.
Rgb DimmedBackground() {
    const Rgb field = Background();
    const float keep = 1.0f - kit::Palette::kDim.a;
    return {static_cast<int>(field.r * keep + 0.5f), static_cast<int>(field.g * keep + 0.5f),
            static_cast<int>(field.b * keep + 0.5f)};
}

// ---- The inner run: the game scene in a real window, frames of 1/60 s. ----

class HudWindowInXvfb : public ::testing::Test {
protected:
    HudWindowInXvfb() : game(WindowSizedWithoutAdverts(kWidth, kHeight)) {}

    void SetUp() override {
        const char* folder = std::getenv(kInXvfb);
        if (folder == nullptr) GTEST_SKIP() << "runs only under xvfb-run, started by HudWindow";
        shots = folder;
        window = &OpenTestWindow(game.GetEngine(), kWidth, kHeight);
        game.LoadMainGame();
        game.Step(2);
    }

    void Capture(const char* name) {
        const platform::Image image = WriteInnerShot(*window, shots, name);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
    }

    GameHarness game;
    std::filesystem::path shots;
    platform::SdlWindow* window = nullptr;
};

TEST_F(HudWindowInXvfb, OpensThePausePanelThenEndsTheGame) {
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), N::kPauseButton));
    game.Step(kSettleFrames);
    Capture(kPauseShot);

    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), N::kResumeButton));
    game.Step();
    volley::BlockManager::Instance()->score = 1234;
    volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
    game.Step(kSettleFrames);
    Capture(kGameOverShot);
}

// ---- The outer run: starts the inner one and looks at its frames. ----

/// Pixels of the box near `colour`.
int CountNear(const platform::Image& image, int left, int top, int right, int bottom, Rgb colour,
              int tolerance) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += Near(PixelAt(image, x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

/// The panel, 880 of the 1080 reference units wide, centred; the dim on either side of it.
void ExpectPanelOverADimmedField(const platform::Image& shot) {
    const Rgb panel = Channels(kit::Palette::kPanel);
    EXPECT_TRUE(Near(PixelAt(shot, kWidth / 2 - 200, kHeight / 2), panel, 3)) << "no panel in the middle";
    const int sidePanel = CountNear(shot, 0, kHeight / 3, 40, kHeight * 2 / 3, panel, 3);
    EXPECT_EQ(sidePanel, 0) << "the panel reaches the screen's edge";
    // Left of the panel, half way down, only the dimmed field (no block stands that low yet).
    EXPECT_TRUE(Near(PixelAt(shot, 20, kHeight / 2), DimmedBackground(), 2))
        << "the field beside the panel is not dimmed";
}

void ExpectPause(const platform::Image& shot) {
    ExpectPanelOverADimmedField(shot);
    // "PAUSED" in white near the panel's top (1180 reference units tall); the resume button in the
    // accent colour under it.
    EXPECT_GT(BrightPixels(shot, kWidth / 4, kHeight / 2 - 383, kWidth * 3 / 4, kHeight / 2 - 323, 240), 300)
        << "no title";
    const Rgb accent = Channels(kit::Palette::kAccent);
    EXPECT_GT(CountNear(shot, kWidth / 4, kHeight / 2 - 240, kWidth * 3 / 4, kHeight / 2 - 120, accent, 4),
              5000)
        << "no resume button in the accent colour";
}

void ExpectGameOver(const platform::Image& shot) {
    ExpectPanelOverADimmedField(shot);
    // The title near the panel's top (1150 reference units tall).
    EXPECT_GT(BrightPixels(shot, kWidth / 5, kHeight / 2 - 373, kWidth * 4 / 5, kHeight / 2 - 313, 240), 300)
        << "no title";
    // The final score, large and in the accent colour.
    const Rgb accent = Channels(kit::Palette::kAccent);
    EXPECT_GT(CountNear(shot, kWidth / 4, kHeight / 2 - 213, kWidth * 3 / 4, kHeight / 2 - 143, accent, 8),
              800)
        << "no final score";
}

TEST(HudWindow, PauseAndGameOverPanelsShowInARealWindow) {
    testing_support::TempDir dir;
    const testing_support::RunResult run = RunSelfInXvfb({kInXvfb, dir.Path(), "HudWindowInXvfb.*"});
    KeepShots(dir.Path(), "volley-hud-window-shots");
    ExpectInnerRunPassed(run);
    ExpectPause(ReadInnerShot(dir.Path(), kPauseShot));
    ExpectGameOver(ReadInnerShot(dir.Path(), kGameOverShot));
}

}  // namespace
}  // namespace window_tests
