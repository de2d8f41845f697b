// The ad manager over networks that the test drives itself: which network each advert comes from on
// each platform, the interval between rewarded videos, the rewards and what the handlers do with each
// ending of a video, the banner and the interstitial, and the one manager of a run across scene loads.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "ads/FakeAdNetworks.h"
#include "balls/BallSpawner.h"
#include "field/FieldFixture.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/TextLabel.h"
#include "support/EventRecorder.h"

namespace {

using platform::adnet::BannerPosition;
using platform::adnet::BannerSize;
using platform::adnet::RuntimePlatform;
using platform::adnet::ShowResult;
using testing_support::EventRecorder;
using testing_support::FakeAdNetworks;
using testing_support::GameHarnessOptions;
using volley::AdsManager;

// The platform is captured by value because the function object is returned inside the options and
// runs after this call has ended.
GameHarnessOptions WithFakeNetworks(RuntimePlatform platform) {
    GameHarnessOptions options;
    options.installAdNetworks = [platform](platform::Engine& engine) {
        FakeAdNetworks::Install(engine, platform);
    };
    return options;
}

const char* PlatformName(RuntimePlatform platform) {
    return platform == RuntimePlatform::Android ? "Android" : "Other";
}

/// The game scene with fake networks; the ad manager has run its start-up.
class AdsFixture : public testing_support::FieldFixture {
protected:
    // The base is built from the parameter, as platform_ is not set until the base is complete.
    explicit AdsFixture(RuntimePlatform platform)
        : FieldFixture(WithFakeNetworks(platform)), platform_(platform) {}

    // Needs a living manager, so a test that destroys it must not call this afterwards.
    AdsManager& Ads() { return *AdsManager::Instance(); }
    FakeAdNetworks& Networks() { return FakeAdNetworks::Of(game.GetEngine()); }
    bool OnAndroid() const { return platform_ == RuntimePlatform::Android; }

    /// Makes a video ready on the platform's network and asks for it with `show`.
    void StartVideo(void (AdsManager::*show)()) {
        // Only the network that serves this platform gets a video. The tests can then tell a
        // request that went to the right network from a fallback to the other.
        if (OnAndroid()) {
            Networks().a.video.loaded = true;
        } else {
            Networks().b.ready = true;
        }
        (Ads().*show)();
    }
    /// The player watches the video to its end and closes it.
    void WatchToTheEnd() {
        // Network A reports the reward and the close as two notifications, in this order; network
        // B reports one ending with a result. Only the fakes are touched, so this also works once
        // the manager is gone.
        if (OnAndroid()) {
            Networks().a.video.EarnReward();
            Networks().a.video.CloseVideo();
        } else {
            Networks().b.EndVideo(ShowResult::Finished);
        }
    }
    /// Lets game time pass, so that a restart of the usage timer shows.
    void LetTimePass() {
        // Thirty frames at 60 a second are 0.5 s at normal speed, which clears the 0.4 bound. A
        // failed assertion here leaves this helper only, not the test that called it.
        game.Step(30);
        ASSERT_GT(Ads().lastTimeUseAds, 0.4f);
    }
    // Takes the first line whose text matches exactly. A missing line is recorded as a failure and
    // the test goes on, so the level returned then means nothing.
    platform::LogLevel LevelOf(const std::string& text) {
        for (const platform::LogLine& line : game.LogLines().Lines()) {
            if (line.text == text) return line.level;
        }
        ADD_FAILURE() << "no log line '" << text << "'";
        return platform::LogLevel::Information;
    }
    int AdsManagersInScene() {
        int count = 0;
        for (platform::Component* c : game.Scene().Components()) {
            // A component that is still listed but no longer alive does not count as a manager.
            if (dynamic_cast<AdsManager*>(c) && c->IsAlive()) ++count;
        }
        return count;
    }

