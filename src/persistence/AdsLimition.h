#pragma once
// The intervals that keep adverts rare: between the in-game offers of rewarded videos, and between
// two interstitials.

#include <cstdint>

#include "platform/engine/ConfigAsset.h"

namespace volley {

class AdsLimition : public platform::ConfigAsset {
public:
    /// Seconds of game time that must have passed since the last rewarded video before another is offered.
    std::int32_t timeLimitAds = 0;
    /// Seconds of real time that must have passed since the last interstitial was shown before
    /// another is shown (at most one per this many seconds of play); 0: no such cap. Never negative.
    std::int32_t timeLimitInterstitial = 0;
};

}  // namespace volley
