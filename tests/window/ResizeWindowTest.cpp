// The game's window resized under a game, in a real window under a virtual X server: made narrower
// and then wider, the field stays whole and centred with black bars at the top and bottom or at the
// sides, every block of the grid where its column puts it, and a press on the pause button (mapped
// back through the same fit) opens the pause panel while a press in a bar hits nothing; a scene
// loaded after the resize lays itself out for the new window. Fullscreen, which needs a window manager
// (bare Xvfb has none, and draws it wrongly), is run under openbox: it fills the screen's height with
// the field centred and comes back. This test program runs itself again under xvfb-run; the inner test drives
// the window and checks its frames, and writes them as PNGs for a person to look at.

#include <gtest/gtest.h>

// The test pushes SDL's own mouse events at the window; only platform sources include SDL otherwise.
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "field/Block.h"
#include "field/BlockManager.h"
#include "platform/engine/Letterbox.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/SdlEventPump.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/UIElement.h"
#include "scenes/HudLayout.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "window/FieldLook.h"
#include "window/SelfInXvfb.h"

namespace window_tests {
namespace {

using platform::Vec2;
using testing_support::GameHarness;
using N = volley::HudNames;

// Set, to the folder for the PNGs, only in the run under the virtual X server.
constexpr const char* kInXvfb = "VOLLEY_RESIZE_IN_XVFB";
constexpr const char* kKeptShots = "volley-resize-window-shots";
constexpr int kWidth = 540;
constexpr int kHeight = 960;
/// The virtual X server's screen, larger than every size the window is given.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1400;
/// Enough for the first line to settle and a panel to finish easing in.
constexpr int kSettleFrames = 30;
/// A resize reaches SDL as the X server's (or the window manager's) answer to it, which a loaded
/// machine may take a while to send: the wait gives up after this long.
constexpr auto kLongestWaitForAResize = std::chrono::seconds(10);

bool IsBar(Rgb c) {
    return c.r == 0 && c.g == 0 && c.b == 0;
}

class ResizeWindowInXvfb : public ::testing::Test {
protected:
    ResizeWindowInXvfb() : game(WindowSizedWithoutAdverts(kWidth, kHeight)) {}

    void SetUp() override {
        const char* folder = std::getenv(kInXvfb);
        if (folder == nullptr) GTEST_SKIP() << "runs only under xvfb-run, started by ResizeWindow";
        shots = folder;
        window = &OpenTestWindow(game.GetEngine(), kWidth, kHeight);
        pump = std::make_unique<platform::SdlEventPump>(game.GetEngine(), game.GetInput());
        game.LoadMainGame();
        Frames(kSettleFrames);
    }

    /// One frame as the window loop runs it: the window's events through its fit, then the frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            pump->Pump(window->Fit());
            game.Step();
        }
    }

