// The house adverts in a real window under a virtual X server: the banner strip at the top, and the
// rewarded video's card with its progress bar half way and its reward notice at the end. No screen
// of the game asks for an advert yet, so this test program runs itself again under xvfb-run, where
// the inner test drives the window and the simulated networks in-process and writes the window's
// frames as PNGs; the outer test checks their pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdvertLayout.h"
#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "support/GameRun.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "window/FieldLook.h"
#include "window/PngReader.h"
#include "window/SelfInXvfb.h"

namespace window_tests {
namespace {

using platform::adnet::AdvertLayout;
using platform::adnet::AdvertOnScreen;
using testing_support::Harness;

// Set, to the folder for the PNGs, only in the run under the virtual X server.
constexpr const char* kInXvfb = "VOLLEY_IN_XVFB";
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// The frames written by the inner run.
constexpr const char* kBannerShot = "banner.png";
constexpr const char* kHalfShot = "video-half.png";
constexpr const char* kEndShot = "video-end.png";

// The overlay's colours as 8-bit channels.
const Rgb kBannerBack{15, 77, 82};
const Rgb kPanel{51, 61, 82};
const Rgb kProgress{77, 217, 115};
const Rgb kTrack{82, 92, 115};
const Rgb kWhite{255, 255, 255};

// ---- The inner run: a real window, the networks and frames of 1/60 s. ----

class AdvertWindowInXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        const char* folder = std::getenv(kInXvfb);
        if (folder == nullptr) GTEST_SKIP() << "runs only under xvfb-run, started by AdvertWindow";
        shots = folder;
        platform::Reachability::Force(true);  // a load offline ends "no fill"
        window = &OpenTestWindow(h.GetEngine(), kWidth, kHeight);
        pump =
            std::make_unique<platform::SdlEventPump>(h.GetEngine(), platform::Input::Install(h.GetEngine()));
        const platform::Vec2 size = window->OutputSize();
        platform::Screen::Install(h.GetEngine()).SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        platform::adnet::AdSimulation simulation;
        simulation.scriptedViewer = false;  // the video stays up until the test has looked at it
        networks = &platform::adnet::SimulatedAdNetworks::Install(h.GetEngine(), simulation);
        // The field's camera alone: its background is what shows around the adverts.
        h.Load("Ads",
               [](platform::Scene& s) { s.CreateObject("Main Camera").AddComponent<platform::Camera>(); });
    }
    void TearDown() override { platform::Reachability::Force(std::nullopt); }

