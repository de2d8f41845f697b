/*
 * Implements network A on top of the shared runtime. Banners and interstitials are separate
 * objects owned by the caller, while the single rewarded video belongs to the network. Their loads
 * finish later through callbacks that hold weak pointers to a small shared state, so a callback
 * does not need the advert object to be alive still.
 */
#include "platform/adnet/SimulatedNetworkA.h"

#include "platform/adnet/AdRuntime.h"
#include "platform/adnet/SimulatedRewardedVideo.h"
#include "platform/log/Log.h"

namespace platform::adnet {
namespace {

// A std::string, so that literals can be joined to it with +.
const std::string kPrefix = SimulatedNetworkA::kLogPrefix;

/// A banner: its state is shared with the runtime's screen, which draws it while it lives.
class SimulatedBanner : public Banner {
public:
    SimulatedBanner(AdRuntime& runtime, std::string unitId)
        : runtime_(runtime), unitId_(std::move(unitId)), state_(std::make_shared<BannerState>()) {}
    ~SimulatedBanner() override { Destroy(); }

    void Load(const AdRequest&) override {
        if (state_->destroyed) return;
        // The callback must not capture this, as the game may delete the banner before the load
        // ends. A strong pointer would keep the state alive just for the load.
        std::weak_ptr<BannerState> state = state_;
        AdRuntime& runtime = runtime_;
        runtime_.Load(kPrefix, "banner", unitId_, state_, [state, &runtime](bool filled) {
            const auto banner = state.lock();
            // A failed load leaves showAsked as it was, so a later load that fills still brings
            // the banner up.
            if (!banner || !filled) return;
            banner->loaded = true;
            if (banner->showAsked) Shown(runtime, banner);
        });
    }

    void Show() override {
        // Load and Show may come in either order: whichever is done second calls Shown. Repeated
        // calls stop here and are not counted again.
        if (state_->destroyed || state_->showAsked) return;
        state_->showAsked = true;
        if (state_->loaded) Shown(runtime_, state_);
    }

    void Destroy() override {
        // The destructor calls this too, so a banner destroyed by hand beforehand is counted once.
        if (state_->destroyed) return;
        state_->destroyed = true;
        ++runtime_.record.bannersDestroyed;
    }

private:
    static void Shown(AdRuntime& runtime, const std::shared_ptr<BannerState>& banner) {
        runtime.SetBanner(banner);
        ++runtime.record.bannersShown;
        Log::Info(kPrefix + "banner shown");
    }

    AdRuntime& runtime_;
    std::string unitId_;
    std::shared_ptr<BannerState> state_;
};

/// An interstitial: loads once, shows once as a full-screen card.
class SimulatedInterstitial : public Interstitial {
public:
    SimulatedInterstitial(AdRuntime& runtime, std::string unitId)
        : runtime_(runtime), unitId_(std::move(unitId)), loaded_(std::make_shared<bool>(false)) {}

    void Load(const AdRequest&) override {
        std::weak_ptr<bool> loaded = loaded_;
        // The shared flag is both the load's token and the place for its result. A load that fails
        // also clears a fill from before.
        runtime_.Load(kPrefix, "interstitial", unitId_, loaded_, [loaded](bool filled) {
            if (const auto flag = loaded.lock()) *flag = filled;
        });
    }

    bool IsLoaded() const override { return *loaded_; }

    void Show() override {
        if (!*loaded_) return;
        // Interstitials report no outcome, hence the null callback. If the card is refused, the
        // flag stays set and Show can be tried again.
        if (!runtime_.ShowCard({AdvertOnScreen::Interstitial, 0.0f, nullptr})) return;
        *loaded_ = false;  // shown once
        ++runtime_.record.interstitialsShown;
        Log::Info(kPrefix + "interstitial shown");
    }

private:
    AdRuntime& runtime_;
    std::string unitId_;
    std::shared_ptr<bool> loaded_;
};

}  // namespace

SimulatedNetworkA::SimulatedNetworkA(AdRuntime& runtime)
    : runtime_(runtime), video_(std::make_unique<SimulatedRewardedVideo>(runtime)) {}

SimulatedNetworkA::~SimulatedNetworkA() = default;

// Just logs: no state here records the call, so loads and shows in this class do not check for it.
void SimulatedNetworkA::Initialize(const std::string& appId) {
    Log::Info(kPrefix + "initialised for app '" + appId + "'");
}

RewardedVideo& SimulatedNetworkA::GetRewardedVideo() {
    return *video_;
}

std::unique_ptr<Banner> SimulatedNetworkA::CreateBanner(const std::string& adUnitId, BannerSize,
                                                        BannerPosition) {
    // The only size and place there are: full width, at the top (AdvertLayout::Banner).
    return std::make_unique<SimulatedBanner>(runtime_, adUnitId);
}

std::unique_ptr<Interstitial> SimulatedNetworkA::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<SimulatedInterstitial>(runtime_, adUnitId);
}

}  // namespace platform::adnet
