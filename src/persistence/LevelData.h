#pragma once
// The saved endless game: the lines of the field, the score and the line value.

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
    /// The line spawner's line value, which is also the number of balls of a resumed game.
    std::int32_t amountBalls = 0;

    bool operator==(const LevelData&) const = default;
};

}  // namespace volley
