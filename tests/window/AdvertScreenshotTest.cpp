// The house adverts as the screenshots show them, drawn above a scene by the same painter as the
// window: the banner strip at the top and the rewarded video's card with its progress bar, at the
// reference size and at a smaller phone's.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/adnet/AdvertLayout.h"
#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/device/Reachability.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"
#include "window/FieldLook.h"

namespace window_tests {
namespace {

using platform::adnet::AdvertLayout;

// The overlay's colours as 8-bit channels.
const Rgb kBannerBack{15, 77, 82};
// The reward notice is drawn in this colour too, which is how the tests find its text.
const Rgb kProgress{77, 217, 115};
const Rgb kTrack{82, 92, 115};
const Rgb kWhite{255, 255, 255};

// The name ends up both in the test's name and in the PNG's file name, so the two sizes do not
// overwrite each other's shots.
struct ShotSize {
    const char* name;
    int width;
    int height;
};

// Draws one frame at a time without a window. Tests advance the engine through h, render with Shot
// and probe pixels at places computed by AdvertLayout from the same size.
class AdvertScreenshot : public ::testing::TestWithParam<ShotSize> {
protected:
    AdvertScreenshot() {
        // Adverts load only while online, so the result must not depend on the machine's network.
        // The setting outlives the fixture, which is why the destructor takes it back.
        platform::Reachability::Force(true);
        // The engine's screen and the renderer get the same size; otherwise the boxes worked out
        // from Screen() would not match the picture.
        platform::Screen::Install(h.GetEngine()).SetSize(GetParam().width, GetParam().height);
        networks = &platform::adnet::SimulatedAdNetworks::Install(h.GetEngine(), {});
        // The scene is empty, so whatever the pixel checks find was drawn by the adverts.
        h.Load("Ads", [](platform::Scene&) {});
        renderer = std::make_unique<platform::OffscreenRenderer>(GetParam().width, GetParam().height,
                                                                 platform::FontFile::Find());
    }
    ~AdvertScreenshot() override { platform::Reachability::Force(std::nullopt); }

    /// The frame as it stands, also kept as a PNG for a person to look at.
    platform::Image Shot(const std::string& what) {
        platform::Image image = renderer->Render(h.Scene());
        const auto folder = std::filesystem::temp_directory_path() / "volley-advert-shots";
        std::filesystem::create_directories(folder);
        platform::PngWriter::Write(image, folder / (what + "-" + GetParam().name + ".png"));
        return image;
    }

    platform::Vec2 Screen() const {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }

    // Declared first and so destroyed last: the networks pointer refers to something installed on
    // this harness's engine.
    testing_support::Harness h;
    platform::adnet::SimulatedAdNetworks* networks = nullptr;
    std::unique_ptr<platform::OffscreenRenderer> renderer;
};

TEST_P(AdvertScreenshot, TheBannerIsAFullWidthStripAtTheTop) {
    auto banner = networks->A().CreateBanner("house-banner-1", platform::adnet::BannerSize::FullWidthAdaptive,
                                             platform::adnet::BannerPosition::Top);
    banner->Load({});
    banner->Show();
    // Just over a second at 60 frames a second, time enough for the load to end and the banner to
    // show.
    h.Step(61);
    const platform::Image shot = Shot("banner");
    const platform::PixelBox strip = AdvertLayout::Banner(Screen());
    const int height = static_cast<int>(strip.height);
    // Scaled to a width of 1080 so that one limit fits both sizes: 8 % of 720 is 57.6 px, and 57
    // px scale to 85.
    EXPECT_GE(height * 1080 / GetParam().width, 50) << "thinner than 50 px at 1080 wide";
    EXPECT_NEAR(strip.height, GetParam().width * 0.08f, 1.0f);
    // Opposite corners, just inside the edges, show that the strip spans the full width and
    // height. A match allows a difference of 3; the checks for absence use 20, so that even a
    // similar colour fails them.
    EXPECT_TRUE(Near(PixelAt(shot, 1, 1), kBannerBack, 3));
    EXPECT_TRUE(Near(PixelAt(shot, GetParam().width - 2, height - 2), kBannerBack, 3));
    EXPECT_FALSE(Near(PixelAt(shot, GetParam().width / 2, height + 3), kBannerBack, 20))
        << "taller than its box";
    EXPECT_GT(BrightPixels(shot, 0, 0, GetParam().width / 2, height, 230), 50) << "no text on the banner";
    banner->Destroy();
    // Rendered again without a step in between, so Destroy must take the banner away at once.
    EXPECT_FALSE(Near(PixelAt(renderer->Render(h.Scene()), 1, 1), kBannerBack, 20)) << "left after Destroy";
}

TEST_P(AdvertScreenshot, TheRewardedVideoShowsItsProgressAndThenTheRewardNotice) {
    auto& video = networks->A().GetRewardedVideo();
    video.Load({}, "house-rewarded-1");
    h.Step(61);
    video.Show();
    h.Step(150);  // 2.5 s: half of the video
    const platform::Image half = Shot("video-half");
    const platform::PixelBox bar = AdvertLayout::ProgressBar(Screen());
    // The middle row keeps clear of the bar's edges. At half time the fill ends near 50 %, so
    // probes at 25 % and 75 % lie well to either side and a few frames more or less do not matter.
    const int row = static_cast<int>(bar.y + bar.height / 2);
    EXPECT_TRUE(Near(PixelAt(half, static_cast<int>(bar.x + bar.width * 0.25f), row), kProgress, 3));
    EXPECT_TRUE(Near(PixelAt(half, static_cast<int>(bar.x + bar.width * 0.75f), row), kTrack, 3));
    const platform::PixelBox close = AdvertLayout::CloseControl(Screen());
    // The control turns white once it can be used; the interstitial's test probes the same point
    // for the opposite.
    EXPECT_TRUE(Near(PixelAt(half, static_cast<int>(close.x + close.width * 0.2f),
                             static_cast<int>(close.y + close.height / 2)),
                     kWhite, 3))
        << "no working close control";
    // With the 150 frames before, this makes 315 frames or 5.25 s, against a video of 5 s.
    h.Step(165);  // past the end of the video, before the scripted viewer closes it
    const platform::Image full = Shot("video-full");
    EXPECT_TRUE(Near(PixelAt(full, static_cast<int>(bar.x + bar.width * 0.95f), row), kProgress, 3));
    // The notice's line lies 6 % of the width above the bar, about 43 px at 720 wide. Letters
    // leave gaps, so the whole row is counted instead of probing one pixel.
    const int note = static_cast<int>(bar.y - Screen().x * 0.06f);
    int noticePixels = 0;
    for (int x = 0; x < GetParam().width; ++x) noticePixels += Near(PixelAt(full, x, note), kProgress, 8);
    EXPECT_GT(noticePixels, 5) << "no reward notice above the full bar";
    // Green this close to the left edge would mean text wider than the screen.
    EXPECT_FALSE(Near(PixelAt(full, 2, note), kProgress, 8)) << "the notice runs off the screen";
    // Confirms that the last shot was taken with the video still up.
    EXPECT_EQ(networks->FullScreen(), platform::adnet::AdvertOnScreen::RewardedVideo);
}

TEST_P(AdvertScreenshot, TheInterstitialShowsItsCountdownBeforeItsClose) {
    auto ad = networks->A().CreateInterstitial("house-interstitial-1");
    ad->Load({});
    h.Step(61);
    ad->Show();
    // One second of the 3 s wait has passed, so the control must not be white yet.
    h.Step(60);
    const platform::Image shot = Shot("interstitial");
    const platform::PixelBox close = AdvertLayout::CloseControl(Screen());
    EXPECT_FALSE(Near(PixelAt(shot, static_cast<int>(close.x + close.width * 0.2f),
                              static_cast<int>(close.y + close.height / 2)),
                      kWhite, 20))
        << "the close control looks active before 3 s";
}

// Both sizes have the same 9:16 shape, so they test scaling and not a different layout.
INSTANTIATE_TEST_SUITE_P(Sizes, AdvertScreenshot,
                         ::testing::Values(ShotSize{"1080x1920", 1080, 1920},
                                           ShotSize{"720x1280", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_tests