    RuntimePlatform platform_;
};

// Runs each of its tests once per platform. GoogleTest sets the parameter before it builds the
// fixture, so the constructor may already read it.
class AdsOnBothPlatforms : public AdsFixture, public ::testing::WithParamInterface<RuntimePlatform> {
protected:
    AdsOnBothPlatforms() : AdsFixture(GetParam()) {}
};

// Gives each case a readable suffix in place of an index. GoogleTest accepts only letters, digits
// and underscores here.
std::string PlatformCaseName(const ::testing::TestParamInfo<RuntimePlatform>& info) {
    return PlatformName(info.param);
}

// A suite of TEST_P tests has no cases until it is instantiated, and a derived suite needs an
// instantiation of its own.
#define BOTH_PLATFORMS(suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Platforms, suite,                                                    \
                             ::testing::Values(RuntimePlatform::Android, RuntimePlatform::Other), \
                             PlatformCaseName)

TEST_P(AdsOnBothPlatforms, StartUpRegistersOnceWithEachNetworkAndSurvivesSceneLoads) {
    const volley::AdIds& ids = game.Assets().GetAdIds();
    FakeAdNetworks& net = Networks();
    // Comparing with a list of one entry checks both the ID and that the call was made exactly
    // once.
    EXPECT_EQ(net.a.initializedWith, std::vector<std::string>{ids.androidAppID});
    // The manager's own and, on Android, the one the HUD asks for as the game scene starts (nothing
    // is loaded yet; elsewhere the HUD's request goes to network B).
    ASSERT_EQ(net.a.interstitials.size(), GetParam() == RuntimePlatform::Android ? 2u : 1u);
    EXPECT_EQ(net.a.interstitials[0]->adUnitId, ids.InterstitialAndroidAdUnitID);
    EXPECT_EQ(net.a.interstitials[0]->loads, 1);
    EXPECT_EQ(Ads().networkAVideo, &net.a.video);
    // One handler for each notification: a second rewarded handler would pay for the same video
    // twice.
    EXPECT_EQ(net.a.video.RewardedHandlers(), 1);
    EXPECT_EQ(net.a.video.ClosedHandlers(), 1);
    EXPECT_EQ(net.a.video.loadUnitIds, std::vector<std::string>{ids.RewardIDAndroid});
    EXPECT_EQ(net.b.initializedWith, std::vector<std::string>{ids.androidGameId});
    EXPECT_EQ(net.b.testModes, std::vector<bool>{false});
    EXPECT_TRUE(Ads().Owner().SurvivesSceneLoads());
    EXPECT_TRUE(net.a.banners.empty()) << "the banner waits for the menus";
}

TEST_P(AdsOnBothPlatforms, TheFirstVideoIsAlwaysAllowed) {
    // With so long an interval only the rule for the first video can allow one; the timer is
    // nowhere near it.
    game.Assets().GetAdsLimition().timeLimitAds = 100000;
    EXPECT_TRUE(Ads().isCanShowAds());
    game.Step(10);
    EXPECT_TRUE(Ads().isCanShowAds());
}

TEST_P(AdsOnBothPlatforms, AfterAUseTheIntervalMustBeStrictlyExceeded) {
    game.Assets().GetAdsLimition().timeLimitAds = 30;
    StartVideo(&AdsManager::ShowRewardedGemAd);
    WatchToTheEnd();
    EXPECT_FALSE(Ads().isCanShowAds());

    // The timer is set by hand to hit the limit exactly, which adding up frame times might miss.
    Ads().lastTimeUseAds = 30.0f;
    EXPECT_FALSE(Ads().isCanShowAds()) << "30.0 is not yet over the interval";
    game.Step();
    EXPECT_TRUE(Ads().isCanShowAds()) << "the next frame takes it over";

    // Driven by frames alone: the first frame over 30 s allows it, the one before did not.
    StartVideo(&AdsManager::ShowRewardedBallAd);
    WatchToTheEnd();
    // Holds the timer's value at the last check that still refused. Afterwards the limit must lie
    // between it and the current value, which pins the change to a single frame.
    float before = Ads().lastTimeUseAds;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (Ads().isCanShowAds()) return true;
            before = Ads().lastTimeUseAds;
            return false;
        },
        40.0));
    EXPECT_LE(before, 30.0f);
    EXPECT_GT(Ads().lastTimeUseAds, 30.0f);
}

