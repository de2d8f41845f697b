// The pace of ambient motion: its full rate where showing it is cheap, slower where each paint
// costs enough that the full rate would take more than its share of a core.
#include "platform/render/AmbientPace.h"

#include <gtest/gtest.h>

namespace {

using platform::AmbientPace;

constexpr double kFullRateInterval = 1.0 / AmbientPace::kMostPerSecond;

TEST(AmbientPace, IsTheFullRateBeforeAnyPaintAndWhilePaintsAreCheap) {
    AmbientPace pace;
    EXPECT_DOUBLE_EQ(pace.Interval(), kFullRateInterval);
    for (int i = 0; i < 20; ++i) pace.Painted(0.003);  // a small window: 3 ms a paint
    EXPECT_DOUBLE_EQ(pace.Interval(), kFullRateInterval);
}

TEST(AmbientPace, CostlyPaintsComeNoMoreOftenThanTheirShareOfACoreAllows) {
    AmbientPace pace;
    for (int i = 0; i < 20; ++i) pace.Painted(0.0114);  // full HD in software: 11.4 ms a paint
    EXPECT_NEAR(pace.Interval(), 0.0114 / AmbientPace::kShareOfACore, 1e-9);
    EXPECT_NEAR(0.0114 / pace.Interval(), AmbientPace::kShareOfACore, 1e-9) << "the share of a core it takes";
    // Cheap again (the window was made smaller): back to the full rate within a few paints.
    for (int i = 0; i < 20; ++i) pace.Painted(0.002);
    EXPECT_DOUBLE_EQ(pace.Interval(), kFullRateInterval);
}

TEST(AmbientPace, OneSlowPaintAmongCheapOnesDoesNotHaltTheMotion) {
    AmbientPace pace;
    for (int i = 0; i < 20; ++i) pace.Painted(0.003);
    pace.Painted(0.050);  // the machine was busy for a moment
    EXPECT_LT(pace.Interval(), 0.050 / AmbientPace::kShareOfACore / 2.0);
}

TEST(AmbientPace, IsDueALittleEarlyAndNotBefore) {
    AmbientPace pace;
    EXPECT_FALSE(pace.Due(0.5 * kFullRateInterval));
    EXPECT_TRUE(pace.Due(0.95 * kFullRateInterval)) << "the loop never wakes exactly on time";
    EXPECT_TRUE(pace.Due(3.0 * kFullRateInterval));
}

}  // namespace
