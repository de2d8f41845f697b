#pragma once
// The saved endless game: the lines of the field, the score, the line value and the ball count.

#include <cstdint>
#include <vector>

#include "persistence/ItemSaveData.h"

namespace volley {

class LevelData {
public:
    /// The lines of the field, newest (top) first, lowest last; each in the grid's order.
    std::vector<std::vector<ItemSaveData>> lines;
    /// The score of the game.
    std::int32_t userPoint = 0;
    /// The line spawner's line value; the number of balls of a resumed game when `numberOfBalls`
    /// does not give one.
    std::int32_t amountBalls = 0;
    /// The launcher's ball count at the save, which keeps the balls won from pickups and rewards.
    /// Files of older writers lack it and read as 0; below 1 it gives no count.
    std::int32_t numberOfBalls = 0;

    bool operator==(const LevelData&) const = default;
};

}  // namespace volley