    /// Pumps the window's events until SDL draws at `wanted`, or the longest wait has passed
    /// (the X server answers in its own time; this is no timing check).
    void PumpUntilOutputIs(Vec2 wanted) {
        const auto giveUp = std::chrono::steady_clock::now() + kLongestWaitForAResize;
        while (window->OutputSize() != wanted && std::chrono::steady_clock::now() < giveUp) {
            pump->Pump(window->Fit());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// Resizes the window and pumps until SDL draws at the new size.
    void ResizeTo(int width, int height) {
        window->Resize(width, height);
        const Vec2 wanted{static_cast<float>(width), static_cast<float>(height)};
        PumpUntilOutputIs(wanted);
        ASSERT_EQ(window->OutputSize(), wanted) << "the window did not take its new size";
        Frames(2);
    }

    /// A press and release of the mouse at a point of the window, through SDL's event queue.
    void ClickAtWindow(Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window->Id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        Frames(1);
    }

    /// Where the middle of a HUD control is drawn in the window (its units are pixels here).
    Vec2 DrawnCentreOf(const char* name) {
        const platform::SceneObject* object = game.Scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        const Vec2 centre = object->GetComponent<platform::UIElement>()->ScreenRect().Center();
        const platform::Letterbox box = window->Fit();
        return box.ToOutput({centre.x, box.Frame().y - centre.y});
    }

    bool Shown(const char* name) {
        platform::SceneObject* object = game.Scene().Find(name);
        return object && object->IsActiveInScene();
    }

    platform::Image Capture(const char* name) { return WriteInnerShot(*window, shots, name); }

    /// The shot shows the scene's whole frame where the fit puts it, black bars around it and
    /// nothing of the game in them, and every block of the grid in its tier's colour where its
    /// column and line put it.
    void ExpectFieldWholeAndCentred(const platform::Image& shot, const char* name) {
        SCOPED_TRACE(name);
        const platform::Letterbox box = window->Fit();
        ASSERT_EQ(shot.width, static_cast<int>(box.Output().x));
        ASSERT_EQ(shot.height, static_cast<int>(box.Output().y));
        const int left = static_cast<int>(box.Offset().x);
        const int top = static_cast<int>(box.Offset().y);
        const int right = left + static_cast<int>(std::lround(box.Drawn().x));
        const int bottom = top + static_cast<int>(std::lround(box.Drawn().y));
        // Centred: the bars on either side are equal, give or take the odd pixel.
        EXPECT_LE(std::abs(left - (shot.width - right)), 1);
        EXPECT_LE(std::abs(top - (shot.height - bottom)), 1);
        int gameInBars = 0;
        int barsInFrame = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool inFrame = x >= left && x < right && y >= top && y < bottom;
                const bool bar = IsBar(PixelAt(shot, x, y));
                gameInBars += !inFrame && !bar ? 1 : 0;
                barsInFrame += inFrame && bar ? 1 : 0;
            }
        }
        EXPECT_EQ(gameInBars, 0) << "the game reaches into the bars";
        EXPECT_EQ(barsInFrame, 0) << "part of the frame is not drawn";

        const platform::Camera* camera = platform::Camera::Main(game.Scene());
        ASSERT_NE(camera, nullptr);
        const float columnWidth = box.Frame().x / 7.0f * box.Scale();
        int blocks = 0;
        for (const auto& line : volley::BlockManager::Instance()->lineBlock) {
            for (const platform::SceneObject* object : line) {
                const volley::Block* block = object->GetComponent<volley::Block>();
                if (!block) continue;
                const Vec2 onScreen = camera->WorldToScreen(object->Position());
                // A quarter column left of the middle: the block's body, clear of its number.
                const Vec2 at =
                    box.ToOutput({onScreen.x, box.Frame().y - onScreen.y}) - Vec2{columnWidth / 4, 0};
                const int x = static_cast<int>(at.x);
                const int y = static_cast<int>(at.y);
                ASSERT_TRUE(x >= left && x < right && y >= top && y < bottom)
                    << "column " << block->positionInLine << " is off the frame";
                const Rgb seen = PixelAt(shot, x, y);
                const Rgb expected = BlockColour(block->point);
                EXPECT_TRUE(Near(seen, expected, 12))
                    << "column " << block->positionInLine << " at " << x << "," << y << " is " << seen.r
                    << "," << seen.g << "," << seen.b << ", not its tier's " << expected.r << ","
                    << expected.g << "," << expected.b;
                ++blocks;
            }
        }
        EXPECT_GT(blocks, 0) << "no block to look at";
    }

    GameHarness game;
    std::filesystem::path shots;
    platform::SdlWindow* window = nullptr;
    std::unique_ptr<platform::SdlEventPump> pump;
};

