#pragma once
// The interval between the in-game offers of rewarded videos.

#include <cstdint>

#include "platform/engine/ConfigAsset.h"

namespace volley {

class AdsLimition : public platform::ConfigAsset {
public:
    /// Seconds of game time that must have passed since the last rewarded video before another is offered.
    std::int32_t timeLimitAds = 0;
};

}  // namespace volley
