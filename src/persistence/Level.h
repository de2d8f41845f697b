#pragma once
// The rules of one level, or of the endless mode: how many lines come, how their numbers grow, how
// often pickups appear, and the star times.

#include <cstdint>

#include "platform/engine/ConfigAsset.h"

namespace volley {

/// In the level mode the game overwrites `lineAmount` with the level number + 11 while it runs.
class Level : public platform::ConfigAsset {
public:
    /// Seconds of game time: a finished level at or above this earns 1 star.
    std::int32_t time1Star = 0;
    /// Seconds of game time: below `time1Star` and at or above this earns 2 stars; below it, 3.
    std::int32_t time2Star = 0;
    /// The number of lines the level spawns; -1 means no limit (the endless mode).
    std::int32_t lineAmount = 30;
    /// Percent: the chance that every block of a new line carries twice the line value.
    float blockPointRate = 10.0f;
    /// The amount by which the line value grows with each new line.
    std::int32_t blockPointIncrease = 1;
    /// Percent: the chance that a new line holds an extra-ball pickup in its free cell.
    std::int32_t extraBallRate = 100;
};

}  // namespace volley
