#pragma once
// Network B simulated: once initialised it loads its two placements ("rewardedVideo" and the
// default "video") and loads each again after every show; a show's result reaches the game's
// handler from the frame step.

#include <map>
#include <memory>
#include <string>

#include "platform/adnet/NetworkB.h"

namespace platform::adnet {

class AdRuntime;

class SimulatedNetworkB : public NetworkB {
public:
    static constexpr const char* kLogPrefix = "[adnet B] ";
    /// The rewarded placement, and the default one that Show() without a placement shows.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kDefaultPlacement = "video";

    explicit SimulatedNetworkB(AdRuntime& runtime);

    /// A desktop build can run it: its adverts are drawn in the window.
    bool IsSupported() const override { return true; }
    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, const ShowOptions& options) override;
    void Show() override;

private:
    void LoadPlacement(const std::string& placement);
    void Report(const ShowOptions& options, ShowResult result);

    AdRuntime& runtime_;
    // Stands for this network's pending loads, which must not outlive it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::string gameId_;
    bool initialized_ = false;
    std::map<std::string, bool> ready_;
};

}  // namespace platform::adnet