TEST_F(ResizeWindowInXvfb, KeepsTheFieldWholeAndCentredAndPressesLandWhereAimed) {
    ExpectFieldWholeAndCentred(Capture("start.png"), "start");
    const Vec2 frame{kWidth, kHeight};

    // Narrower: the scene keeps its 540 x 960 layout, scaled down, with bars at the top and bottom.
    ResizeTo(360, 900);
    EXPECT_EQ(platform::Screen::SizeOf(game.GetEngine()), frame) << "the scene in play was laid out again";
    EXPECT_EQ(window->Fit().Offset(), (Vec2{0, 130}));
    ExpectFieldWholeAndCentred(Capture("narrower.png"), "narrower");

    // Wider and taller: scaled up to the height, with bars at the sides.
    ResizeTo(1000, 1200);
    EXPECT_EQ(platform::Screen::SizeOf(game.GetEngine()), frame);
    EXPECT_EQ(window->Fit().Scale(), 1.25f);
    EXPECT_EQ(window->Fit().Offset(), (Vec2{162, 0}));
    ExpectFieldWholeAndCentred(Capture("wider.png"), "wider");

    // Where the pause button stood in the first window, now in the left bar: nothing is hit.
    ClickAtWindow({60, 60});
    EXPECT_FALSE(Shown(N::kPausePanel)) << "a press in the bar reached the game";
    ClickAtWindow(DrawnCentreOf(N::kPauseButton));
    ASSERT_TRUE(Shown(N::kPausePanel)) << "the press on the pause button missed it";
    Frames(kSettleFrames);
    const platform::Image paused = Capture("paused-wider.png");
    const Rgb panel{static_cast<int>(volley::kit::Palette::kPanel.r * 255 + 0.5f),
                    static_cast<int>(volley::kit::Palette::kPanel.g * 255 + 0.5f),
                    static_cast<int>(volley::kit::Palette::kPanel.b * 255 + 0.5f)};
    // The panel in the middle of the window, clear of its title and buttons.
    const Vec2 middle = window->Fit().ToOutput(frame * 0.5f) - Vec2{100, 0};
    EXPECT_TRUE(Near(PixelAt(paused, static_cast<int>(middle.x), static_cast<int>(middle.y)), panel, 3))
        << "no panel in the middle";
    // The resume button, mapped the same way, closes it.
    ClickAtWindow(DrawnCentreOf(N::kResumeButton));
    EXPECT_FALSE(Shown(N::kPausePanel)) << "the press on the resume button missed it";

    // A game started in the narrow window is laid out for it: the tallest portrait shape at its
    // full width, drawn unscaled.
    ResizeTo(360, kHeight);
    game.LoadMainGame();
    Frames(kSettleFrames);
    EXPECT_EQ(platform::Screen::SizeOf(game.GetEngine()), (Vec2{360, 780}));
    EXPECT_EQ(window->Fit().Scale(), 1.0f);
    ExpectFieldWholeAndCentred(Capture("new-game-narrower.png"), "new game in the narrower window");
}

/// Under a window manager (the outer run starts one), fullscreen fills the X server's screen: the
/// scene keeps its layout, scaled to the screen's height with bars at the sides, and a press on the
/// pause button lands on it; back in a window, it is drawn as before.
TEST_F(ResizeWindowInXvfb, FullscreenUnderAWindowManagerFillsTheScreenAndComesBack) {
    if (std::getenv(kWindowManagerVariable) == nullptr)
        GTEST_SKIP() << "needs the window manager of its outer run";
    const Vec2 screen{kScreenWidth, kScreenHeight};
    window->ToggleFullscreen();
    PumpUntilOutputIs(screen);
    ASSERT_EQ(window->OutputSize(), screen) << "fullscreen did not take the screen";
    Frames(2);
    EXPECT_EQ(platform::Screen::SizeOf(game.GetEngine()), (Vec2{kWidth, kHeight}));
    EXPECT_FLOAT_EQ(window->Fit().Scale(), static_cast<float>(kScreenHeight) / kHeight);
    ExpectFieldWholeAndCentred(Capture("fullscreen.png"), "fullscreen");
    ClickAtWindow(DrawnCentreOf(N::kPauseButton));
    ASSERT_TRUE(Shown(N::kPausePanel)) << "the press on the pause button missed it";
    Frames(kSettleFrames);
    ClickAtWindow(DrawnCentreOf(N::kResumeButton));
    ASSERT_FALSE(Shown(N::kPausePanel)) << "the press on the resume button missed it";

    window->ToggleFullscreen();
    const Vec2 windowed{kWidth, kHeight};
    PumpUntilOutputIs(windowed);
    ASSERT_EQ(window->OutputSize(), windowed) << "leaving fullscreen did not bring the window back";
    Frames(2);
    ExpectFieldWholeAndCentred(Capture("windowed-again.png"), "windowed again");
}

// ---- The outer run: starts the inner one under the virtual X server. ----

/// Runs the inner test `name` under xvfb-run (and openbox when `windowManager`), keeps its shots
/// and expects it to have passed.
void RunInXvfb(const std::string& name, bool windowManager) {
    testing_support::TempDir dir;
    const testing_support::RunResult run = RunSelfInXvfb(
        {kInXvfb, dir.Path(), "ResizeWindowInXvfb." + name, kScreenWidth, kScreenHeight, windowManager});
    KeepShots(dir.Path(), kKeptShots);
    ExpectInnerRunPassed(run);
}

TEST(ResizeWindow, TheFieldStaysWholeAndCentredAndPressesLandThroughResizes) {
    RunInXvfb("KeepsTheFieldWholeAndCentredAndPressesLandWhereAimed", false);
}

TEST(ResizeWindow, FullscreenFillsTheScreenWithTheFieldCentredAndComesBack) {
    RunInXvfb("FullscreenUnderAWindowManagerFillsTheScreenAndComesBack", true);
}

}  // namespace
}  // namespace window_tests
