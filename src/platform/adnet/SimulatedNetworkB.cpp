/*
 * Implements network B, which keeps its own placements loaded. Asking for a load marks a placement
 * as not ready, and a fill marks it ready; showing it starts the next load. Results of a show by
 * placement go to the game through Report, run from a queued step or from the card's end callback.
 */
#include "platform/adnet/SimulatedNetworkB.h"

#include "platform/adnet/AdRuntime.h"
#include "platform/log/Log.h"

namespace platform::adnet {
namespace {

const std::string kPrefix = SimulatedNetworkB::kLogPrefix;

}  // namespace

SimulatedNetworkB::SimulatedNetworkB(AdRuntime& runtime) : runtime_(runtime) {}

void SimulatedNetworkB::Initialize(const std::string& gameId, bool testMode) {
    // A second call changes nothing: the first game id stays in use.
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    Log::Info(kPrefix + "initialised for game '" + gameId + "'" + (testMode ? " in test mode" : ""));
    // Must follow the assignment of gameId_, since placements load under that id.
    LoadPlacement(kRewardedPlacement);
    LoadPlacement(kDefaultPlacement);
}

bool SimulatedNetworkB::IsReady(const std::string& placement) const {
    // Uses find, as operator[] would add an entry; an unknown placement is simply not ready.
    const auto it = ready_.find(placement);
    return it != ready_.end() && it->second;
}

void SimulatedNetworkB::LoadPlacement(const std::string& placement) {
    // Cleared at once, so that a used video does not count as ready while its replacement loads.
    ready_[placement] = false;
    // Network B's placements load under the game id: a placeholder game id fills nothing. The
    // network keeps its placements ready itself, so a load that fails is asked again until it fills.
    runtime_.Load(
        kPrefix, "placement " + placement + " of game", gameId_, alive_,
        [this, placement](bool filled) { ready_[placement] = filled; }, LoadRetry::UntilFilled);
}

void SimulatedNetworkB::Show(const std::string& placement, const ShowOptions& options) {
    ++runtime_.record.bPlacementShows;
    const bool scriptedFailure =
        runtime_.settings.scriptedViewer && runtime_.settings.outcome == ViewerOutcome::Failed;
    // A scripted Failed outcome wins even when the placement is ready.
    if (!initialized_ || !IsReady(placement) || scriptedFailure) {
        Log::Info(kPrefix + "placement " + placement + " could not be shown");
        // Queued, so the game's handler does not run inside its own Show call. The options are
        // captured by copy because the caller's object may be gone by then.
        runtime_.Later([this, options] { Report(options, ShowResult::Failed); });
        // A name not seen before is loaded here as well: its first show fails, and it can be shown
        // once the load fills.
        if (initialized_) LoadPlacement(placement);
        return;
    }
    const AdvertOnScreen kind =
        placement == kRewardedPlacement ? AdvertOnScreen::RewardedVideo : AdvertOnScreen::DefaultVideo;
    const bool shown =
        runtime_.ShowCard({kind, 0.0f, [this, options](bool watched) {
                               Report(options, watched ? ShowResult::Finished : ShowResult::Skipped);
                           }});
    // Unlike the failure above, a refused card starts no load: the video was not used and stays
    // ready.
    if (!shown) {
        Log::Info(kPrefix + "placement " + placement + " could not be shown: another advert is up");
        runtime_.Later([this, options] { Report(options, ShowResult::Failed); });
        return;
    }
    Log::Info(kPrefix + "placement " + placement + " shown");
    // The next load starts while this card is still up, not when it closes.
    LoadPlacement(placement);
}

void SimulatedNetworkB::Show() {
    ++runtime_.record.bDefaultShows;
    if (!initialized_ || !IsReady(kDefaultPlacement)) {
        Log::Info(kPrefix + "placement " + std::string(kDefaultPlacement) + " could not be shown");
        if (initialized_) LoadPlacement(kDefaultPlacement);
        return;
    }
    // With no callback, a refusal goes unreported; the placement stays ready for another try.
    if (!runtime_.ShowCard({AdvertOnScreen::DefaultVideo, 0.0f, nullptr})) return;
    Log::Info(kPrefix + "placement " + std::string(kDefaultPlacement) + " shown");
    LoadPlacement(kDefaultPlacement);
}

void SimulatedNetworkB::Report(const ShowOptions& options, ShowResult result) {
    if (!options.resultCallback) return;
    // Counted before the call, so a handler that reads the record finds itself included. Shows
    // without a handler are left out.
    ++runtime_.record.resultHandlerCalls;
    options.resultCallback(result);
}

}  // namespace platform::adnet
