#pragma once
// What the scenes are built from for the run of the app: the configuration assets. The advert
// networks are the engine's (platform::adnet::AdNetworks), reached by the ad manager itself.

namespace volley {

class ConfigAssets;

struct GameServices {
    ConfigAssets& assets;
};

}  // namespace volley