TEST_P(AdsOnBothPlatforms, TheUsageTimeFollowsGameTimeInEveryScene) {
    game.SetSpeed(0.0f);
    const float stopped = Ads().lastTimeUseAds;
    game.Step(120);
    EXPECT_EQ(Ads().lastTimeUseAds, stopped) << "paused: no growth";

    game.SetSpeed(3.0f);
    // Sixty frames are one second, and at speed 3 the timer gains 3.0.
    game.Step(60);
    EXPECT_NEAR(Ads().lastTimeUseAds - stopped, 3.0f, 1e-3f);

    game.SetSpeed(1.0f);
    game.Load("Menu", [](platform::Scene& scene) { scene.CreateObject("Background"); });
    // One frame runs in the new scene before the starting value is read, so the load itself stays
    // out of the measured second.
    game.Step();
    const float inMenu = Ads().lastTimeUseAds;
    game.Step(60);
    EXPECT_NEAR(Ads().lastTimeUseAds - inMenu, 1.0f, 1e-3f) << "it keeps counting outside the game scene";
}

TEST_P(AdsOnBothPlatforms, AGemVideoWatchedToTheEndGivesFiveGemsOnce) {
    EventRecorder<volley::GemChangeEvent> gemChanges(game.GetEngine());
    const int gems = volley::SaveData::GetGem();
    // Without this wait the timer would be near 0 anyway, and its restart could not be told from
    // no restart.
    LetTimePass();
    StartVideo(&AdsManager::ShowRewardedGemAd);
    EXPECT_EQ(game.LogLines().Count("Show Reward video"), 1);
    WatchToTheEnd();
    game.Step();
    EXPECT_EQ(volley::SaveData::GetGem(), gems + AdsManager::kGemReward);
    EXPECT_EQ(gemChanges.Count(), 1);
    // The flag is false before the first use and true after it, so here it confirms that the video
    // was counted.
    EXPECT_TRUE(Ads().neverUseAdsBefore);
    // The bound leaves room for the single frame stepped since the restart, about 0.017 s.
    EXPECT_LT(Ads().lastTimeUseAds, 0.02f) << "the timer restarted";
}

class AdsOnAndroid : public AdsFixture {
protected:
    AdsOnAndroid() : AdsFixture(RuntimePlatform::Android) {}
};

// Takes the two notifications of network A one at a time: the reward pays and restarts the timer,
// then the close logs "fail" and restarts it again, even though the video was watched to its end.
TEST_F(AdsOnAndroid, AWatchedGemVideoRewardsThenItsCloseLogsFailAndRestartsTheTimer) {
    EventRecorder<volley::GemChangeEvent> gemChanges(game.GetEngine());
    const int gems = volley::SaveData::GetGem();
    StartVideo(&AdsManager::ShowRewardedGemAd);
    // Logged when a ready video is shown; a request that finds none ready logs "video not ready"
    // instead.
    EXPECT_EQ(game.LogLines().Count("load video"), 1);
    EXPECT_EQ(Networks().a.video.shows, 1);
    EXPECT_EQ(Networks().b.shownPlacements.size(), 0u) << "no fallback to network B";

    Networks().a.video.EarnReward();
    game.Step();
    EXPECT_EQ(volley::SaveData::GetGem(), gems + 5);
    EXPECT_EQ(gemChanges.Count(), 1);
    // The reward set the timer to 0 and one frame has run since, so exactly one frame time is
    // expected.
    EXPECT_FLOAT_EQ(Ads().lastTimeUseAds, 0.0f + game.GetEngine().Clock().FrameTime());

    // Moves the timer away from 0 again, so that the close's own restart can be seen apart from
    // the reward's.
    LetTimePass();
    Networks().a.video.CloseVideo();
    EXPECT_EQ(game.LogLines().Count("fail"), 1);
    EXPECT_EQ(Ads().lastTimeUseAds, 0.0f) << "the close restarts it once more";
    EXPECT_EQ(volley::SaveData::GetGem(), gems + 5);
    // The single entry is the load made at start-up.
    EXPECT_EQ(Networks().a.video.loadUnitIds.size(), 1u) << "closing asks for no new video";
}

