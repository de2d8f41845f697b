#include "platform/adnet/SimulatedRewardedVideo.h"

#include <vector>

#include "platform/adnet/AdRuntime.h"
#include "platform/adnet/SimulatedNetworkA.h"
#include "platform/log/Log.h"

namespace platform::adnet {

SimulatedRewardedVideo::SimulatedRewardedVideo(AdRuntime& runtime) : runtime_(runtime) {}

RewardedVideo::HandlerId SimulatedRewardedVideo::AddRewardedHandler(RewardedHandler handler) {
    rewarded_[nextId_] = std::move(handler);
    return nextId_++;
}

RewardedVideo::HandlerId SimulatedRewardedVideo::AddClosedHandler(ClosedHandler handler) {
    closed_[nextId_] = std::move(handler);
    return nextId_++;
}

void SimulatedRewardedVideo::RemoveHandler(HandlerId id) {
    rewarded_.erase(id);
    closed_.erase(id);
}

void SimulatedRewardedVideo::Load(const AdRequest&, const std::string& adUnitId) {
    loaded_ = false;
    loadToken_ = std::make_shared<int>(0);
    // The video is the network's one object for the run: a load that fails is asked again until a
    // video fills, as the game asks for a new one only when a show finds none.
    runtime_.Load(
        SimulatedNetworkA::kLogPrefix, "rewarded video", adUnitId, loadToken_,
        [this](bool filled) { loaded_ = filled; }, LoadRetry::UntilFilled);
}

bool SimulatedRewardedVideo::IsLoaded() const {
    return loaded_;
}

void SimulatedRewardedVideo::Show() {
    if (!loaded_) {
        Log::Info(std::string(SimulatedNetworkA::kLogPrefix) + "rewarded video: nothing loaded to show");
        return;
    }
    if (!runtime_.ShowCard({AdvertOnScreen::RewardedVideo, 0.0f, [this](bool watched) { Ended(watched); }})) {
        Log::Info(std::string(SimulatedNetworkA::kLogPrefix) + "rewarded video: another advert is up");
        return;
    }
    loaded_ = false;  // a shown video is used up
    ++runtime_.record.videosShown;
    Log::Info(std::string(SimulatedNetworkA::kLogPrefix) + "rewarded video shown");
}

void SimulatedRewardedVideo::Ended(bool watchedToEnd) {
    // Copies: a handler may add or remove handlers while it runs.
    if (watchedToEnd) {
        const Reward reward{"house", 1.0};
        const auto handlers = rewarded_;
        for (const auto& [id, handler] : handlers) {
            ++runtime_.record.rewardedHandlerCalls;
            handler(*this, reward);
        }
    }
    const auto handlers = closed_;
    for (const auto& [id, handler] : handlers) {
        ++runtime_.record.closedHandlerCalls;
        handler(*this);
    }
}

}  // namespace platform::adnet
