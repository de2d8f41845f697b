/*
 * Shows banners, interstitials and rewarded videos through two ad networks, and pays out the
 * rewards for the videos. One manager stays alive across scene loads, and a newcomer that finds it
 * running destroys itself. Start-up creates the first interstitial, hooks the video handlers and
 * starts loading. After that, each show request picks network A on Android and network B
 * elsewhere. The reward kind is stored when a video is asked for and read back when a network
 * reports the result. Two timers, advanced every frame, space out interstitials and rewarded
 * videos.
 */
#include "ads/AdsManager.h"

#include <string>

#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "persistence/AdsLimition.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace volley {

using platform::adnet::AdNetworks;
using platform::adnet::RuntimePlatform;
using platform::adnet::ShowResult;

// Looks for another manager in this scene that is alive and staying. Ones already marked as
// duplicates or whose owner is being destroyed don't count, so a newcomer never gives way to a
// manager that is itself leaving.
bool AdsManager::AnotherManagerRuns() const {
    for (platform::Component* component : GetScene().Components()) {
        auto* other = dynamic_cast<AdsManager*>(component);
        if (other == nullptr || other == this || !other->IsAlive()) continue;
        if (!other->duplicate_ && !other->Owner().IsBeingDestroyed()) return true;
    }
    return false;
}

void AdsManager::Created() {
    // The survivor of an earlier scene is already in this one when the new scene's objects are
    // created, so the newcomer sees it and leaves before its start-up registers anything.
    if (!AnotherManagerRuns()) return;
    // Started and GrantReward's handlers depend on this mark: Started returns at once when it is
    // set, so a duplicate hooks no handlers and never asks to survive scene loads.
    duplicate_ = true;
    platform::Log::Info("Ad manager already running: the one of scene " + GetScene().Name() +
                        " removes itself");
    GetScene().Destroy(Owner());
}

// The order matters: network A is initialized before anything is requested from it, and
// networkAVideo is set before RequestRewardedVideo, which does nothing while it is null. The
// handlers are in place before the first load begins.
void AdsManager::Started() {
    if (duplicate_) return;
    if (AdNetworks* networks = Networks()) {
        platform::adnet::NetworkA& a = networks->A();
        a.Initialize(androidAppID);
        ResetInterstitial();
        networkAVideo = &a.GetRewardedVideo();
        rewardedHandler_ = networkAVideo->AddRewardedHandler(
            [this](platform::adnet::RewardedVideo& sender, const platform::adnet::Reward& reward) {
                NetworkARewardHandle(sender, reward);
            });
        closedHandler_ = networkAVideo->AddClosedHandler(
            [this](platform::adnet::RewardedVideo& sender) { NetworkAFailedHandle(sender); });
        handlersAdded_ = true;
        RequestRewardedVideo();
        platform::adnet::NetworkB& b = networks->B();
        // Network B is initialized only where it is supported and not already running, so a later
        // manager doesn't initialize it twice.
        if (b.IsSupported() && !b.IsInitialized()) b.Initialize(androidGameId, false);
    }
    Owner().SurviveSceneLoads();
}

void AdsManager::Frame() {
    // Game time: it stands still while the game is paused and runs faster when it is sped up.
    lastTimeUseAds += Clock().FrameTime();
    // Real time: the cap on interstitials is the player's time, whatever the game's speed.
    lastTimeFullAds += Clock().RealFrameTime();
}

// A duplicate comes through here too, but it never added handlers, so handlersAdded_ is false and
// nothing is removed.
void AdsManager::Destroyed() {
    RemoveNetworkAHandlers();
}

void AdsManager::RemoveNetworkAHandlers() {
    // The video object belongs to the network and outlives this manager: handlers left on it would
    // call into a destroyed manager.
    if (!handlersAdded_ || networkAVideo == nullptr) return;
    networkAVideo->RemoveHandler(rewardedHandler_);
    networkAVideo->RemoveHandler(closedHandler_);
    handlersAdded_ = false;
}

AdNetworks* AdsManager::Networks() const {
    return AdNetworks::Of(GetEngine());
}