    /// One frame as the window loop runs it: the window's events, then the engine's frame.
    void Frame() {
        pump->Pump(platform::Screen::SizeOf(h.GetEngine()));
        h.Step();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    /// Runs frames until `done` holds, for at most `limit` frames; whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }

    void Capture(const char* name) {
        const platform::Image image = WriteInnerShot(*window, shots, name);
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
    }

    Harness h;
    std::filesystem::path shots;
    platform::SdlWindow* window = nullptr;
    std::unique_ptr<platform::SdlEventPump> pump;
    platform::adnet::SimulatedAdNetworks* networks = nullptr;
};

TEST_F(AdvertWindowInXvfb, ShowsTheBannerThenTheRewardedVideoToItsEnd) {
    auto banner = networks->A().CreateBanner("house-banner-1", platform::adnet::BannerSize::FullWidthAdaptive,
                                             platform::adnet::BannerPosition::Top);
    banner->Load(networks->A().BuildRequest());
    banner->Show();
    ASSERT_TRUE(FramesUntil([&] { return networks->BannerOnScreen(); }, 3 * 60)) << "the banner never came";
    Capture(kBannerShot);

    auto& video = networks->A().GetRewardedVideo();
    video.Load(networks->A().BuildRequest(), "house-rewarded-1");
    ASSERT_TRUE(FramesUntil([&] { return video.IsLoaded(); }, 3 * 60)) << "the video never loaded";
    video.Show();
    ASSERT_TRUE(FramesUntil([&] { return networks->FullScreen() == AdvertOnScreen::RewardedVideo; }, 5));
    Frames(150);  // 2.5 s: half of the 5 s video
    Capture(kHalfShot);
    Frames(165);  // past the end; no one closes it, so the notice stays up
    ASSERT_EQ(networks->FullScreen(), AdvertOnScreen::RewardedVideo);
    Capture(kEndShot);
}

// ---- The outer run: starts the inner one and looks at its frames. ----

/// How many pixels of `row` from `left` to `right` (excluded) are near `colour`.
int CountInRow(const platform::Image& image, int row, int left, int right, Rgb colour, int tolerance) {
    int count = 0;
    for (int x = left; x < right; ++x) count += Near(PixelAt(image, x, row), colour, tolerance) ? 1 : 0;
    return count;
}

void ExpectBannerOverTheField(const platform::Image& shot) {
    const platform::PixelBox strip = AdvertLayout::Banner({kWidth, kHeight});
    const int height = static_cast<int>(strip.height);
    // The strip's colour along its top and bottom rows, edge to edge.
    EXPECT_EQ(CountInRow(shot, 1, 0, kWidth, kBannerBack, 3), kWidth)
        << "the strip is not full width at its top";
    EXPECT_EQ(CountInRow(shot, height - 2, 0, kWidth, kBannerBack, 3), kWidth) << "nor at its bottom";
    EXPECT_GT(BrightPixels(shot, 0, 0, kWidth / 2, height, 230), 50) << "no text on the banner";
    // Just below it and down to the bottom the field's background shows, untouched.
    EXPECT_EQ(CountInRow(shot, height + 2, 0, kWidth, Background(), 3), kWidth)
        << "the strip runs below its box";
    EXPECT_EQ(CountInRow(shot, kHeight / 2, 0, kWidth, Background(), 3), kWidth);
    EXPECT_EQ(CountInRow(shot, kHeight - 2, 0, kWidth, Background(), 3), kWidth);
}

/// The share of the progress bar filled, read along its middle row.
double FilledShare(const platform::Image& shot) {
    const platform::PixelBox bar = AdvertLayout::ProgressBar({kWidth, kHeight});
    const int row = static_cast<int>(bar.y + bar.height / 2);
    const int left = static_cast<int>(bar.x);
    const int right = static_cast<int>(bar.x + bar.width);
    return static_cast<double>(CountInRow(shot, row, left, right, kProgress, 3)) / (right - left);
}

void ExpectVideoHalfWay(const platform::Image& shot) {
    const platform::PixelBox bar = AdvertLayout::ProgressBar({kWidth, kHeight});
    const int row = static_cast<int>(bar.y + bar.height / 2);
    EXPECT_TRUE(Near(PixelAt(shot, kWidth / 10, kHeight * 14 / 100), kPanel, 3)) << "no card";
    EXPECT_TRUE(Near(PixelAt(shot, static_cast<int>(bar.x + bar.width * 0.25f), row), kProgress, 3))
        << "the bar is not filled on the left";
    EXPECT_TRUE(Near(PixelAt(shot, static_cast<int>(bar.x + bar.width * 0.75f), row), kTrack, 3))
        << "the bar's track does not show on the right";
    EXPECT_NEAR(FilledShare(shot), 0.5, 0.05) << "not half filled at half time";
    // The countdown in white above the bar, not the green notice yet.
    const int note = static_cast<int>(bar.y - kWidth * 0.06f);
    EXPECT_EQ(CountInRow(shot, note, 0, kWidth, kProgress, 8), 0) << "the reward notice came early";
    EXPECT_GT(BrightPixels(shot, 0, note - 12, kWidth, note + 12, 230), 20) << "no countdown above the bar";
}

void ExpectVideoAtItsEnd(const platform::Image& shot) {
    EXPECT_GT(FilledShare(shot), 0.97) << "the bar is not full at the end";
    const platform::PixelBox bar = AdvertLayout::ProgressBar({kWidth, kHeight});
    const int note = static_cast<int>(bar.y - kWidth * 0.06f);
    EXPECT_GT(CountInRow(shot, note, 0, kWidth, kProgress, 8), 5) << "no reward notice above the full bar";
    EXPECT_FALSE(Near(PixelAt(shot, 2, note), kProgress, 8)) << "the notice runs off the screen";
    const platform::PixelBox close = AdvertLayout::CloseControl({kWidth, kHeight});
    EXPECT_TRUE(Near(PixelAt(shot, static_cast<int>(close.x + close.width * 0.2f),
                             static_cast<int>(close.y + close.height / 2)),
                     kWhite, 3))
        << "no working close control";
}

TEST(AdvertWindow, BannerAndRewardedVideoShowInARealWindow) {
    testing_support::TempDir dir;
    const testing_support::RunResult run = RunSelfInXvfb({kInXvfb, dir.Path(), "AdvertWindowInXvfb.*"});
    KeepShots(dir.Path(), "volley-advert-window-shots");
    ExpectInnerRunPassed(run);
    const platform::Image banner = ReadInnerShot(dir.Path(), kBannerShot);
    const platform::Image half = ReadInnerShot(dir.Path(), kHalfShot);
    const platform::Image end = ReadInnerShot(dir.Path(), kEndShot);
    for (const platform::Image* shot : {&banner, &half, &end}) {
        ASSERT_EQ(shot->width, kWidth);
        ASSERT_EQ(shot->height, kHeight);
    }
    ExpectBannerOverTheField(banner);
    ExpectVideoHalfWay(half);
    ExpectVideoAtItsEnd(end);
}

}  // namespace
}  // namespace window_tests
