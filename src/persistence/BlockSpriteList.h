#pragma once
// The pictures of the blocks by block value: a block takes the picture of the first entry whose
// `point` is at least its value, and the last entry's beyond that.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ConfigAsset.h"

namespace volley {

/// One threshold and its picture. A plain record, not an asset.
struct BlockSprite {
    /// The highest block value, inclusive, that this picture is used for.
    std::int32_t point = 0;
    /// The name of the picture (drawn by the renderer); empty for none.
    std::string sprite;
};

/// Entries in ascending order of `point`; a loaded list holds at least one entry.
class BlockSpriteList : public platform::ConfigAsset {
public:
    std::vector<BlockSprite> list;
};

}  // namespace volley
