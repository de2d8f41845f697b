#pragma once
// The inside of the simulated networks that both share: loads that complete after the fill delay,
// the handler calls waiting for the frame step, the banner and full-screen advert on screen, and
// the viewer (the scripted one or the person's clicks) who ends each full-screen advert.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/adnet/AdRecord.h"
#include "platform/adnet/AdSimulation.h"
#include "platform/adnet/SimulatedAdNetworks.h"

namespace platform {
class Engine;
}

namespace platform::adnet {

/// A banner's place on screen while its object lives: shown once loaded and asked to show.
struct BannerState {
    bool loaded = false;
    bool showAsked = false;
    bool destroyed = false;
};

/// Whether a load that fails is asked again: the placements and videos that a network keeps ready
/// load until they fill, while banners and interstitials are asked for again by the game.
enum class LoadRetry { Never, UntilFilled };

/// One full-screen advert being watched.
struct FullScreenCard {
    AdvertOnScreen kind = AdvertOnScreen::None;
    /// Seconds of real time since it came up.
    float elapsed = 0.0f;
    /// Called once when it is closed, with whether it was watched to the end (videos only).
    std::function<void(bool watchedToEnd)> ended;
};

class AdRuntime {
public:
    /// Seconds after which an interstitial's close control works.
    static constexpr float kInterstitialCloseSeconds = 3.0f;
    /// Length of a rewarded video.
    static constexpr float kVideoSeconds = 5.0f;
    /// Seconds of real time before a failed load is asked again; the delay doubles after every
    /// failure up to the longest, and starts over once a load fills.
    static constexpr float kFirstRetrySeconds = 5.0f;
    static constexpr float kLongestRetrySeconds = 60.0f;

    AdRuntime(Engine& engine, const AdSimulation& settings);

    AdSimulation settings;
    AdRecord record;

    /// Starts a load of `what` for `unitId` on the network whose log lines begin with `prefix`.
    /// `done(filled)` is called from a later frame step, after the fill delay, unless `owner` has
    /// gone by then. The outcome is decided now: no fill when offline, for an empty or placeholder
    /// unit id, or when the run's loads do not fill. With LoadRetry::UntilFilled a load that failed
    /// offline or found no fill is started again (and `done` called again) as soon as the network
    /// comes back (Reachability::Returns), otherwise after the retry delay; a new load of the same
    /// `what` and `unitId` replaces a retry that waits.
    void Load(const std::string& prefix, const std::string& what, const std::string& unitId,
              std::weak_ptr<void> owner, std::function<void(bool filled)> done,
              LoadRetry retry = LoadRetry::Never);
    /// Calls `call` in the next frame step, never now.
    void Later(std::function<void()> call);

    /// The banner drawn now: the last one asked to show that still lives.
    void SetBanner(std::weak_ptr<BannerState> banner);
    bool BannerOnScreen() const;

    /// Puts `card` up; false (and nothing shown) while another full-screen advert is up, as one
    /// screen shows one advert at a time.
    bool ShowCard(FullScreenCard card);
    const std::optional<FullScreenCard>& Card() const { return card_; }
    /// Whether the card's close control works now.
    bool CloseActive() const;

    /// The frame step: real time passes for loads and the card, the viewer acts, handlers run.
    void Advance(float realSeconds);

private:
    /// What a load was asked with, to ask it again.
    struct LoadAsked {
        std::string prefix;
        std::string what;
        std::string unitId;
        std::weak_ptr<void> owner;
        std::function<void(bool)> done;
        LoadRetry retry = LoadRetry::Never;
        std::string Key() const { return prefix + what + " '" + unitId + "'"; }
    };
    struct PendingLoad {
        LoadAsked asked;
        float remaining;
        bool filled;
        /// Failed for a reason that may pass (offline, no fill), not for a unit id that cannot load.
        bool mayFillLater;
        std::string line;
    };
    struct WaitingRetry {
        LoadAsked asked;
        float remaining;
    };

    void AdvanceLoads(float realSeconds);
    void RetryLater(LoadAsked asked);
    void AdvanceRetries(float realSeconds);
    void RunLater();
    void AdvanceCard(float realSeconds);
    bool ScriptedViewerCloses() const;
    bool PersonClickedClose() const;
    void CloseCard();
    void HoldTheGame(bool hold);

    Engine& engine_;
    std::vector<PendingLoad> loads_;
    std::vector<WaitingRetry> retries_;
    /// The delay of the next retry of each load that failed last time, by LoadAsked::Key.
    std::map<std::string, float> retryDelay_;
    /// Reachability::Returns() as the last frame step saw it.
    unsigned returnsSeen_ = 0;
    std::vector<std::function<void()>> later_;
    std::weak_ptr<BannerState> banner_;
    std::optional<FullScreenCard> card_;
};

/// True for an id that cannot be a real unit: empty, or a placeholder ("INSERT_...").
bool IsPlaceholderId(const std::string& unitId);

}  // namespace platform::adnet
