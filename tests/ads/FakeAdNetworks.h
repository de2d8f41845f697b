/*
 * Stands in for both advert networks behind the interfaces the manager uses. Calls from the
 * manager end in public counters, lists and flags, and the test drives the other direction by
 * setting those flags and by calling EarnReward, CloseVideo or EndVideo. FakeAdNetworks holds one
 * fake of each network; Install puts it into an engine, and Of finds it again later. Banners and
 * interstitials are handed away, so the test follows them through a shared FakeAdState instead of
 * the object.
 */
#pragma once
// Advert networks for the ad manager's tests: they record every call the manager makes and let the
// test decide when a load completes and which handler the network calls, so that every ordering a
// real network may produce can be played out. Nothing happens on its own.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnet/AdNetworks.h"
#include "platform/engine/Engine.h"

namespace testing_support {

namespace adnet = platform::adnet;

// One id counter serves both handler maps, so an id names a single handler. If a rewarded handler
// got 1 and a closed one 2, RemoveHandler(2) finds nothing in the first map and erases only the
// closed handler.
class FakeRewardedVideo final : public adnet::RewardedVideo {
public:
    HandlerId AddRewardedHandler(RewardedHandler handler) override {
        rewarded_[nextId_] = std::move(handler);
        return nextId_++;
    }
    HandlerId AddClosedHandler(ClosedHandler handler) override {
        closed_[nextId_] = std::move(handler);
        return nextId_++;
    }
    void RemoveHandler(HandlerId id) override {
        rewarded_.erase(id);
        closed_.erase(id);
    }
    // Only notes the unit id. `loaded` stays as it was until the test sets it, so a load can be
    // left pending for as long as a case needs.
    void Load(const adnet::AdRequest&, const std::string& adUnitId) override {
        loadUnitIds.push_back(adUnitId);
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (!loaded) return;
        // A loaded video is good for one showing: a second Show without a new `loaded = true` is
        // not counted.
        loaded = false;
        ++shows;
    }

    /// The network's notifications, as a phone calls them when the player watches or closes.
    void EarnReward() {
        // Since the pass runs over the copy, a handler removed during it is still called this
        // time, and one added during it waits for the next call.
        auto handlers = rewarded_;  // a handler may remove handlers
        for (auto& [id, handler] : handlers) handler(*this, adnet::Reward{"coins", 100.0});
    }
    void CloseVideo() {
        auto handlers = closed_;
        for (auto& [id, handler] : handlers) handler(*this);
    }
    int RewardedHandlers() const { return static_cast<int>(rewarded_.size()); }
    int ClosedHandlers() const { return static_cast<int>(closed_.size()); }

    bool loaded = false;
    int shows = 0;
    std::vector<std::string> loadUnitIds;

private:
    std::map<HandlerId, RewardedHandler> rewarded_;
    std::map<HandlerId, ClosedHandler> closed_;
    HandlerId nextId_ = 1;
};

/// What one banner or interstitial went through; outlives the object, which the manager owns.
struct FakeAdState {
    // Size and position are filled in for banners only; an interstitial's state keeps the
    // defaults, which say nothing about it.
    std::string adUnitId;
    adnet::BannerSize size = adnet::BannerSize::FullWidthAdaptive;
    adnet::BannerPosition position = adnet::BannerPosition::Top;
    int loads = 0;
    int shows = 0;
    bool loaded = false;
    bool destroyed = false;
};

class FakeBanner final : public adnet::Banner {
public:
    explicit FakeBanner(std::shared_ptr<FakeAdState> state) : state_(std::move(state)) {}
    ~FakeBanner() override { state_->destroyed = true; }  // going removes it, as with the SDK
    void Load(const adnet::AdRequest&) override { ++state_->loads; }
    void Show() override { ++state_->shows; }
    // Sets the flag without freeing anything; the destructor later sets it again, which changes
    // nothing.
    void Destroy() override { state_->destroyed = true; }

private:
    std::shared_ptr<FakeAdState> state_;
};

class FakeInterstitial final : public adnet::Interstitial {
public:
    explicit FakeInterstitial(std::shared_ptr<FakeAdState> state) : state_(std::move(state)) {}
    void Load(const adnet::AdRequest&) override { ++state_->loads; }
    // Reads the shared state, so a test completes the load by setting `loaded` on the entry in
    // FakeNetworkA::interstitials.
    bool IsLoaded() const override { return state_->loaded; }
    void Show() override {
        if (!state_->loaded) return;
        state_->loaded = false;
        ++state_->shows;
    }

private:
    std::shared_ptr<FakeAdState> state_;
};

class FakeNetworkA final : public adnet::NetworkA {
public:
    void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
    adnet::RewardedVideo& GetRewardedVideo() override { return video; }
    std::unique_ptr<adnet::Banner> CreateBanner(const std::string& adUnitId, adnet::BannerSize size,
                                                adnet::BannerPosition position) override {
        // The list and the banner share this state, so the entry stays readable after the manager
        // lets the banner go. Entries stand in order of creation.
        auto state = std::make_shared<FakeAdState>();
        state->adUnitId = adUnitId;
        state->size = size;
        state->position = position;
        banners.push_back(state);
        return std::make_unique<FakeBanner>(state);
    }
    std::unique_ptr<adnet::Interstitial> CreateInterstitial(const std::string& adUnitId) override {
        auto state = std::make_shared<FakeAdState>();
        state->adUnitId = adUnitId;
        interstitials.push_back(state);
        return std::make_unique<FakeInterstitial>(state);
    }

