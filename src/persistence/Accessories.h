#pragma once
// One accessory that a character can wear: its kind and picture. One asset per accessory; the shop's
// accessory numbers (counted from 1) are the order of the assets, not these kinds.

#include <cstdint>
#include <string>

#include "platform/engine/ConfigAsset.h"

namespace volley {

/// The kind of an accessory.
enum class AccessoriesType : std::int32_t {
    Beard = 0,
    Hat = 1,
    Ribbon = 2,
    Stick = 3,
    LGloves = 4,
    RGloves = 5,
    /// Glasses, which the shop sells first; the kinds above name no pair of glasses.
    Glasses = 6,
};

class Accessories : public platform::ConfigAsset {
public:
    AccessoriesType accessoriesType = AccessoriesType::Beard;
    /// The name of the picture (drawn by the renderer); empty for none.
    std::string sprite;
};

}  // namespace volley
