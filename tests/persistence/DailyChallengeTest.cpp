// The day's challenge on its own: days and dates in UTC, a fixed seed for a fixed date, and which
// game of a day counts (the first), how the streak grows and breaks, and what the store keeps.
#include "persistence/DailyChallenge.h"

#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "persistence/SaveData.h"
#include "platform/prefs/Preferences.h"

namespace {

using volley::DailyChallenge;

TEST(DailyChallengeDays, CountUtcDaysFrom1970AndNameTheirDates) {
    struct Case {
        std::time_t time;
        std::int32_t day;
        const char* date;
    };
    for (const Case& c : {Case{0, 0, "1970-01-01"}, Case{86399, 0, "1970-01-01"}, Case{-1, -1, "1969-12-31"},
                          Case{1709251199, 19782, "2024-02-29"}, Case{1798243200, 20813, "2026-12-26"},
                          Case{1798329599, 20813, "2026-12-26"}}) {
        EXPECT_EQ(DailyChallenge::DayOf(c.time), c.day) << c.time;
        EXPECT_EQ(DailyChallenge::DateText(c.day), c.date) << c.day;
    }
}

TEST(DailyChallengeDays, AFixedDateHasAFixedSeedAndTheNextDayAnother) {
    // Every player's game of 2026-12-26 starts from this seed, on every machine and build.
    EXPECT_EQ(DailyChallenge::SeedOf(20813), 0x8297C27AD86DCF0Full);
    EXPECT_NE(DailyChallenge::SeedOf(20814), DailyChallenge::SeedOf(20813));
}

TEST(DailyChallengeDays, TodayCanBeHeldAtADay) {
    DailyChallenge::ForceToday(20000);
    EXPECT_EQ(DailyChallenge::Today(), 20000);
    DailyChallenge::ForceToday(std::nullopt);
    EXPECT_EQ(DailyChallenge::Today(), DailyChallenge::DayOf(std::time(nullptr)));
}

class DailyChallengeStore : public ::testing::Test {
protected:
    DailyChallengeStore() { volley::SaveData::UseStore(&store_); }
    ~DailyChallengeStore() override { volley::SaveData::UseStore(nullptr); }

    persistence_test::TempDataFolder folder_;
    platform::Preferences store_{folder_.Path() / platform::Preferences::kFileName};
};

TEST_F(DailyChallengeStore, TheFirstGameOfADayCountsAndTheRestArePractice) {
    EXPECT_TRUE(DailyChallenge::BeginAttempt(100));
    DailyChallenge::EndAttempt(100, 321);
    EXPECT_FALSE(DailyChallenge::BeginAttempt(100)) << "a second game the same day";
    EXPECT_EQ(DailyChallenge::BestOf(100), 321);
    EXPECT_EQ(store_.GetInt("DAILYBEST_100", -1), 321);
    EXPECT_EQ(DailyChallenge::BestOf(101), 0);
    // A clock set back does not give another counted game.
    EXPECT_FALSE(DailyChallenge::BeginAttempt(99));
}

TEST_F(DailyChallengeStore, TheStreakGrowsDayAfterDayAndStartsAgainAfterAGap) {
    struct Step {
        std::int32_t day;
        std::int32_t streak;
    };
    for (const Step& step : {Step{10, 1}, Step{11, 2}, Step{12, 3}, Step{12, 3}, Step{14, 1}, Step{15, 2}}) {
        DailyChallenge::BeginAttempt(step.day);
        EXPECT_EQ(DailyChallenge::Streak(), step.streak) << step.day;
        EXPECT_EQ(store_.GetInt("DAILYLAST", -1), step.day);
    }
}

TEST_F(DailyChallengeStore, DayZeroIsADayLikeAnyOther) {
    EXPECT_TRUE(DailyChallenge::BeginAttempt(0));
    EXPECT_FALSE(DailyChallenge::BeginAttempt(0));
    EXPECT_TRUE(DailyChallenge::BeginAttempt(1));
    EXPECT_EQ(DailyChallenge::Streak(), 2);
}

}  // namespace
