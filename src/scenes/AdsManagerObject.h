#pragma once
// The ad manager's object as every scene that can open first carries it ("AdsManager"), set up with
// the game's authored ids and interval. Only the first one of a run stays: one that a later scene
// load brings along removes itself when the scene starts.

namespace platform {
class Scene;
}

namespace volley {

class AdsManager;
class ConfigAssets;

/// Adds the ad manager's object to `scene` while it is being built; `assets` must outlive the scene
/// (and, since the first manager survives every scene load, the run).
AdsManager& AddAdsManagerObject(platform::Scene& scene, ConfigAssets& assets);

}  // namespace volley
