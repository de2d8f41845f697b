// The simulated advert networks driven headless with fixed frames: loads that fill after the delay
// or fail, the one rewarded-video object, handlers from the frame step, network B's results, and
// the game held (time and pointer) while a full-screen advert is up.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/adnet/AdvertLayout.h"
#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/adnet/SimulatedNetworkB.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"

namespace {

using platform::adnet::AdSimulation;
using platform::adnet::AdvertOnScreen;
using platform::adnet::RewardedVideo;
using platform::adnet::ShowOptions;
using platform::adnet::ShowResult;
using platform::adnet::SimulatedAdNetworks;
using platform::adnet::ViewerOutcome;

// The offline retry test spells this id out in its expected log lines, so a change here must be
// made there too.
constexpr const char* kVideoId = "house-rewarded-1";
constexpr const char* kGameId = "house-game-1";
/// Frames of the harness in one second, and a little over.
constexpr int kSecond = 60;

// Reachability is forced through static calls and outlives a single test. The constructor
// therefore starts each test online, and the destructor lifts the override so that the setting
// does not leak into the next test.
class AdNet : public ::testing::Test {
protected:
    AdNet() { platform::Reachability::Force(true); }
    ~AdNet() override { platform::Reachability::Force(std::nullopt); }

    // Must run before Video() or anything else that uses `networks`. The empty scene gives the
    // harness something to step without adding game objects.
    SimulatedAdNetworks& Install(AdSimulation settings = {}) {
        networks = &SimulatedAdNetworks::Install(h.GetEngine(), settings);
        h.Load("Ads", [](platform::Scene&) {});
        return *networks;
    }

    // Dereferences `networks` unchecked, so Install has to come first.
    RewardedVideo& Video() { return networks->A().GetRewardedVideo(); }

    /// Records the handlers' calls by name, in order.
    void RecordHandlers() {
        // Both handlers append to one list, which lets a test check the order between the two
        // events and not just that each occurred.
        Video().AddRewardedHandler(
            [this](RewardedVideo&, const platform::adnet::Reward&) { calls.push_back("rewarded"); });
        Video().AddClosedHandler([this](RewardedVideo&) { calls.push_back("closed"); });
    }

    // Steps 61 frames, one more than the second a load takes to fill. A failed ASSERT ends only
    // this helper, not the test that called it.
    void LoadVideo() {
        Video().Load({}, kVideoId);
        h.Step(kSecond + 1);
        ASSERT_TRUE(Video().IsLoaded());
    }

    testing_support::Harness h;
    // Null until Install sets it.
    SimulatedAdNetworks* networks = nullptr;
    std::vector<std::string> calls;
};

// The settings of one load and its expected end. `logEnding` is what follows the quoted id and the
// colon in the log line.
struct LoadCase {
    const char* name;
    std::string unitId;
    bool online;
    bool fill;
    bool loaded;
    std::string logEnding;
};

class AdNetLoad : public AdNet, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdNetLoad, CompletesAfterTheFillDelayWithItsOutcome) {
    const LoadCase& c = GetParam();
    // Replaces the online state set by the fixture's constructor, before the load is asked.
    platform::Reachability::Force(c.online);
    AdSimulation settings;
    settings.fill = c.fill;
    Install(settings);
    Video().Load({}, c.unitId);
    // Checks on both sides of the delay: after 58 frames nothing may have happened, and after 3
    // more, 61 in all, the outcome must be there.
    h.Step(kSecond - 2);
    EXPECT_FALSE(Video().IsLoaded()) << "loaded before the fill delay";
    // Counts lines by prefix, so an early failure is caught as well as an early fill.
    EXPECT_EQ(h.LogLines().CountPrefix("[adnet A] rewarded video '" + c.unitId + "': "), 0);
    h.Step(3);
    EXPECT_EQ(Video().IsLoaded(), c.loaded);
    EXPECT_TRUE(h.LogLines().Contains("[adnet A] rewarded video '" + c.unitId + "': " + c.logEnding))
        << ::testing::PrintToString(h.LogLines().Texts());
    // A load that is bound to fail still counts as one request. The retry of a failed one lies
    // seconds ahead and cannot have raised the count yet.
    EXPECT_EQ(networks->Record().loadsRequested, 1);
}

