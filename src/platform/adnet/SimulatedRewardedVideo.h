#pragma once
// Network A's one rewarded-video object: loads through the runtime, shows a five-second video card
// and calls the game's handlers from the frame step when the card is closed.

#include <map>
#include <memory>
#include <string>

#include "platform/adnet/NetworkA.h"

namespace platform::adnet {

class AdRuntime;

class SimulatedRewardedVideo : public RewardedVideo {
public:
    explicit SimulatedRewardedVideo(AdRuntime& runtime);

    HandlerId AddRewardedHandler(RewardedHandler handler) override;
    HandlerId AddClosedHandler(ClosedHandler handler) override;
    void RemoveHandler(HandlerId id) override;
    void Load(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override;
    void Show() override;

private:
    void Ended(bool watchedToEnd);

    AdRuntime& runtime_;
    // Stands for this object's pending load; replaced by a new load so that only the last counts.
    std::shared_ptr<int> loadToken_;
    bool loaded_ = false;
    HandlerId nextId_ = 1;
    std::map<HandlerId, RewardedHandler> rewarded_;
    std::map<HandlerId, ClosedHandler> closed_;
};

}  // namespace platform::adnet
