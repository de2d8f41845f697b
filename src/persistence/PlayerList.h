#pragma once
// The characters the player can own and select. A character's id is its index in the list; id 0 is
// the starting character.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/ConfigAsset.h"

namespace volley {

/// One character: its bonuses, price, figure and ball colour. A plain record, not an asset.
struct PlayerSetting {
    /// Extra balls per pickup beyond the first: a pickup adds `ballBonus` + 1 balls.
    std::int32_t ballBonus = 1;
    /// Fraction added to the ball speed: balls fly at base speed × (1 + `ballSpeedBonus`).
    float ballSpeedBonus = 1.0f;
    /// The price in gems in the shop.
    std::int32_t GemValue = 0;
    /// The name of the character's object template (the figure placed at the bottom of the game
    /// screen, with its animation and accessory attachments); empty for none. Named `template` in
    /// the authored data, which C++ reserves.
    std::string template_;
    /// The colour of every ball the character launches.
    platform::Color ballColor{0.0f, 0.0f, 0.0f, 0.0f};
};

/// The characters, in the order of the shop's panels.
class PlayerList : public platform::ConfigAsset {
public:
    std::vector<PlayerSetting> list;
};

}  // namespace volley