// The generator's result becomes part of the test name, so case names may hold only letters and
// digits. The offline and id cases keep `fill` true, which leaves the network or the id as the
// sole cause of failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetLoad,
    ::testing::Values(LoadCase{"Filled", kVideoId, true, true, true, "filled"},
                      LoadCase{"NoFill", kVideoId, true, false, false, "no fill"},
                      LoadCase{"Offline", kVideoId, false, true, false, "failed, offline"},
                      LoadCase{"EmptyId", "", true, true, false, "failed, no ad unit id"},
                      LoadCase{"PlaceholderId", "INSERT_ANDROID_REWARDED_AD_UNIT_ID_HERE", true, true, false,
                               "failed, no ad unit id"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNet, AVideoThatFailedOfflineLoadsAgainWhenTheNetworkReturnsAndIsShown) {
    platform::Reachability::Force(false);
    Install();
    RecordHandlers();
    Video().Load({}, kVideoId);
    h.Step(kSecond + 1);
    ASSERT_FALSE(Video().IsLoaded());
    ASSERT_TRUE(h.LogLines().Contains("[adnet A] rewarded video 'house-rewarded-1': failed, offline"));
    // Back well before the first timed retry (5 s): the load is asked again in the next frame.
    platform::Reachability::Force(true);
    h.Step(1);
    EXPECT_TRUE(
        h.LogLines().Contains("[adnet A] rewarded video 'house-rewarded-1' loads again: the network is back"))
        << ::testing::PrintToString(h.LogLines().Texts());
    // One request from the test and one from the network's return.
    EXPECT_EQ(networks->Record().loadsRequested, 2);
    h.Step(kSecond + 1);
    ASSERT_TRUE(Video().IsLoaded());
    Video().Show();
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::RewardedVideo);
    // Long enough for the scripted video to end, and also to pass the moment when the first
    // failure's 5 s retry would have been due.
    h.Step(7 * kSecond);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
    // Still 2, so the early reload took the place of the timed retry instead of adding to it.
    EXPECT_EQ(networks->Record().loadsRequested, 2) << "a load that filled was asked again";
}

TEST_F(AdNet, AFailedLoadIsAskedAgainAfterADelayThatDoublesUpToAMinute) {
    AdSimulation never;
    never.fill = false;
    Install(never);
    Video().Load({}, kVideoId);
    // Each load ends a second after it is asked; the next is asked 5, 10, 20, 40, 60 and 60 s later.
    std::vector<int> askedAt;  // frames
    // The six retries take 6 + 11 + 21 + 41 + 61 + 61 = 201 seconds. The bound of 300 leaves room
    // for that and still ends the loop if retries stop coming.
    for (int frame = 1; askedAt.size() < 6 && frame < 300 * kSecond; ++frame) {
        const int before = networks->Record().loadsRequested;
        h.Step(1);
        // Stepping one frame at a time pins each request to the frame in which the counter rose.
        if (networks->Record().loadsRequested > before) askedAt.push_back(frame);
    }
    ASSERT_EQ(askedAt.size(), 6u);
    // The first load is asked before frame 1, so the first gap is measured from zero.
    int previous = 0;
    const std::vector<double> delays{5.0, 10.0, 20.0, 40.0, 60.0, 60.0};
    for (std::size_t i = 0; i < askedAt.size(); ++i) {
        // A gap is the second a load takes to fail plus the delay, so the first is (1 + 5) * 60 =
        // 360 frames. Two frames of tolerance absorb the rounding to whole frames.
        EXPECT_NEAR(askedAt[i] - previous, (1.0 + delays[i]) * kSecond, 2) << "retry " << i + 1;
        previous = askedAt[i];
    }
    const int asked = networks->Record().loadsRequested;
    // Once it fills, the delay starts over at 5 s for the next failure.
    AdSimulation fills;
    // The sixth retry is already under way and still fails despite the new settings. Its 60 s wait
    // and the next load's second add up to about 62 s, which the 63 s below cover with exactly one
    // more request.
    networks->SetSettings(fills);
    h.Step(63 * kSecond);
    ASSERT_TRUE(Video().IsLoaded());
    EXPECT_EQ(networks->Record().loadsRequested, asked + 1);
    networks->SetSettings(never);
    Video().Load({}, kVideoId);
    // The new load is request asked + 2 and fails after a second. Its retry 5 s later makes asked
    // + 3, whereas a delay still at 60 s would leave the count one lower.
    h.Step(6 * kSecond + 2);
    EXPECT_EQ(networks->Record().loadsRequested, asked + 3) << "the delay did not start over at 5 s";
}

