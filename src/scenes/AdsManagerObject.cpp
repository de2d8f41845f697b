/*
 * Creates the ad manager's object in the given scene and fills in its ids and interval from the
 * authored assets before returning it.
 */
#include "scenes/AdsManagerObject.h"

#include "ads/AdsManager.h"
#include "persistence/ConfigAssets.h"
#include "platform/engine/Scene.h"

namespace volley {

AdsManager& AddAdsManagerObject(platform::Scene& scene, ConfigAssets& assets) {
    auto& ads = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    const AdIds& ids = assets.GetAdIds();
    ads.androidAppID = ids.androidAppID;
    ads.IOSAppID = ids.IOSAppID;
    ads.InterstitialAndroidAdUnitID = ids.InterstitialAndroidAdUnitID;
    ads.BannerAndroidAdUnitID = ids.BannerAndroidAdUnitID;
    ads.InterstitialIOSAdUnitID = ids.InterstitialIOSAdUnitID;
    ads.BannerIOSAdUnitID = ids.BannerIOSAdUnitID;
    ads.RewardIDAndroid = ids.RewardIDAndroid;
    ads.RewardIDIOS = ids.RewardIDIOS;
    ads.androidGameId = ids.androidGameId;
    ads.iosGameId = ids.iosGameId;
    // Stores the address of the assets' own object, not a copy, so the pointer dangles if the
    // assets go before the manager.
    ads.adsLimition = &assets.GetAdsLimition();
    return ads;
}

}  // namespace volley
