#pragma once
// The inside of the simulated networks that both share: loads that complete after the fill delay,
// the handler calls waiting for the frame step, the banner and full-screen advert on screen, and
// the viewer (the scripted one or the person's clicks) who ends each full-screen advert.

#include <functional>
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

    AdRuntime(Engine& engine, const AdSimulation& settings);

    AdSimulation settings;
    AdRecord record;

    /// Starts a load of `what` for `unitId` on the network whose log lines begin with `prefix`.
    /// `done(filled)` is called from a later frame step, after the fill delay, unless `owner` has
    /// gone by then. The outcome is decided now: no fill when offline, for an empty or placeholder
    /// unit id, or when the run's loads do not fill.
    void Load(const std::string& prefix, const std::string& what, const std::string& unitId,
              std::weak_ptr<void> owner, std::function<void(bool filled)> done);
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
    struct PendingLoad {
        std::weak_ptr<void> owner;
        float remaining;
        bool filled;
        std::string line;
        std::function<void(bool)> done;
    };

    void AdvanceLoads(float realSeconds);
    void RunLater();
    void AdvanceCard(float realSeconds);
    bool ScriptedViewerCloses() const;
    bool PersonClickedClose() const;
    void CloseCard();
    void HoldTheGame(bool hold);

    Engine& engine_;
    std::vector<PendingLoad> loads_;
    std::vector<std::function<void()>> later_;
    std::weak_ptr<BannerState> banner_;
    std::optional<FullScreenCard> card_;
};

/// True for an id that cannot be a real unit: empty, or a placeholder ("INSERT_...").
bool IsPlaceholderId(const std::string& unitId);

}  // namespace platform::adnet