    std::vector<std::string> initializedWith;
    FakeRewardedVideo video;
    std::vector<std::shared_ptr<FakeAdState>> banners;
    std::vector<std::shared_ptr<FakeAdState>> interstitials;
};

class FakeNetworkB final : public adnet::NetworkB {
public:
    bool IsSupported() const override { return supported; }
    // `initializedBefore` lets a test begin with a network already set up while `initializedWith`
    // stays empty, so a call by the manager still shows.
    bool IsInitialized() const override { return !initializedWith.empty() || initializedBefore; }
    void Initialize(const std::string& gameId, bool testMode) override {
        initializedWith.push_back(gameId);
        testModes.push_back(testMode);
    }
    bool IsReady(const std::string& placement) const override { return ready && placement == readyPlacement; }
    // Records the request even when IsReady would be false. An empty callback is queued too, which
    // keeps one `pending` entry for each video shown here.
    void Show(const std::string& placement, const adnet::ShowOptions& options) override {
        shownPlacements.push_back(placement);
        pending.push_back(options.resultCallback);
    }
    // Queues nothing in `pending`, so EndVideo does not end a video shown this way.
    void Show() override { ++defaultShows; }

    /// Ends the oldest video still showing with `result`, as the network's handler call does.
    void EndVideo(adnet::ShowResult result) {
        auto callback = std::move(pending.front());
        // The entry goes before the callback runs, because the callback may show another video.
        // With x and y pending, ending x while its callback shows z leaves y, then z.
        pending.erase(pending.begin());
        if (callback) callback(result);
    }

    bool supported = true;
    bool initializedBefore = false;
    bool ready = true;
    std::string readyPlacement = "rewardedVideo";
    std::vector<std::string> initializedWith;
    std::vector<bool> testModes;
    std::vector<std::string> shownPlacements;
    std::vector<std::function<void(adnet::ShowResult)>> pending;
    int defaultShows = 0;
};

class FakeAdNetworks final : public adnet::AdNetworks {
public:
    explicit FakeAdNetworks(adnet::RuntimePlatform platform) : platform_(platform) {}

    /// Adds fake networks to `engine` as its AdNetworks and returns them (owned by the engine).
    static FakeAdNetworks& Install(platform::Engine& engine, adnet::RuntimePlatform platform) {
        auto fake = std::make_unique<FakeAdNetworks>(platform);
        // Taken before the move: moving the unique_ptr passes on ownership but leaves the object
        // where it is, so the reference stays good.
        FakeAdNetworks& installed = *fake;
        engine.AddSubsystem<adnet::AdNetworks>(std::move(fake));
        return installed;
    }
    // Needs an engine that Install has been called on, since the result of the cast is
    // dereferenced at once.
    static FakeAdNetworks& Of(platform::Engine& engine) {
        return *dynamic_cast<FakeAdNetworks*>(adnet::AdNetworks::Of(engine));
    }

    adnet::RuntimePlatform Platform() const override { return platform_; }
    adnet::NetworkA& A() override { return a; }
    adnet::NetworkB& B() override { return b; }

    FakeNetworkA a;
    FakeNetworkB b;

private:
    adnet::RuntimePlatform platform_;
};

}  // namespace testing_support
