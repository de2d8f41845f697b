#pragma once
// The day's challenge: an endless game whose lines come from the date (UTC), the same for every
// player that day. The first game of a day is the one that counts: its score is the day's best,
// and playing on consecutive days grows the streak. Later games that day are practice.
//
// The store keys: "DAILYBEST_<day>" (the counted game's score), "DAILYLAST" (the last day a game
// counted) and "DAILYSTREAK" (consecutive days up to it). Days are counted from 1970-01-01 (UTC).

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace volley {

class DailyChallenge {
public:
    DailyChallenge() = delete;

    static constexpr const char* kLastDayKey = "DAILYLAST";
    static constexpr const char* kStreakKey = "DAILYSTREAK";
    /// The key of `day`'s best score.
    static std::string BestKey(std::int32_t day);

    /// The day (UTC) that `time` falls in.
    static std::int32_t DayOf(std::time_t time);
    /// Today: the forced day when there is one, else the wall clock's (UTC).
    static std::int32_t Today();
    /// Holds Today at `day` (a replay plays the day it was recorded on); std::nullopt gives the wall
    /// clock back (the browser page, whose own run follows a replay in the same process). Main thread.
    static void ForceToday(std::optional<std::int32_t> day);
    static std::optional<std::int32_t> ForcedToday();
    /// The seed of `day`'s lines: the same on every machine.
    static std::uint64_t SeedOf(std::int32_t day);
    /// "2026-12-26".
    static std::string DateText(std::int32_t day);

    /// A game of `day` begins: true, and the streak moved on, when it is the day's first game (the
    /// one that counts); false for practice.
    static bool BeginAttempt(std::int32_t day);
    /// The counted game of `day` ended with `score`: the day's best.
    static void EndAttempt(std::int32_t day, std::int32_t score);
    /// `day`'s best (0 before its counted game ends), and the streak (0 when none).
    static std::int32_t BestOf(std::int32_t day);
    static std::int32_t Streak();
};

}  // namespace volley
