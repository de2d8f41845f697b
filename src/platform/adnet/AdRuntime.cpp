/*
 * Simulates advert loading and full-screen viewing as queues and one card slot, all moved on by
 * Advance. Load fixes its outcome at once but parks it until the fill delay has run, then the
 * callback hears it and a failure may move to the retry queue, which feeds back into Load. A shown
 * card suspends the game clock and withholds pointer input until the viewer closes it. Callbacks
 * may call back in here, so each queue is emptied into a local list before its entries are acted
 * on.
 */
#include "platform/adnet/AdRuntime.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/adnet/AdvertLayout.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace platform::adnet {
namespace {

/// The scripted viewer's moments, in seconds of real time after the advert came up: a short look
/// at the reward notice after a full video, an early close halfway through one, and the close of
/// an interstitial as soon as a person could.
constexpr float kAfterFullVideo = 1.0f;
constexpr float kEarlyClose = 2.0f;
constexpr float kAfterCloseActive = 0.5f;

bool IsVideo(AdvertOnScreen kind) {
    return kind == AdvertOnScreen::RewardedVideo;
}

}  // namespace

// The search may match at position 0 only, so this is a prefix test: "INSERT_X" is a placeholder,
// "X_INSERT_" is not.
bool IsPlaceholderId(const std::string& unitId) {
    return unitId.empty() || unitId.rfind("INSERT_", 0) == 0;
}

// Starting from the current count keeps network returns before construction from counting as a new
// one.
AdRuntime::AdRuntime(Engine& engine, const AdSimulation& simulation)
    : settings(simulation), engine_(engine), returnsSeen_(Reachability::Returns()) {}

void AdRuntime::Load(const std::string& prefix, const std::string& what, const std::string& unitId,
                     std::weak_ptr<void> owner, std::function<void(bool filled)> done, LoadRetry retry) {
    ++record.loadsRequested;
    LoadAsked asked{prefix, what, unitId, std::move(owner), std::move(done), retry};
    // The key leaves out the owner, so loads of the same prefix, kind and unit id share one
    // waiting retry and one delay.
    const std::string key = asked.Key();
    // This load is the one that counts now: a retry of an earlier one would load twice.
    std::erase_if(retries_, [&key](const WaitingRetry& waiting) { return waiting.asked.Key() == key; });
    std::string line = key + ": ";
    bool filled = false;
    bool mayFillLater = true;
    // Offline is tested before the id, so an offline failure can be retried whatever the id; an
    // online failure for a placeholder id is final.
    if (!Reachability::IsReachable()) {
        line += "failed, offline";
    } else if (IsPlaceholderId(unitId)) {
        line += "failed, no ad unit id";
        mayFillLater = false;
    } else if (!settings.fill) {
        line += "no fill";
    } else {
        filled = true;
        line += "filled";
    }
    Log::Info(prefix + "load " + what + " '" + unitId + "'");
    loads_.push_back({std::move(asked), settings.fillDelaySeconds, filled, mayFillLater, std::move(line)});
}

void AdRuntime::Later(std::function<void()> call) {
    later_.push_back(std::move(call));
}

void AdRuntime::SetBanner(std::weak_ptr<BannerState> banner) {
    banner_ = std::move(banner);
}

// The weak pointer is locked first, so a banner whose object has gone counts as off screen without
// being cleared here.
bool AdRuntime::BannerOnScreen() const {
    const auto banner = banner_.lock();
    return banner && banner->loaded && banner->showAsked && !banner->destroyed;
}

bool AdRuntime::ShowCard(FullScreenCard card) {
    if (card_) return false;
    card_ = std::move(card);
    HoldTheGame(true);
    return true;
}

bool AdRuntime::CloseActive() const {
    if (!card_) return false;
    return IsVideo(card_->kind) || card_->elapsed >= kInterstitialCloseSeconds;
}

// Deferred calls run last, so one queued by a load's or card's callback in this step still runs in
// it.
void AdRuntime::Advance(float realSeconds) {
    AdvanceLoads(realSeconds);
    // After the loads: a load asked again now waits its fill delay from the next frame on.
    AdvanceRetries(realSeconds);
    AdvanceCard(realSeconds);
    RunLater();
}

void AdRuntime::AdvanceLoads(float realSeconds) {
    // Completions may start new loads; they wait for the next frame.
    std::vector<PendingLoad> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        it->remaining -= realSeconds;
        // A load whose owner has gone is dropped without its callback, even when it is due.
        if (it->asked.owner.expired()) {
            it = loads_.erase(it);
        } else if (it->remaining <= 0.0f) {
            due.push_back(std::move(*it));
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : due) {
        // Checked again because a callback earlier in this loop may have released this owner.
        if (load.asked.owner.expired()) continue;
        Log::Info(load.line);
        load.asked.done(load.filled);
        if (load.asked.retry != LoadRetry::UntilFilled) continue;
        if (load.filled) {
            // Forgetting the delay makes the next failure start again at 5 s.
            retryDelay_.erase(load.asked.Key());
        } else if (load.mayFillLater) {
            RetryLater(std::move(load.asked));
        }
    }
}

