// The window's frame times: whole display periods whatever the jitter of the real time between
// frames, game time keeping pace with real time, a stall not owed afterwards, and frames that
// come too fast not running the game ahead.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>

namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, JitteryFramesAllLastOnePeriodAndKeepPaceWithRealTime) {
    volley::FramePacer pacer(kPeriod);
    std::set<std::uint32_t> lengths;
    double real = 0.0;
    double game = 0.0;
    for (int i = 0; i < 600; ++i) {
        // Up to a third of a period early or late, as a busy machine presents.
        const double elapsed = kPeriod * (1.0 + 0.33 * std::sin(i * 1.7));
        real += elapsed;
        const float seconds = pacer.Next(elapsed);
        game += seconds;
        lengths.insert(std::bit_cast<std::uint32_t>(seconds));
        EXPECT_LE(std::abs(real - game), kPeriod + 1e-6) << i;
    }
    EXPECT_EQ(lengths.size(), 1u) << "the frames of a steady display are all of one length";
}

TEST(FramePacer, ASlowFrameRunsAsWholePeriodsAndAStallIsNotOwed) {
    volley::FramePacer pacer(kPeriod);
    EXPECT_FLOAT_EQ(pacer.Next(2.9 * kPeriod), static_cast<float>(3 * kPeriod));
    EXPECT_FLOAT_EQ(pacer.Next(kPeriod), static_cast<float>(kPeriod));
    // A stall of two seconds is one long frame (the clock caps it), and nothing is owed after it.
    pacer.Next(2.0);
    EXPECT_LE(std::abs(pacer.Owed()), kPeriod);
    EXPECT_FLOAT_EQ(pacer.Next(kPeriod), static_cast<float>(kPeriod));
    // Frames that come four times too fast: the game keeps pace with real time, never running
    // more than a period and a half ahead.
    double real = 0.0;
    double game = 0.0;
    for (int i = 0; i < 400; ++i) {
        real += kPeriod / 4;
        game += pacer.Next(kPeriod / 4);
        EXPECT_LE(game - real, 1.5 * kPeriod + 1e-6) << i;
    }
    EXPECT_NEAR(game, real, 1.5 * kPeriod);
}

}  // namespace