// A close without a reward before it is how network A reports an early end. It pays nothing, but
// it still counts as a use and starts the interval.
TEST_F(AdsOnAndroid, AVideoClosedEarlyGivesNothingAndRestartsTheTimer) {
    EventRecorder<volley::GemChangeEvent> gemChanges(game.GetEngine());
    const int gems = volley::SaveData::GetGem();
    LetTimePass();
    StartVideo(&AdsManager::ShowRewardedGemAd);
    Networks().a.video.CloseVideo();
    game.Step();
    EXPECT_EQ(volley::SaveData::GetGem(), gems);
    EXPECT_EQ(gemChanges.Count(), 0);
    EXPECT_EQ(game.LogLines().Count("fail"), 1);
    EXPECT_TRUE(Ads().neverUseAdsBefore);
    EXPECT_LT(Ads().lastTimeUseAds, 0.02f);
}

// A request that finds no video ready may only ask for a load. It must leave the flag and the
// timer as they were, or the player would wait out an interval for a video never seen.
TEST_F(AdsOnAndroid, AVideoNotReadyIsAskedForAgainAndNothingIsGranted) {
    const int balls = volley::BallSpawner::Instance()->numberOfBalls;
    LetTimePass();
    const float usage = Ads().lastTimeUseAds;
    Networks().a.video.loaded = false;
    Ads().ShowRewardedBallAd();
    EXPECT_EQ(game.LogLines().Count("video not ready"), 1);
    EXPECT_EQ(game.LogLines().Count("load video"), 0);
    EXPECT_EQ(game.LogLines().Count("Show Reward video"), 0) << "only the gem video says so";
    // The first entry comes from start-up, the second from this request.
    EXPECT_EQ(Networks().a.video.loadUnitIds.size(), 2u) << "a new load";
    EXPECT_EQ(Networks().a.video.shows, 0);
    EXPECT_TRUE(Networks().b.shownPlacements.empty()) << "no fallback to network B";
    EXPECT_EQ(volley::BallSpawner::Instance()->numberOfBalls, balls);
    EXPECT_FALSE(Ads().neverUseAdsBefore);
    EXPECT_EQ(Ads().lastTimeUseAds, usage);
    EXPECT_TRUE(Ads().isCanShowAds());
}

TEST_F(AdsOnAndroid, ShowFullAdWithNothingLoadedAsksForANewInterstitialAndShowsNothing) {
    FakeAdNetworks& net = Networks();
    // The manager's own and the one made ready as the game scene started (it shows none before
    // the player's first shot).
    ASSERT_EQ(net.a.interstitials.size(), 2u);
    // With a shot made, the rule about the first shot no longer holds the advert back, so the
    // missing load is the one reason left for showing nothing.
    Ads().PlayerShot();
    Ads().ShowFullAd();
    ASSERT_EQ(net.a.interstitials.size(), 3u);
    EXPECT_EQ(net.a.interstitials[2]->loads, 1);
    // The sum covers the two older interstitials as well, so a show of any of the three would be
    // noticed.
    EXPECT_EQ(net.a.interstitials[0]->shows + net.a.interstitials[1]->shows + net.a.interstitials[2]->shows,
              0);
    EXPECT_EQ(net.b.defaultShows, 0);

    // No further shot is made: the request that showed nothing has neither used up the shot nor
    // started the cap.
    net.a.interstitials[2]->loaded = true;
    Ads().ShowFullAd();
    EXPECT_EQ(net.a.interstitials[2]->shows, 1);
    EXPECT_EQ(net.a.interstitials.size(), 3u) << "a loaded one is shown, not replaced";
    EXPECT_FALSE(Ads().neverUseAdsBefore) << "an interstitial is no use of a rewarded video";
}

class AdsOffAndroid : public AdsFixture {
protected:
    AdsOffAndroid() : AdsFixture(RuntimePlatform::Other) {}
};

TEST_F(AdsOffAndroid, ShowFullAdShowsNetworkBsDefaultAdvert) {
    // None as the game scene started: the player has not shot yet.
    ASSERT_EQ(Networks().b.defaultShows, 0);
    Ads().PlayerShot();
    Ads().ShowFullAd();
    EXPECT_EQ(Networks().b.defaultShows, 1);
    // The one entry is the manager's own from start-up; a request to network A would have added
    // another.
    EXPECT_EQ(Networks().a.interstitials.size(), 1u) << "network A is not asked";
}

