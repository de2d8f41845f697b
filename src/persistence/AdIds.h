#pragma once
// The game's own ids on the two advert networks, authored with the project and handed to the ad
// manager when a scene that carries it is built. The iOS ids are kept for an iOS build; nothing reads
// them yet.

#include <string>

#include "platform/engine/ConfigAsset.h"

namespace volley {

class AdIds : public platform::ConfigAsset {
public:
    /// Network A app id.
    std::string androidAppID;
    std::string IOSAppID;
    /// Network A ad unit ids.
    std::string InterstitialAndroidAdUnitID;
    std::string BannerAndroidAdUnitID;
    std::string InterstitialIOSAdUnitID;
    std::string BannerIOSAdUnitID;
    std::string RewardIDAndroid;
    std::string RewardIDIOS;
    /// Network B game id.
    std::string androidGameId;
    std::string iosGameId;
};

}  // namespace volley