TEST_F(AdNet, ALoadThatCannotFillIsNotAskedAgainNorOneThatANewLoadReplaced) {
    Install();
    // Both networks get an empty id, so the unchanged count below covers the two of them.
    Video().Load({}, "");
    networks->B().Initialize("", false);
    h.Step(kSecond + 1);
    const int asked = networks->Record().loadsRequested;
    // Longer than the longest retry delay of 60 s, so a pending retry would have to show.
    h.Step(70 * kSecond);
    EXPECT_EQ(networks->Record().loadsRequested, asked) << "a load without a unit id was asked again";

    // A no fill waits for its retry; a load asked in the meantime takes its place.
    AdSimulation never;
    never.fill = false;
    networks->SetSettings(never);
    Video().Load({}, kVideoId);
    h.Step(kSecond + 1);
    Video().Load({}, kVideoId);
    // Reaches past the time when the first load's retry was due, but stops before the second
    // load's, which comes about 6 s after it was asked. The two requests made by the test are thus
    // the only ones allowed.
    h.Step(5 * kSecond);
    EXPECT_EQ(networks->Record().loadsRequested, asked + 2) << "the replaced load's retry ran as well";
}

// Initialize is called once, while offline. Both placements must recover without a second call.
TEST_F(AdNet, NetworkBLoadsItsPlacementsAgainWhenTheNetworkReturns) {
    platform::Reachability::Force(false);
    Install();
    auto& b = networks->B();
    b.Initialize(kGameId, false);
    h.Step(kSecond + 1);
    ASSERT_FALSE(b.IsReady("rewardedVideo"));
    platform::Reachability::Force(true);
    // One frame more than usual, since the reload is asked only in a frame after the network is
    // back.
    h.Step(kSecond + 2);
    EXPECT_TRUE(b.IsReady("rewardedVideo"));
    EXPECT_TRUE(b.IsReady("video"));
}

TEST_F(AdNet, TheFillDelayRunsInRealTimeWhileTheGameIsStopped) {
    Install();
    // Speed zero stops game time while frames go on, so a delay counted in game time would not
    // end.
    h.SetSpeed(0.0f);
    Video().Load({}, kVideoId);
    h.Step(kSecond + 1);
    EXPECT_TRUE(Video().IsLoaded());
}

TEST_F(AdNet, NetworkAHasOneRewardedVideoObject) {
    Install();
    // Compares addresses. The tests add handlers through one call to Video() and show through
    // another, which works only because both reach the same object.
    EXPECT_EQ(&networks->A().GetRewardedVideo(), &networks->A().GetRewardedVideo());
}

// The scripted viewer's behaviour and the handler calls it must lead to, in order.
struct ViewerCase {
    const char* name;
    ViewerOutcome outcome;
    std::vector<std::string> calls;
};

class AdNetVideo : public AdNet, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(AdNetVideo, HandlersRunFromTheFrameStepWhenTheVideoCloses) {
    AdSimulation settings;
    settings.outcome = GetParam().outcome;
    Install(settings);
    RecordHandlers();
    LoadVideo();
    Video().Show();
    // Show only puts the advert up. Code that calls it can finish its own work before a handler
    // runs, because handlers wait for a later frame step.
    EXPECT_TRUE(calls.empty()) << "a handler ran inside Show";
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::RewardedVideo);
    EXPECT_FALSE(Video().IsLoaded()) << "a shown video is used up";
    h.Step(7 * kSecond);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::None);
    EXPECT_EQ(networks->Record().videosShown, 1);
}

