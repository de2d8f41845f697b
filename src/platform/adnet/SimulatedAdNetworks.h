#pragma once
// The advert networks of this desktop build: network A and network B simulated as the studio's own
// "house advert" services. Loads fill after a delay of real time, completions and handlers arrive
// in the subsystem's frame step (never inside a call of the game), and what is shown is drawn
// above the scene. While a full-screen advert is up the game's time stands still and its pointer
// input is withheld, as a phone pauses an app under a full-screen advert.

#include <memory>

#include "platform/adnet/AdNetworks.h"
#include "platform/adnet/AdRecord.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/engine/Engine.h"

namespace platform::adnet {

class AdRuntime;
class AdvertOverlay;
class SimulatedNetworkA;
class SimulatedNetworkB;

/// What the screen shows of the adverts now.
enum class AdvertOnScreen { None = 0, Interstitial = 1, RewardedVideo = 2, DefaultVideo = 3 };

class SimulatedAdNetworks : public AdNetworks {
public:
    /// Adds the simulated networks to `engine` as its AdNetworks (the engine's Input, Screen and
    /// overlays are added too if it has none). Call while setting up, not inside a frame, once.
    static SimulatedAdNetworks& Install(Engine& engine, const AdSimulation& settings);

    /// Networks for `engine`; Install adds them to it.
    SimulatedAdNetworks(Engine& engine, const AdSimulation& settings);
    ~SimulatedAdNetworks() override;

    RuntimePlatform Platform() const override;
    NetworkA& A() override;
    NetworkB& B() override;

    const AdSimulation& Settings() const;
    /// Changes the settings for what comes next (loads asked for and adverts shown from now on).
    void SetSettings(const AdSimulation& settings);
    /// Everything counted so far.
    const AdRecord& Record() const;

    /// The full-screen advert up now, if any.
    AdvertOnScreen FullScreen() const;
    /// Whether a banner is on screen now.
    bool BannerOnScreen() const;

    /// The frame step: the fill delays and the advert on screen advance by the frame's real time
    /// (frames of a fixed length in headless runs), the viewer acts and the handlers are called.
    void FrameAdvanced(float gameSeconds) override;

private:
    std::unique_ptr<AdRuntime> runtime_;
    std::unique_ptr<AdvertOverlay> overlay_;
    std::unique_ptr<SimulatedNetworkA> a_;
    std::unique_ptr<SimulatedNetworkB> b_;
};

}  // namespace platform::adnet
