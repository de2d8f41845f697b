// A still screen's loop: a display period a frame while anything changes, longer sleeps once only
// ambient motion has changed for half a second, back at once with a change or the player's input,
// and the frames of a longer sleep run one display period each.
#include "app/StillScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using volley::StillScreen;

/// Shows `frames` frames of `changed` and `input` to `screen`.
void Show(StillScreen& screen, int frames, bool changed, bool input = false) {
    for (int i = 0; i < frames; ++i) screen.FrameShown(changed, input);
}

TEST(StillScreen, BecomesStillAfterItsQuietFramesAndSleepsLongerThen) {
    StillScreen screen;
    EXPECT_EQ(screen.PeriodsToWait(), 1) << "a new screen is not still";
    Show(screen, StillScreen::kQuietFrames - 1, false);
    EXPECT_FALSE(screen.Still());
    EXPECT_EQ(screen.PeriodsToWait(), 1);
    Show(screen, 1, false);
    EXPECT_TRUE(screen.Still());
    EXPECT_EQ(screen.PeriodsToWait(), StillScreen::kPeriods);
    Show(screen, 100000, false);
    EXPECT_TRUE(screen.Still()) << "a screen still for long stays still";
}

struct WakeCase {
    const char* name;
    bool changed;
    bool input;
};

class StillScreenWakes : public testing::TestWithParam<WakeCase> {};

TEST_P(StillScreenWakes, AtTheFirstFrameOfAChangeOrOfInput) {
    StillScreen screen;
    Show(screen, StillScreen::kQuietFrames, false);
    ASSERT_TRUE(screen.Still());
    screen.FrameShown(GetParam().changed, GetParam().input);
    EXPECT_FALSE(screen.Still());
    EXPECT_EQ(screen.PeriodsToWait(), 1);
    // Quiet again, it takes the whole half second to be still once more.
    Show(screen, StillScreen::kQuietFrames - 1, false);
    EXPECT_FALSE(screen.Still());
    Show(screen, 1, false);
    EXPECT_TRUE(screen.Still());
}

INSTANTIATE_TEST_SUITE_P(Cases, StillScreenWakes,
                         testing::Values(WakeCase{"Change", true, false}, WakeCase{"Input", false, true},
                                         WakeCase{"Both", true, true}),
                         [](const testing::TestParamInfo<WakeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StillScreen, InputKeepsItAwakeWhileNothingChanges) {
    StillScreen screen;
    // The player moves the pointer over a menu that shows no hover: every frame has input.
    for (int i = 0; i < 3 * StillScreen::kQuietFrames; ++i) {
        screen.FrameShown(false, i % 2 == 0);
        EXPECT_FALSE(screen.Still()) << i;
    }
}

TEST(StillScreen, ALongSleepRunsAFrameAPeriodUpToItsLimit) {
    StillScreen screen;
    EXPECT_EQ(screen.FramesFor(3), 1) << "a slow frame of a changing screen is one frame of three periods";
    Show(screen, StillScreen::kQuietFrames, false);
    EXPECT_EQ(screen.FramesFor(StillScreen::kPeriods), StillScreen::kPeriods);
    EXPECT_EQ(screen.FramesFor(2), 2) << "input woke it early";
    EXPECT_EQ(screen.FramesFor(0), 1);
    EXPECT_EQ(screen.FramesFor(1000), StillScreen::kMostFrames) << "a stall is not made up";
}

}  // namespace
