#pragma once
// Advert network A: banners, interstitials and one rewarded-video object, as a phone SDK offers them.
// Loads complete later (or fail); every handler is called on the main thread, from the frame.

#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdRequest.h"

namespace platform::adnet {

/// The network's single rewarded-video object: the same one for every caller, for the run.
class RewardedVideo {
public:
    using RewardedHandler = std::function<void(RewardedVideo& sender, const Reward& reward)>;
    using ClosedHandler = std::function<void(RewardedVideo& sender)>;
    /// Names a registered handler, so that its owner can take it back before it goes.
    using HandlerId = int;

    virtual ~RewardedVideo() = default;

    /// Called once each time the player has earned the reward of a shown video.
    virtual HandlerId AddRewardedHandler(RewardedHandler handler) = 0;
    /// Called each time a shown video is closed, after a reward as well as without one.
    virtual HandlerId AddClosedHandler(ClosedHandler handler) = 0;
    /// Removes a handler added by either call; an unknown id is ignored.
    virtual void RemoveHandler(HandlerId id) = 0;

    /// Starts loading a video for `adUnitId`; nothing happens at once.
    virtual void Load(const AdRequest& request, const std::string& adUnitId) = 0;
    /// A loaded video waits to be shown.
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video over the game (nothing without one); the outcome comes through the
    /// handlers. A shown video is used up.
    virtual void Show() = 0;
};

/// A banner of network A. Destroying the object (or calling Destroy) removes it from the screen.
class Banner {
public:
    virtual ~Banner() = default;
    virtual void Load(const AdRequest& request) = 0;
    /// Shows the banner once it has loaded (at once if it has).
    virtual void Show() = 0;
    /// Removes it from the screen for good.
    virtual void Destroy() = 0;
};

/// A full-screen interstitial of network A.
class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows it full screen when loaded (nothing otherwise); it is used up.
    virtual void Show() = 0;
};

class NetworkA {
public:
    virtual ~NetworkA() = default;

    /// Starts the network for `appId`; nothing is read back.
    virtual void Initialize(const std::string& appId) = 0;
    /// A default request for one load.
    virtual AdRequest BuildRequest() const { return {}; }
    /// The network's single rewarded-video object.
    virtual RewardedVideo& GetRewardedVideo() = 0;
    virtual std::unique_ptr<Banner> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                 BannerPosition position) = 0;
    virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace platform::adnet