// Off Android a use is counted when the video is shown, not when it ends, so this test never ends
// the video it starts.
TEST_F(AdsOffAndroid, AVideoShownCountsAsUsedAtOnceAndNotReadyShowsNothing) {
    Networks().b.ready = false;
    Ads().ShowRewardedGemAd();
    EXPECT_TRUE(Networks().b.shownPlacements.empty());
    EXPECT_FALSE(Ads().neverUseAdsBefore) << "not ready: silently nothing";
    EXPECT_EQ(Networks().a.video.shows, 0) << "no fallback to network A";

    LetTimePass();
    StartVideo(&AdsManager::ShowRewardedGemAd);
    EXPECT_EQ(Networks().b.shownPlacements, std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(Ads().neverUseAdsBefore);
    // Exactly 0 can be expected because no frame runs between the show and this check.
    EXPECT_EQ(Ads().lastTimeUseAds, 0.0f);
}

// One way for network B to end a video without a reward, with the log line and level it must
// produce. The name becomes part of the test's name.
struct EndingCase {
    const char* name;
    ShowResult result;
    const char* line;
    platform::LogLevel level;
};

// The platform is already fixed by the base, which leaves the test parameter free for the ending.
class NetworkBEndingTest : public AdsOffAndroid, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(NetworkBEndingTest, LogsTheEndingGivesNothingAndRestartsTheTimer) {
    const EndingCase& c = GetParam();
    EventRecorder<volley::GemChangeEvent> gemChanges(game.GetEngine());
    const int gems = volley::SaveData::GetGem();
    StartVideo(&AdsManager::ShowRewardedGemAd);
    // The wait comes after the show, because the show restarts the timer too. Only a restart by
    // the ending can bring it below 0.02 again.
    LetTimePass();
    Networks().b.EndVideo(c.result);
    game.Step();
    EXPECT_EQ(game.LogLines().Count(c.line), 1);
    // A skipped video is the player's choice and logs as information, while a failed one logs as
    // an error.
    EXPECT_EQ(LevelOf(c.line), c.level);
    EXPECT_EQ(volley::SaveData::GetGem(), gems);
    EXPECT_EQ(gemChanges.Count(), 0);
    EXPECT_LT(Ads().lastTimeUseAds, 0.02f);
}

// The finished ending is not listed, since it pays a reward; the tests that watch a video to its
// end cover it.
INSTANTIATE_TEST_SUITE_P(Endings, NetworkBEndingTest,
                         ::testing::Values(EndingCase{"Skipped", ShowResult::Skipped,
                                                      "The ad was skipped before reaching the end.",
                                                      platform::LogLevel::Information},
                                           EndingCase{"Failed", ShowResult::Failed,
                                                      "The ad failed to be shown.",
                                                      platform::LogLevel::Error}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is stepped after the video, so both the ball and the label must change within the
// notification itself.
TEST_P(AdsOnBothPlatforms, ABallVideoAddsOneBallAndShowsTheCount) {
    volley::BallSpawner& launcher = *volley::BallSpawner::Instance();
    const int balls = launcher.numberOfBalls;
    StartVideo(&AdsManager::ShowRewardedBallAd);
    WatchToTheEnd();
    EXPECT_EQ(launcher.numberOfBalls, balls + 1);
    EXPECT_EQ(launcher.ballCountText->text, "Total Balls : " + std::to_string(balls + 1));
}

TEST_P(AdsOnBothPlatforms, ARowVideoWithTwoLinesOnTheFieldRemovesBoth) {
    const auto low = AddLine({{1, 4}, {3, 4}}, LineY(3));
    const auto high = AddLine({{2, 7}}, LineY(2));
    ASSERT_EQ(Grid().GetTotalLine(), 2);
    StartVideo(&AdsManager::ShowRewardedRemoveRowAd);
    WatchToTheEnd();
    EXPECT_EQ(Grid().GetTotalLine(), 0);
    // The pointers were kept from before the removal. A removed block is switched off for later
    // use, so the check is on its active state.
    for (const auto* line : {&low, &high}) {
        for (platform::SceneObject* object : *line) EXPECT_FALSE(object->ActiveSelf()) << "back in the pool";
    }
}

TEST_P(AdsOnBothPlatforms, HideBannerBeforeAnyBannerDoesNothingAndEachRequestReplacesTheBanner) {
    FakeAdNetworks& net = Networks();
    Ads().HideBanner();
    EXPECT_TRUE(net.a.banners.empty());
    // Null stands for no banner, both before the first request and after a hide.
    EXPECT_EQ(Ads().bannerView, nullptr);

    Ads().RequestBanner();
    ASSERT_EQ(net.a.banners.size(), 1u);
    // The Android unit ID is expected on both platforms: banners come from network A everywhere.
    EXPECT_EQ(net.a.banners[0]->adUnitId, game.Assets().GetAdIds().BannerAndroidAdUnitID);
    EXPECT_EQ(net.a.banners[0]->size, BannerSize::FullWidthAdaptive);
    EXPECT_EQ(net.a.banners[0]->position, BannerPosition::Top);
    EXPECT_EQ(net.a.banners[0]->loads, 1);
    EXPECT_EQ(net.a.banners[0]->shows, 1);

    Ads().RequestBanner();
    ASSERT_EQ(net.a.banners.size(), 2u);
    // The old banner must be destroyed when a new one is asked for, or two would lie over each
    // other at the top.
    EXPECT_TRUE(net.a.banners[0]->destroyed);
    EXPECT_FALSE(net.a.banners[1]->destroyed);

    Ads().HideBanner();
    EXPECT_TRUE(net.a.banners[1]->destroyed);
    EXPECT_EQ(Ads().bannerView, nullptr);
    // A second hide finds no banner and must neither fail nor create one.
    Ads().HideBanner();
    EXPECT_EQ(net.a.banners.size(), 2u);
}

TEST_P(AdsOnBothPlatforms, OneManagerAfterThreeSceneLoadsGrantsOneRewardPerVideo) {
    platform::Ref<AdsManager> first(&Ads());
    for (int load = 0; load < 3; ++load) {
        game.GetEngine().LoadScene(volley::MainGameLayout::kSceneName);
        game.Step(2);
        EXPECT_EQ(AdsManagersInScene(), 1) << "after load " << load + 1;
        // A count of one could also mean that a new manager took the old one's place, so the
        // instance is compared with the first as well.
        EXPECT_EQ(AdsManager::Instance(), first.Get());
    }
    ASSERT_TRUE(first);
    FakeAdNetworks& net = Networks();
    EXPECT_EQ(net.a.initializedWith.size(), 1u);
    EXPECT_EQ(net.a.video.RewardedHandlers(), 1);
    EXPECT_EQ(net.a.video.ClosedHandlers(), 1);
    EXPECT_EQ(net.a.video.loadUnitIds.size(), 1u);
    // The manager's own, and on Android one more asked for by the HUD at each of the four starts of
    // the game scene (none of them is loaded by the fake network).
    EXPECT_EQ(net.a.interstitials.size(), GetParam() == RuntimePlatform::Android ? 5u : 1u);
    EXPECT_EQ(net.b.initializedWith.size(), 1u);

    // Recording starts after the loads, so only changes from this video count. Handlers added by a
    // load would show up as more than 5 gems and more than one event.
    EventRecorder<volley::GemChangeEvent> gemChanges(game.GetEngine());
    const int gems = volley::SaveData::GetGem();
    StartVideo(&AdsManager::ShowRewardedGemAd);
    WatchToTheEnd();
    game.Step();
    EXPECT_EQ(volley::SaveData::GetGem(), gems + 5);
    EXPECT_EQ(gemChanges.Count(), 1);
}

TEST_P(AdsOnBothPlatforms, ASecondManagerInTheFirstSceneRemovesItselfBeforeTouchingANetwork) {
    platform::Ref<AdsManager> first(&Ads());
    first->Owner().SetName("first");
    // The first manager survives the load, so both managers in the new scene are surplus and each
    // removes itself. That is why two log lines are expected and not one.
    game.Load("Twice", [](platform::Scene& scene) {
        scene.CreateObject("one").AddComponent<AdsManager>();
        scene.CreateObject("two").AddComponent<AdsManager>();
    });
    game.Step(2);
    EXPECT_EQ(AdsManagersInScene(), 1) << "the survivor alone";
    EXPECT_TRUE(first);
    // Still the first manager's handler alone: the surplus ones must leave before they register,
    // or each would add its own.
    EXPECT_EQ(Networks().a.video.RewardedHandlers(), 1);
    // Only the start of the line is compared, so the rest of its text is not checked here.
    EXPECT_EQ(game.LogLines().CountPrefix("Ad manager already running"), 2);
}

BOTH_PLATFORMS(AdsOnBothPlatforms);

// The method is a pointer to a member, so one test body can start either the ball video or the row
// video.
struct DroppedCase {
    const char* name;
    RuntimePlatform platform;
    void (AdsManager::*show)();
    const char* line;
};

// Takes the platform out of the case, since each case pairs a platform with a reward.
class RewardOutsideTheGameTest : public AdsFixture, public ::testing::WithParamInterface<DroppedCase> {
protected:
    RewardOutsideTheGameTest() : AdsFixture(GetParam().platform) {}
};

TEST_P(RewardOutsideTheGameTest, IsDroppedWithALineAndMakesNoManager) {
    const DroppedCase& c = GetParam();
    // The new scene has neither a ball launcher nor a block grid, while the manager lives on from
    // the game scene and can still show videos.
    game.Load("Menu", [](platform::Scene& scene) { scene.CreateObject("Background"); });
    game.Step();
    ASSERT_EQ(game.Scene().Name(), "Menu");
    StartVideo(c.show);
    WatchToTheEnd();
    game.Step();
    EXPECT_EQ(game.LogLines().Count(c.line), 1);
    // Looking for the receiver of a reward must not create one in a scene that has none.
    EXPECT_EQ(game.Scene().FindComponent<volley::BallSpawner>(), nullptr);
    EXPECT_EQ(game.Scene().FindComponent<volley::BlockManager>(), nullptr);
    EXPECT_TRUE(Ads().neverUseAdsBefore) << "the video still counts as used";
}

// Two rewards on two platforms. The expected line depends on the reward alone, so both networks
// have to lead to the same message.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardOutsideTheGameTest,
    ::testing::Values(DroppedCase{"BallOnAndroid", RuntimePlatform::Android, &AdsManager::ShowRewardedBallAd,
                                  "Ball reward dropped: no ball launcher in scene Menu"},
                      DroppedCase{"BallElsewhere", RuntimePlatform::Other, &AdsManager::ShowRewardedBallAd,
                                  "Ball reward dropped: no ball launcher in scene Menu"},
                      DroppedCase{"RowsOnAndroid", RuntimePlatform::Android,
                                  &AdsManager::ShowRewardedRemoveRowAd,
                                  "Row reward dropped: no block grid in scene Menu"},
                      DroppedCase{"RowsElsewhere", RuntimePlatform::Other,
                                  &AdsManager::ShowRewardedRemoveRowAd,
                                  "Row reward dropped: no block grid in scene Menu"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to its base, but gives the test below a suite of its own, so the macro has to be
// used for it again.
class ManagerGoneTest : public AdsOnBothPlatforms {};

TEST_P(ManagerGoneTest, ItsHandlersLeaveTheNetworksWithIt) {
    const int gems = volley::SaveData::GetGem();
    // The video is started before the manager is destroyed, so its ending arrives when there is
    // nobody left to reward.
    StartVideo(&AdsManager::ShowRewardedGemAd);
    game.Scene().Destroy(Ads().Owner());
    game.Step();
    ASSERT_EQ(AdsManagersInScene(), 0);
    // Handlers left behind would point to a destroyed manager and be called at the next video's
    // end.
    EXPECT_EQ(Networks().a.video.RewardedHandlers(), 0);
    EXPECT_EQ(Networks().a.video.ClosedHandlers(), 0);
    WatchToTheEnd();  // a late notification reaches nobody
    EXPECT_EQ(volley::SaveData::GetGem(), gems);
}

BOTH_PLATFORMS(ManagerGoneTest);

}  // namespace

namespace {

// --- Interstitials are rare: none before the first shot of a run, never two without a shot
// between them, at most one per timeLimitInterstitial seconds of real time. ---

/// Runs `seconds` of real time with game time standing still (nothing of the game moves).
void RealSecondsPass(testing_support::GameHarness& game, double seconds) {
    game.SetSpeed(0.0f);
    // Steps are counted at 60 a second, with 0.5 added to round to the nearest: 30.5 s gives 1830
    // frames. The speed is 1 afterwards, whatever it was before.
    game.Step(static_cast<int>(seconds * 60.0 + 0.5));
    game.SetSpeed(1.0f);
}

TEST_F(AdsOffAndroid, NoInterstitialBeforeTheFirstShotThenTheDragThatShootsAllowsOne) {
    ASSERT_EQ(Networks().b.defaultShows, 0) << "none as the game started";
    // This one line comes from the request made as the game scene started, before the test asks
    // for anything.
    EXPECT_EQ(game.LogLines().Count("interstitial skipped: no shot yet in this run"), 1);
    Ads().ShowFullAd();
    EXPECT_EQ(Networks().b.defaultShows, 0);
    // The player's first shot, a drag up from the launch point through the game's own input.
    game.Swipe({0.2f, -3.0f}, {0.6f, -1.0f});
    game.Step(2);
    // Shows that a real drag reaches the ad manager; other tests call PlayerShot directly and
    // would not notice a broken link between the input and the manager.
    ASSERT_TRUE(Ads().shotSinceFullAd);
    Ads().ShowFullAd();
    EXPECT_EQ(Networks().b.defaultShows, 1);
}

// Two requests for an interstitial with a wait and perhaps a shot between them, and what the
// second must do. A cap of 0 means no limit in time, but a shot is still needed.
struct CapCase {
    const char* name;
    std::int32_t cap;
    /// Real seconds between the first interstitial and the second request.
    double wait;
    bool shotBetween;
    bool secondShown;
    /// The log line of a skip, or empty.
    const char* skipLine;
};

// Network B serves this platform and its default advert needs no loading in these tests, so one
// counter tells whether an interstitial was shown.
class InterstitialCapTest : public AdsFixture, public ::testing::WithParamInterface<CapCase> {
protected:
    InterstitialCapTest() : AdsFixture(RuntimePlatform::Other) {}
};

TEST_P(InterstitialCapTest, TheSecondComesOnlyAfterAShotAndTheCap) {
    const CapCase& c = GetParam();
    game.Assets().GetAdsLimition().timeLimitInterstitial = c.cap;
    Ads().PlayerShot();
    Ads().ShowFullAd();
    ASSERT_EQ(Networks().b.defaultShows, 1) << "the first of a run is never capped";
    RealSecondsPass(game, c.wait);
    if (c.shotBetween) Ads().PlayerShot();
    // The lines are counted before the request, so that the check sees only what the second
    // request adds.
    const int skipsBefore = c.skipLine[0] ? game.LogLines().Count(c.skipLine) : 0;
    Ads().ShowFullAd();
    EXPECT_EQ(Networks().b.defaultShows, c.secondShown ? 2 : 1);
    if (c.skipLine[0]) {
        EXPECT_EQ(game.LogLines().Count(c.skipLine), skipsBefore + 1) << c.skipLine;
    }
    // Rewarded videos keep their own rule.
    EXPECT_TRUE(Ads().isCanShowAds());
}

// The waits lie on both sides of the 120 s cap, and the skip line gives whole seconds cut down:
// 119.5 reads as 119. The cases without a shot have their cap already met, so only the missing
// shot can hold the advert back.
INSTANTIATE_TEST_SUITE_P(
    Caps, InterstitialCapTest,
    ::testing::Values(
        CapCase{"WithinTheCap", 120, 30.5, true, false,
                "interstitial skipped for the cap: 30 s since the last one, at most one per 120 s"},
        CapCase{"JustShortOfTheCap", 120, 119.5, true, false,
                "interstitial skipped for the cap: 119 s since the last one, at most one per 120 s"},
        CapCase{"PastTheCap", 120, 121.0, true, true, ""},
        CapCase{"PastTheCapButNoShot", 120, 121.0, false, false,
                "interstitial skipped: no shot since the last one"},
        CapCase{"NoCapAtZero", 0, 0.5, true, true, ""},
        CapCase{"NoCapStillNeverTwoInARow", 0, 0.5, false, false,
                "interstitial skipped: no shot since the last one"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
