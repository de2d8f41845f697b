/*
 * Derives the day number, its seed and its date text from the clock, and keeps the counted game's
 * result in the preferences store. BeginAttempt decides whether a game counts and records the day
 * and streak; EndAttempt then stores the score that BestOf reads back. A forced day replaces the
 * clock in Today only, as the other methods take the day as an argument.
 */
#include "persistence/DailyChallenge.h"

#include <cstdio>

#include "persistence/SaveData.h"
#include "platform/prefs/Preferences.h"

namespace volley {
namespace {

std::optional<std::int32_t> forcedToday;

std::int32_t Read(const std::string& key) {
    platform::Preferences* store = SaveData::Store();
    // Without a store, reads give 0 and writes are dropped.
    return store ? store->GetInt(key, 0) : 0;
}

void Write(const std::string& key, std::int32_t value) {
    if (platform::Preferences* store = SaveData::Store()) store->SetInt(key, value);
}

}  // namespace

std::string DailyChallenge::BestKey(std::int32_t day) {
    return "DAILYBEST_" + std::to_string(day);
}

std::int32_t DailyChallenge::DayOf(std::time_t time) {
    constexpr std::time_t kDay = 24 * 60 * 60;
    // Rounded down, so that the seconds before 1970 fall in the days before day 0.
    const std::time_t days = time >= 0 ? time / kDay : -((-time + kDay - 1) / kDay);
    return static_cast<std::int32_t>(days);
}

std::int32_t DailyChallenge::Today() {
    return forcedToday ? *forcedToday : DayOf(std::time(nullptr));
}

void DailyChallenge::ForceToday(std::optional<std::int32_t> day) {
    forcedToday = day;
}

std::optional<std::int32_t> DailyChallenge::ForcedToday() {
    return forcedToday;
}

std::uint64_t DailyChallenge::SeedOf(std::int32_t day) {
    // SplitMix64 of the day: neighbouring days get unrelated seeds.
    std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string DailyChallenge::DateText(std::int32_t day) {
    // Days to the civil date (proleptic Gregorian), after Howard Hinnant's days_from_civil inverse.
    const std::int64_t z = static_cast<std::int64_t>(day) + 719468;
    // An era is 400 years, or 146097 days, counted from 1 March of year 0, so a leap day ends its
    // year.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Months run from March as 0. Day 0 gives era 4, yoe 369, doy 306 and mp 10, so January, and
    // the year moves up to 1970.
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return text;
}

bool DailyChallenge::BeginAttempt(std::int32_t day) {
    platform::Preferences* store = SaveData::Store();
    if (!store) return false;
    const bool playedBefore = store->HasKey(kLastDayKey);
    const std::int32_t last = store->GetInt(kLastDayKey, 0);
    // Also refuses days before the last counted one, so a clock set back earns no new attempt.
    if (playedBefore && last >= day) return false;
    // With a streak of 4 on day 99, day 100 makes it 5, while day 101 restarts at 1.
    const std::int32_t streak = playedBefore && last == day - 1 ? store->GetInt(kStreakKey, 0) + 1 : 1;
    // Recorded at the start, so an abandoned game still uses up the day, with a best of 0.
    Write(kLastDayKey, day);
    Write(kStreakKey, streak);
    Write(BestKey(day), 0);
    return true;
}

void DailyChallenge::EndAttempt(std::int32_t day, std::int32_t score) {
    // Overwrites without comparing, so call it only when BeginAttempt returned true.
    Write(BestKey(day), score);
}

std::int32_t DailyChallenge::BestOf(std::int32_t day) {
    return Read(BestKey(day));
}

std::int32_t DailyChallenge::Streak() {
    return Read(kStreakKey);
}

}  // namespace volley
