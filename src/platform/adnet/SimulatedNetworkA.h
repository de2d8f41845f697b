#pragma once
// Network A simulated: banners, interstitials and the one rewarded-video object, loading through
// the shared runtime and shown by it.

#include <memory>
#include <string>

#include "platform/adnet/NetworkA.h"

namespace platform::adnet {

class AdRuntime;
class SimulatedRewardedVideo;

class SimulatedNetworkA : public NetworkA {
public:
    /// The prefix of the network's own log lines.
    static constexpr const char* kLogPrefix = "[adnet A] ";

    explicit SimulatedNetworkA(AdRuntime& runtime);
    ~SimulatedNetworkA() override;

    void Initialize(const std::string& appId) override;
    RewardedVideo& GetRewardedVideo() override;
    std::unique_ptr<Banner> CreateBanner(const std::string& adUnitId, BannerSize size,
                                         BannerPosition position) override;
    std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;

private:
    AdRuntime& runtime_;
    std::unique_ptr<SimulatedRewardedVideo> video_;
};

}  // namespace platform::adnet