// Closing is reported for all three outcomes, the reward only for a finished video, and then
// before the close.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetVideo,
    ::testing::Values(ViewerCase{"Finished", ViewerOutcome::Finished, {"rewarded", "closed"}},
                      ViewerCase{"ClosedEarly", ViewerOutcome::Closed, {"closed"}},
                      ViewerCase{"Skipped", ViewerOutcome::Skipped, {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNet, ARemovedHandlerIsNotCalled) {
    Install();
    // Registered first and for the same event as the recording handler added next. Removal by id
    // must take out this one and leave the other in place.
    const auto id = Video().AddRewardedHandler(
        [this](RewardedVideo&, const platform::adnet::Reward&) { calls.push_back("removed"); });
    RecordHandlers();
    Video().RemoveHandler(id);
    LoadVideo();
    Video().Show();
    h.Step(7 * kSecond);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded", "closed"}));
}

// `shown` tells whether a video comes up at all; a failed show reports its result without one.
struct ResultCase {
    const char* name;
    ViewerOutcome outcome;
    ShowResult result;
    bool shown;
};

class AdNetB : public AdNet, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(AdNetB, TheResultHandlerIsCalledOnceFromTheFrameStep) {
    AdSimulation settings;
    settings.outcome = GetParam().outcome;
    Install(settings);
    auto& b = networks->B();
    EXPECT_TRUE(b.IsSupported());
    b.Initialize(kGameId, false);
    // Initialize starts the loads of the placements but does not finish them.
    EXPECT_FALSE(b.IsReady("rewardedVideo")) << "ready before its load";
    h.Step(kSecond + 1);
    ASSERT_TRUE(b.IsReady("rewardedVideo"));
    std::vector<ShowResult> results;
    // The handler holds `results` by reference and runs during the steps below, so the list has to
    // outlive them.
    b.Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    EXPECT_TRUE(results.empty()) << "the result came inside Show";
    // Compares two truth values, so the failed case also checks that no video came up.
    EXPECT_EQ(networks->FullScreen() == AdvertOnScreen::RewardedVideo, GetParam().shown);
    h.Step(7 * kSecond);
    // Comparing the whole list proves a single call as well as its value.
    EXPECT_EQ(results, std::vector<ShowResult>{GetParam().result});
    // The 7 s must cover the show and the one-second load that follows it. Network B reloads by
    // itself here; the test asks for nothing.
    EXPECT_TRUE(b.IsReady("rewardedVideo")) << "the placement was not loaded again after the show";
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::None);
}

// Network B reports an early close as Skipped, the same as a skip, while a failed show leaves the
// screen free.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetB,
    ::testing::Values(ResultCase{"Finished", ViewerOutcome::Finished, ShowResult::Finished, true},
                      ResultCase{"Skipped", ViewerOutcome::Skipped, ShowResult::Skipped, true},
                      ResultCase{"ClosedEarly", ViewerOutcome::Closed, ShowResult::Skipped, true},
                      ResultCase{"Failed", ViewerOutcome::Failed, ShowResult::Failed, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNet, NetworkBFailsAPlacementThatIsNotReady) {
    Install();
    std::vector<ShowResult> results;
    networks->B().Initialize(kGameId, false);
    // Called in the same frame as Initialize, before the load could fill. The failure still goes
    // through the handler in the next step and not from inside Show.
    networks->B().Show("rewardedVideo", ShowOptions{[&](ShowResult r) { results.push_back(r); }});
    EXPECT_TRUE(results.empty());
    h.Step(1);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::None);
}

TEST_F(AdNet, NetworkBDefaultShowIsAFullScreenAdvert) {
    Install();
    networks->B().Initialize(kGameId, false);
    h.Step(kSecond + 1);
    // Without arguments there is no handler to report to, so the screen state and the record are
    // what can be checked.
    networks->B().Show();
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::DefaultVideo);
    h.Step(4 * kSecond);
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::None);
    EXPECT_EQ(networks->Record().bDefaultShows, 1);
}

TEST_F(AdNet, GameTimeStandsStillAndThePointerIsWithheldUnderAFullScreenAdvert) {
    Install();
    auto& input = *h.GetEngine().Get<platform::Input>();
    LoadVideo();
    Video().Show();
    // One step with the advert up before the time is noted, so that the comparison below covers
    // only frames under the advert.
    h.Step(1);
    const double before = h.Now();
    input.PointerDown(500.0f, 900.0f);
    h.Step(1);
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.PointerEvents().empty());
    h.Step(kSecond);
    // Exact equality is meant: game time must not move at all, even by a rounding step.
    EXPECT_EQ(h.Now(), before) << "game time ran under the advert";
    h.Step(6 * kSecond);
    ASSERT_EQ(networks->FullScreen(), AdvertOnScreen::None);
    // The press that began under the advert stays the advert's until it ends.
    EXPECT_FALSE(input.PointerHeld());
    // The release is withheld as well, because the game was not told of the press it belongs to.
    // Only the next press reaches the game.
    input.PointerUp(500.0f, 900.0f);
    h.Step(1);
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_GT(h.Now(), before) << "game time did not run again after the advert";
    input.PointerDown(500.0f, 900.0f);
    h.Step(1);
    EXPECT_TRUE(input.PointerPressed());
}

TEST_F(AdNet, TheBannerShowsOnceLoadedAndLeavesWhenDestroyed) {
    Install();
    auto banner = networks->A().CreateBanner("house-banner-1", platform::adnet::BannerSize::FullWidthAdaptive,
                                             platform::adnet::BannerPosition::Top);
    banner->Load({});
    // Show comes before the load has filled. The request is remembered and takes effect when the
    // load completes, with no second call.
    banner->Show();
    EXPECT_FALSE(networks->BannerOnScreen()) << "shown before its load";
    h.Step(kSecond + 1);
    EXPECT_TRUE(networks->BannerOnScreen());
    banner->Destroy();
    // Checked without a step in between: Destroy takes the banner off the screen at once.
    EXPECT_FALSE(networks->BannerOnScreen());
    EXPECT_EQ(networks->Record().bannersShown, 1);
    EXPECT_EQ(networks->Record().bannersDestroyed, 1);
    // Letting go of the object after an explicit Destroy must not count a second destruction.
    banner.reset();
    EXPECT_EQ(networks->Record().bannersDestroyed, 1) << "destroyed twice";
}

