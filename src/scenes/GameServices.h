#pragma once
// What the scenes are built from and wired to for the run of the app: the configuration assets and
// the advert side.

namespace volley {

class Adverts;
class ConfigAssets;

struct GameServices {
    ConfigAssets& assets;
    /// Where play asks for interstitials; nullptr: nowhere (no network, nothing shown).
    Adverts* adverts = nullptr;
};

}  // namespace volley
