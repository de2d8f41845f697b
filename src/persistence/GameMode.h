#pragma once
// The mode of the game and the chosen level. One asset, shared by the menus and the game scene: the
// menus write it just before a scene change, which is how the choice reaches the game scene.

#include <cstdint>

#include "platform/engine/ConfigAsset.h"

namespace volley {

/// The mode that the game scene plays.
enum class Mode : std::int32_t {
    Level = 0,
    Endless = 1,
};

/// Written at run time by the menus and the finish-level popup; the changes last for the run only.
class GameMode : public platform::ConfigAsset {
public:
    Mode mode = Mode::Level;
    /// The level number, counted from 1, that the level mode plays; the endless mode ignores it.
    std::int32_t levelSelected = 0;
    /// The endless game is the day's challenge: seeded from the day, never saved nor resumed, its
    /// best kept per day (DailyChallenge).
    bool daily = false;
    /// The challenge's day, in days since 1970-01-01 (UTC), while `daily`.
    std::int32_t dailyDay = 0;
    /// The daily game in play is the day's first, the one that counts for its best.
    bool dailyCounted = false;
};

}  // namespace volley
