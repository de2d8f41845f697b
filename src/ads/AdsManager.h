#pragma once
// The game's single point of contact with the two advert networks: the banner of the menus, the
// interstitials at fixed moments of play and the rewarded videos with their rewards, and the time
// since a rewarded video was last used. One lives for the whole run: the first one made survives
// every scene load, and one that a later scene brings along removes itself before it touches a
// network (a second pair of handlers on network A's one video object would grant every reward twice).

#include <memory>
#include <string>

#include "ads/ReWardType.h"
#include "core/Singleton.h"
#include "platform/adnet/AdNetworks.h"

namespace volley {

class AdsLimition;

class AdsManager : public Singleton<AdsManager> {
public:
    /// The placement of network B's rewarded videos.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    /// Gems granted for a watched GEM video.
    static constexpr int kGemReward = 5;
    /// Lines removed for a watched KILL_ROW video.
    static constexpr int kRowsRemoved = 3;

    AdsManager() = default;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // --- Authored ids; the defaults are placeholders, which the networks refuse to load. ---
    std::string androidAppID;
    /// Kept for an iOS build; no operation reads it.
    std::string IOSAppID;
    std::string InterstitialAndroidAdUnitID = "INSERT_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string BannerAndroidAdUnitID = "INSERT_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    /// Kept for an iOS build; no operation reads it.
    std::string InterstitialIOSAdUnitID = "INSERT_IOS_INTERSTITIAL_AD_UNIT_ID_HERE";
    /// Kept for an iOS build; no operation reads it.
    std::string BannerIOSAdUnitID = "INSERT_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardIDAndroid;
    /// Kept for an iOS build; no operation reads it.
    std::string RewardIDIOS;
    std::string androidGameId;
    /// Kept for an iOS build; no operation reads it.
    std::string iosGameId;

    // --- Run-time state. ---
    /// Seconds of game time since a rewarded video was last used.
    float lastTimeUseAds = 0.0f;
    /// Becomes true for good at the first use of a rewarded video in this run.
    bool neverUseAdsBefore = false;
    /// The current banner, if one was requested.
    std::unique_ptr<platform::adnet::Banner> bannerView;
    /// The minimum interval between the HUD's offers of rewarded videos; authored, shared.
    AdsLimition* adsLimition = nullptr;
    /// The current interstitial, if one was requested.
    std::unique_ptr<platform::adnet::Interstitial> interstitialAd;
    /// Network A's single rewarded-video object, taken at start-up.
    platform::adnet::RewardedVideo* networkAVideo = nullptr;
    /// Real seconds since an interstitial was last shown; counts in every scene, at any game speed.
    float lastTimeFullAds = 0.0f;
    /// Becomes true at the first interstitial shown in this run.
    bool fullAdShownBefore = false;
    /// The player has shot since the run began or since the last interstitial was shown.
    bool shotSinceFullAd = false;
    /// The purpose of the rewarded video last asked for; the reward handlers grant by it.
    ReWardType reWardType = ReWardType::BALL;

    // --- Operations. With no advert networks on the engine they show nothing. ---
    /// Replaces the banner with a new one at the top and shows it.
    void RequestBanner();
    /// Removes the banner, if there is one; it stays away until the next RequestBanner.
    void HideBanner();
    /// Shows the current banner, if there is one.
    void ShowBanner();
    /// Loads an interstitial unless one is loaded.
    void ResetInterstitial();
    /// Creates and loads a new interstitial (network A).
    void RequestInterstitial();
    /// Shows an interstitial on Android (or asks for one when none is loaded), network B's default
    /// full-screen advert elsewhere, when one is due (IsFullAdDue); otherwise logs why not and only
    /// makes sure one is loading. Not limited by isCanShowAds and not a use of a rewarded video.
    void ShowFullAd();
    /// The player has shot (the HUD calls it for every shot): the interstitials wait for one.
    void PlayerShot();
    /// Whether an interstitial may be shown now: the player has shot since the last one (and since
    /// the run began), and more than `adsLimition->timeLimitInterstitial` seconds of real time have
    /// passed since the last one was shown (always, when that cap is 0 or none was shown yet).
    bool IsFullAdDue() const;
    /// Loads a network A rewarded video.
    void RequestRewardedVideo();
    /// Shows a rewarded video for gems (logs "Show Reward video").
    void ShowRewardedGemAd();
    /// Shows a rewarded video for one more ball.
    void ShowRewardedBallAd();
    /// Shows a rewarded video for the removal of the three lowest lines.
    void ShowRewardedRemoveRowAd();
    /// Shows a rewarded video for a continue after a game over: watched to its end, the three lowest
    /// lines go and GameContinueEvent is queued; failed or closed, the game over stays.
    void ShowRewardedContinueAd();
    /// Whether a rewarded video may be offered now: always before the first use, afterwards once
    /// more than `adsLimition->timeLimitAds` seconds of game time have passed.
    bool isCanShowAds() const;
    /// Whether a rewarded video is ready to be shown now (network A's video on Android, network
    /// B's rewarded placement elsewhere); false without advert networks.
    bool IsRewardedVideoReady() const;

    // --- The networks' notifications, on the main thread. ---
    /// Network A: the player earned the reward of the shown video (the network's reward is ignored).
    void NetworkARewardHandle(platform::adnet::RewardedVideo& sender, const platform::adnet::Reward& reward);
    /// Network A: the shown video was closed, with or without a reward.
    void NetworkAFailedHandle(platform::adnet::RewardedVideo& sender);
    /// Network B: how the shown video ended.
    void NetworkBRewardHandle(platform::adnet::ShowResult result);

protected:
    void Created() override;
    void Started() override;
    void Frame() override;
    void Destroyed() override;

private:
    platform::adnet::AdNetworks* Networks() const;
    bool OnAndroid() const;
    void ShowRewarded(ReWardType type);
    void GrantReward();
    void MarkRewardedVideoUsed();
    void MarkFullAdShown();
    float InterstitialCap() const;
    void RemoveNetworkAHandlers();
    bool AnotherManagerRuns() const;

    bool duplicate_ = false;
    platform::adnet::RewardedVideo::HandlerId rewardedHandler_ = 0;
    platform::adnet::RewardedVideo::HandlerId closedHandler_ = 0;
    bool handlersAdded_ = false;
};

}  // namespace volley