// Also false when there are no networks at all, so callers that treat false as "use network B"
// must check Networks() first, as ShowFullAd and ShowRewarded do.
bool AdsManager::OnAndroid() const {
    const AdNetworks* networks = Networks();
    return networks != nullptr && networks->Platform() == RuntimePlatform::Android;
}

// Any earlier banner is destroyed before its replacement is created, so this manager holds at most
// one.
void AdsManager::RequestBanner() {
    AdNetworks* networks = Networks();
    if (networks == nullptr) return;
    if (bannerView) bannerView->Destroy();
    bannerView =
        networks->A().CreateBanner(BannerAndroidAdUnitID, platform::adnet::BannerSize::FullWidthAdaptive,
                                   platform::adnet::BannerPosition::Top);
    if (!bannerView) return;
    bannerView->Load(networks->A().BuildRequest());
    bannerView->Show();
}

// The view is dropped, not just concealed: afterwards ShowBanner does nothing until RequestBanner
// makes a new one.
void AdsManager::HideBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

void AdsManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

// Keeps an interstitial that is already loaded, and otherwise replaces it with a fresh request.
void AdsManager::ResetInterstitial() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) RequestInterstitial();
}

void AdsManager::RequestInterstitial() {
    AdNetworks* networks = Networks();
    if (networks == nullptr) return;
    interstitialAd = networks->A().CreateInterstitial(InterstitialAndroidAdUnitID);
    if (interstitialAd) interstitialAd->Load(networks->A().BuildRequest());
}

void AdsManager::PlayerShot() {
    shotSinceFullAd = true;
}

// Needs a shot since the last interstitial, and then either none shown before or more than the cap
// elapsed. With a cap of 60, the first shot makes one due at once; after it is shown, another shot
// at 45 s is not enough, and exactly 60 s still waits because the comparison is strict.
bool AdsManager::IsFullAdDue() const {
    if (!shotSinceFullAd) return false;
    return !fullAdShownBefore || lastTimeFullAds > InterstitialCap();
}

// Without the limits asset the cap is 0, so any time elapsed since the last interstitial is
// enough.
float AdsManager::InterstitialCap() const {
    return adsLimition ? static_cast<float>(adsLimition->timeLimitInterstitial) : 0.0f;
}

void AdsManager::ShowFullAd() {
    AdNetworks* networks = Networks();
    if (networks == nullptr) return;
    if (!IsFullAdDue()) {
        if (!shotSinceFullAd) {
            platform::Log::Info(fullAdShownBefore ? "interstitial skipped: no shot since the last one"
                                                  : "interstitial skipped: no shot yet in this run");
        } else {
            // Whole seconds: the time is a sum of frame times, whose last digits say nothing.
            platform::Log::Info("interstitial skipped for the cap: " +
                                std::to_string(static_cast<long long>(lastTimeFullAds)) +
                                " s since the last one, at most one per " +
                                std::to_string(adsLimition ? adsLimition->timeLimitInterstitial : 0) + " s");
        }
        // The one that comes when due should be ready by then.
        if (OnAndroid()) ResetInterstitial();
        return;
    }
    if (!OnAndroid()) {
        networks->B().Show();
        MarkFullAdShown();
        return;
    }
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
        MarkFullAdShown();
        return;
    }
    // Due but not loaded: nothing is marked as shown, so the shot still counts and the next call
    // can show the ad once it has loaded.
    RequestInterstitial();
}

void AdsManager::MarkFullAdShown() {
    fullAdShownBefore = true;
    shotSinceFullAd = false;
    lastTimeFullAds = 0.0f;
}

void AdsManager::RequestRewardedVideo() {
    AdNetworks* networks = Networks();
    if (networks == nullptr || networkAVideo == nullptr) return;
    networkAVideo->Load(networks->A().BuildRequest(), RewardIDAndroid);
}

void AdsManager::ShowRewardedGemAd() {
    platform::Log::Info("Show Reward video");
    ShowRewarded(ReWardType::GEM);
}

void AdsManager::ShowRewardedBallAd() {
    ShowRewarded(ReWardType::BALL);
}

void AdsManager::ShowRewardedRemoveRowAd() {
    ShowRewarded(ReWardType::KILL_ROW);
}

void AdsManager::ShowRewardedContinueAd() {
    ShowRewarded(ReWardType::CONTINUE);
}

