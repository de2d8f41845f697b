#pragma once
// The current shot direction, shared by the aim arrow, which writes it every aiming step, and every
// ball, which reads it at launch.

#include "platform/engine/ConfigAsset.h"
#include "platform/engine/Vec2.h"

namespace volley {

class ShotDirection : public platform::ConfigAsset {
public:
    /// World space; a unit vector once the player has aimed.
    platform::Vec2 direction{0.0f, 0.0f};
};

}  // namespace volley
