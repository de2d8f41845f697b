#pragma once
// One object of a saved line: a block with its number, or an extra-ball pickup.

#include <cstdint>

#include "core/PoolID.h"

namespace volley {

class ItemSaveData {
public:
    /// The kind of object: Block or ExtraBall (the game never saves None).
    PoolID item = PoolID::Block;
    /// The column, from 0 (left) to the number of blocks per line - 1.
    std::int32_t positionInLine = 0;
    /// A block's remaining number; 0 for a pickup.
    std::int32_t point = 0;

    bool operator==(const ItemSaveData&) const = default;
};

}  // namespace volley