// Returns the stored delay to use now and stores its double, capped, for the next failure:
// successive waits are 5, 10, 20, 40, 60 and then 60 s.
void AdRuntime::RetryLater(LoadAsked asked) {
    const std::string key = asked.Key();
    const auto found = retryDelay_.find(key);
    const float delay = found == retryDelay_.end() ? kFirstRetrySeconds : found->second;
    retryDelay_[key] = std::min(delay * 2.0f, kLongestRetrySeconds);
    Log::Info(key + " loads again in " + std::to_string(static_cast<int>(delay)) +
              " s, or when the network is back");
    retries_.push_back({std::move(asked), delay});
}

void AdRuntime::AdvanceRetries(float realSeconds) {
    const unsigned returns = Reachability::Returns();
    const bool networkBack = returns != returnsSeen_;
    // Recorded even when nothing waits, so one return of the network triggers retries in a single
    // step only.
    returnsSeen_ = returns;
    std::vector<LoadAsked> due;
    for (auto it = retries_.begin(); it != retries_.end();) {
        it->remaining -= realSeconds;
        if (it->asked.owner.expired()) {
            it = retries_.erase(it);
        } else if (networkBack || it->remaining <= 0.0f) {
            due.push_back(std::move(it->asked));
            it = retries_.erase(it);
        } else {
            ++it;
        }
    }
    // Load erases from and may later refill the retry queue, so it is called only after the walk
    // over that queue has ended.
    for (LoadAsked& asked : due) {
        if (networkBack) Log::Info(asked.Key() + " loads again: the network is back");
        Load(asked.prefix, asked.what, asked.unitId, std::move(asked.owner), std::move(asked.done),
             asked.retry);
    }
}

void AdRuntime::RunLater() {
    std::vector<std::function<void()>> calls;
    // Swapping first means a call queued by one of these calls waits for the next step instead of
    // extending this loop.
    calls.swap(later_);
    for (auto& call : calls) call();
}

void AdRuntime::AdvanceCard(float realSeconds) {
    if (!card_) return;
    card_->elapsed += realSeconds;
    const bool closes = settings.scriptedViewer ? ScriptedViewerCloses() : PersonClickedClose();
    if (closes) CloseCard();
}

// An interstitial closes at 3 + 0.5 = 3.5 s whatever the outcome setting. A video closes at 5 + 1
// = 6 s when finished, otherwise at 2 s, which CloseCard reports as not watched to the end.
bool AdRuntime::ScriptedViewerCloses() const {
    if (!IsVideo(card_->kind)) return card_->elapsed >= kInterstitialCloseSeconds + kAfterCloseActive;
    if (settings.outcome == ViewerOutcome::Finished) return card_->elapsed >= kVideoSeconds + kAfterFullVideo;
    return card_->elapsed >= kEarlyClose;
}

bool AdRuntime::PersonClickedClose() const {
    const Input* input = engine_.Get<Input>();
    if (!input || !CloseActive()) return false;
    const Vec2 screen = Screen::SizeOf(engine_);
    // On a 1080 by 1920 screen the control spans x 907 to 1037 and y 43 to 173, so a release at
    // input position (950, 1800) becomes (950, 120) and hits.
    const PixelBox close = AdvertLayout::CloseControl(screen);
    for (const PointerEvent& event : input->WithheldPointerEvents()) {
        // Input positions have their origin at the bottom left; the layout's is the top left.
        const Vec2 point{event.position.x, screen.y - event.position.y};
        if (event.kind == PointerEventKind::Up && AdvertLayout::Contains(close, point)) return true;
    }
    return false;
}

void AdRuntime::CloseCard() {
    // The slot is emptied and the game released before the callback, so the callback can show
    // another card and that card's hold stays in force.
    FullScreenCard card = std::move(*card_);
    card_.reset();
    HoldTheGame(false);
    const bool watched = IsVideo(card.kind) && card.elapsed >= kVideoSeconds;
    if (card.ended) card.ended(watched);
}

// Clock and pointer change together; an engine without Input still has its clock suspended and
// resumed.
void AdRuntime::HoldTheGame(bool hold) {
    engine_.Clock().SetSuspended(hold);
    if (Input* input = engine_.Get<Input>()) input->SetPointerWithheld(hold);
}

}  // namespace platform::adnet