TEST_F(AdNet, ABannerGoneBeforeItsLoadNeverShows) {
    Install();
    auto banner = networks->A().CreateBanner("house-banner-1", platform::adnet::BannerSize::FullWidthAdaptive,
                                             platform::adnet::BannerPosition::Top);
    banner->Load({});
    banner->Show();
    // The object goes while its load and its show are both pending. The load's completion falls
    // within the steps below and must not bring up the banner that is gone.
    banner.reset();
    h.Step(kSecond + 1);
    EXPECT_FALSE(networks->BannerOnScreen());
    EXPECT_EQ(networks->Record().bannersShown, 0);
}

// The layout depends on the screen size alone, so this test needs neither the harness nor an
// installed network.
TEST(AdvertLayout, TheCloseControlTakesAFingerOnAPhone) {
    // A phone 390 CSS pixels across, drawn at 2 pixels each: 44 CSS pixels are 88.
    const platform::PixelBox close = platform::adnet::AdvertLayout::CloseControl({780.0f, 1688.0f});
    EXPECT_GE(close.width, 88.0f);
    EXPECT_GE(close.height, 88.0f);
    EXPECT_LE(close.x + close.width, 780.0f);
}

TEST_F(AdNet, ThePersonClosesAnInterstitialOnlyOnceItsCloseControlWorks) {
    AdSimulation settings;
    // With the scripted viewer off nobody ends the advert, so closing it depends on the pointer
    // input below.
    settings.scriptedViewer = false;
    Install(settings);
    auto& input = *h.GetEngine().Get<platform::Input>();
    auto ad = networks->A().CreateInterstitial("house-interstitial-1");
    ad->Load({});
    h.Step(kSecond + 1);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "shown once";
    const platform::Vec2 screen = platform::Screen::SizeOf(h.GetEngine());
    // The close control at the top right, in the pointer's bottom-left coordinates.
    const platform::Vec2 close{screen.x * 0.9f, screen.y - screen.x * 0.1f};
    // Press and release are both queued before the single step, so the click has to be recognised
    // within one frame.
    const auto click = [&] {
        input.PointerDown(close.x, close.y);
        input.PointerUp(close.x, close.y);
        h.Step(1);
    };
    click();
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::Interstitial) << "closed before 3 s";
    // Well past the 3 s wait and without input, which shows that time only enables the control and
    // does not close the advert.
    h.Step(10 * kSecond);
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::Interstitial) << "closed without a click";
    click();
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::None);
}

TEST_F(AdNet, ThePersonClosingAVideoEarlyEarnsNothing) {
    AdSimulation settings;
    settings.scriptedViewer = false;
    Install(settings);
    RecordHandlers();
    LoadVideo();
    Video().Show();
    // Long enough for the video to be on screen, but too short for it to finish. Unlike the
    // interstitial's first click, a click at this point does close it.
    h.Step(kSecond);
    const platform::Vec2 screen = platform::Screen::SizeOf(h.GetEngine());
    auto& input = *h.GetEngine().Get<platform::Input>();
    input.PointerDown(screen.x * 0.9f, screen.y - screen.x * 0.1f);
    input.PointerUp(screen.x * 0.9f, screen.y - screen.x * 0.1f);
    h.Step(1);
    // The close is reported in the step that handles the click, with no reward before it.
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(AdNet, OneFullScreenAdvertAtATime) {
    Install();
    RecordHandlers();
    LoadVideo();
    auto ad = networks->A().CreateInterstitial("house-interstitial-1");
    ad->Load({});
    h.Step(kSecond + 1);
    Video().Show();
    // Refused because the video holds the screen. The interstitial stays loaded, so it can be
    // shown later without a new load.
    ad->Show();
    EXPECT_EQ(networks->FullScreen(), AdvertOnScreen::RewardedVideo);
    EXPECT_TRUE(ad->IsLoaded()) << "an interstitial that was not shown was used up";
    // No frame is stepped after the two shows, so a call recorded here would have come from inside
    // Show.
    EXPECT_TRUE(calls.empty());
}

}  // namespace