// The kind is stored first because neither network's result carries it; GrantReward pays whatever
// was stored last.
void AdsManager::ShowRewarded(ReWardType type) {
    reWardType = type;
    AdNetworks* networks = Networks();
    if (networks == nullptr) return;
    if (OnAndroid()) {
        if (networkAVideo != nullptr && networkAVideo->IsLoaded()) {
            platform::Log::Info("load video");
            networkAVideo->Show();  // the reward comes through the handlers
            return;
        }
        RequestRewardedVideo();
        platform::Log::Info("video not ready");
        return;
    }
    platform::adnet::NetworkB& b = networks->B();
    if (!b.IsReady(kRewardedPlacement)) return;
    // The network keeps the handler until the video ends; a handle that reads absent once this
    // manager is gone keeps a late result from reaching it.
    platform::adnet::ShowOptions options;
    options.resultCallback = [self = platform::Ref<AdsManager>(this)](ShowResult result) {
        if (AdsManager* manager = self.Get()) manager->NetworkBRewardHandle(result);
    };
    b.Show(kRewardedPlacement, options);
    // Starts the wait at the moment of showing. NetworkBRewardHandle marks again when the result
    // arrives, so the wait then runs from the end of the video.
    MarkRewardedVideoUsed();
}

bool AdsManager::isCanShowAds() const {
    if (!neverUseAdsBefore) return true;
    const float limit = adsLimition ? static_cast<float>(adsLimition->timeLimitAds) : 0.0f;
    return lastTimeUseAds > limit;
}

bool AdsManager::IsRewardedVideoReady() const {
    AdNetworks* networks = Networks();
    if (networks == nullptr) return false;
    if (OnAndroid()) return networkAVideo != nullptr && networkAVideo->IsLoaded();
    return networks->B().IsReady(kRewardedPlacement);
}

void AdsManager::NetworkARewardHandle(platform::adnet::RewardedVideo&, const platform::adnet::Reward&) {
    GrantReward();
    MarkRewardedVideoUsed();
}

void AdsManager::NetworkAFailedHandle(platform::adnet::RewardedVideo&) {
    platform::Log::Info("fail");
    MarkRewardedVideoUsed();
}

// Only a finished video pays, but every result restarts the wait, including a failed or skipped
// one.
void AdsManager::NetworkBRewardHandle(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            platform::Log::Error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            platform::Log::Info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            GrantReward();
            break;
    }
    MarkRewardedVideoUsed();
}

void AdsManager::GrantReward() {
    // The launcher and the grid belong to the game scene: asking Instance() elsewhere would make
    // them in the wrong scene, so a reward that arrives there is dropped.
    platform::Scene& scene = GetScene();  // the scene in play: this manager moves with every load
    switch (reWardType) {
        case ReWardType::GEM:
            // Gems go to the saved data and need no object of the game scene, so this reward is
            // paid in any scene.
            SaveData::AddGem(kGemReward);
            EventManager::Instance()->QueueEvent(GemChangeEvent{});
            break;
        case ReWardType::BALL:
            if (scene.FindComponent<BallSpawner>() == nullptr) {
                platform::Log::Info("Ball reward dropped: no ball launcher in scene " + scene.Name());
                break;
            }
            BallSpawner::Instance()->AddMoreBall(1);
            break;
        case ReWardType::KILL_ROW:
            if (scene.FindComponent<BlockManager>() == nullptr) {
                platform::Log::Info("Row reward dropped: no block grid in scene " + scene.Name());
                break;
            }
            BlockManager::Instance()->RemoveLastLines(kRowsRemoved);
            break;
        case ReWardType::CONTINUE:
            if (scene.FindComponent<BlockManager>() == nullptr) {
                platform::Log::Info("Continue reward dropped: no block grid in scene " + scene.Name());
                break;
            }
            platform::Log::Info("continue granted");
            // The rows are removed before the continue event is queued, so its listeners find the
            // grid already cleared of them.
            BlockManager::Instance()->RemoveLastLines(kRowsRemoved);
            EventManager::Instance()->QueueEvent(GameContinueEvent{});
            break;
    }
}

void AdsManager::MarkRewardedVideoUsed() {
    neverUseAdsBefore = true;
    lastTimeUseAds = 0.0f;
}

}  // namespace volley
