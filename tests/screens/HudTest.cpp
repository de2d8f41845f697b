// The game scene's HUD: the score, the best score at game over, the three-row removal for gems, the
// rewarded offers, fast play, the pause panel's replay and home, the character figure and the labels,
// each through the scene's own controls.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "core/GameSpeed.h"
#include "field/BlockManager.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "scenes/HudLayout.h"
#include "screens/UIManager.h"
#include "screens/WidgetKit.h"
#include "support/GameHarness.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using volley::BlockManager;
using volley::HudNames;
using volley::SaveData;
using volley::UIManager;

// Drives the HUD as a player would, by clicking controls by name, or by queueing the events the
// game sends. Loading the scene is left to Start, so a test can first put scores, gems, the
// selected character or the level in place for the HUD to read as it is built. Events wait in a
// queue until a frame runs, which is why Click and Send each step one frame before the result is
// read.
class HudTest : public ::testing::Test {
protected:
    explicit HudTest(GameHarnessOptions options = {}) : game(options) {}
    // The forced network state is global and outlives the harness; without this reset it would
    // carry over into the next test.
    ~HudTest() override { platform::Reachability::Force(std::nullopt); }

    void Start() {
        game.LoadMainGame();
        game.Step(2);
    }
    UIManager& Hud() { return *UIManager::Instance(); }
    BlockManager& Grid() { return *BlockManager::Instance(); }
    // The frame runs even when the click fails, so callers assert the result to tell a missing
    // control from one that did nothing.
    bool Click(const char* name) {
        const bool clicked = platform::UISystem::ClickButton(game.Scene(), name);
        game.Step();
        return clicked;
    }
    // An object that does not exist counts as not shown, and so does one under an inactive parent.
    // A check for false therefore also passes on a name the scene does not have.
    bool Shown(const char* name) {
        platform::SceneObject* object = game.Scene().Find(name);
        return object && object->IsActiveInScene();
    }
    const std::string& NotifyText() { return volley::kit::NotifyMessage(*Hud().notifyPopup)->text; }
    template <class T>
    void Send(T event) {
        volley::EventManager::Instance()->QueueEvent(std::move(event));
        game.Step();
    }
    float Speed() { return game.GetEngine().Clock().SpeedFactor(); }
    /// Why the scene's owner of the game speed set it.
    volley::GameSpeedReason SpeedReason() {
        return game.Scene().FindComponent<volley::GameSpeed>()->Reason();
    }

    GameHarness game;
};

TEST_F(HudTest, EveryBlockHitAddsOnePointShownAtOnce) {
    Start();
    EXPECT_EQ(Hud().scoreText->text, "0");
    // All seven hits are queued before one single frame, so the score reaches 7 only if that frame
    // delivers the whole queue and no hit is merged with another.
    for (int hit = 0; hit < 7; ++hit)
        volley::EventManager::Instance()->QueueEvent(volley::CollisionBlockEvent{});
    game.Step();
    EXPECT_EQ(Grid().score, 7);
    EXPECT_EQ(Hud().scoreText->text, "7");
}

TEST_F(HudTest, TheScoreStopsAtTheLargestNumberInsteadOfTurningNegative) {
    Start();
    // The largest 32-bit signed value; a plain addition of one more point would overflow.
    Grid().score = 2147483647;
    Send(volley::CollisionBlockEvent{});
    EXPECT_EQ(Grid().score, 2147483647);
}

// `panelBest` is the best as it stood before this game and `bestAfter` the one stored afterwards;
// they differ only when the score beats the record.
struct GameOverCase {
    const char* name;
    int score;
    int storedBest;
    int bestAfter;
    const char* panelScore;
    const char* panelBest;
};

class HudGameOverTest : public HudTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(HudGameOverTest, ThePanelShowsTheScoreAndTheBestAsItStoodAndStoresOnlyABetterScore) {
    const GameOverCase& c = GetParam();
    // Stored before Start, because the HUD's own best score label is checked right after loading.
    SaveData::SetBestScore(c.storedBest);
    Start();
    EXPECT_EQ(Hud().bestScoreText->text, std::to_string(c.storedBest));
    EXPECT_FALSE(Shown(HudNames::kGameOverPanel));
    Grid().score = c.score;
    Send(volley::GameOverEvent{});
    EXPECT_TRUE(Shown(HudNames::kGameOverPanel));
    EXPECT_EQ(SaveData::GetBestScore(), c.bestAfter);
    EXPECT_EQ(Hud().scoreGameOverText->text, c.panelScore);
    EXPECT_EQ(Hud().bestScoreGameOverText->text, c.panelBest);
    EXPECT_EQ(Speed(), 0.0f);
    // The pause panel also brings the speed to 0; the reason is what tells a finished game from a
    // paused one.
    EXPECT_EQ(SpeedReason(), volley::GameSpeedReason::Stopped);
}

// 120 against 100 stores 120 while the panel still shows 100 as the best. 80 and an equal 100
// leave the stored best at 100.
INSTANTIATE_TEST_SUITE_P(Scores, HudGameOverTest,
                         ::testing::Values(GameOverCase{"NewRecord", 120, 100, 120, "120", "100"},
                                           GameOverCase{"BelowTheBest", 80, 100, 100, "80", "100"},
                                           GameOverCase{"EqualToTheBest", 100, 100, 100, "100", "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RemoveRowsCase {
    const char* name;
    int gems;
    int gemsAfter;
    bool removed;
};

class HudRemoveRowsTest : public HudTest, public ::testing::WithParamInterface<RemoveRowsCase> {};

TEST_P(HudRemoveRowsTest, RemovesThreeLinesForFiveGemsOnlyWithSixOrMore) {
    const RemoveRowsCase& c = GetParam();
    // Empties the purse first, so the case's gems are the exact total whatever a fresh save starts
    // with.
    SaveData::SpendGem(SaveData::GetGem());
    SaveData::AddGem(c.gems);
    Start();
    // The result is not checked here; the assertion on the line count below catches a field that
    // stayed empty.
    game.StepUntil([&] { return Grid().GetTotalLine() >= 1; }, 5.0);
    const int lines = Grid().GetTotalLine();
    ASSERT_GE(lines, 1);
    // This event is what brings up the button for removing rows.
    Send(volley::CloseGameOverEvent{});
    ASSERT_TRUE(Shown(HudNames::kRemoveRowsButton));
    ASSERT_TRUE(Click(HudNames::kRemoveRowsButton));
    game.Step();
    EXPECT_EQ(SaveData::GetGem(), c.gemsAfter);
    // Fewer than three lines may be on the field, so the expected count stops at zero: 1 line
    // gives max(0, -2) = 0, and 5 lines give 2.
    EXPECT_EQ(Grid().GetTotalLine(), c.removed ? std::max(0, lines - 3) : lines);
    // The button goes after a paid removal but stays after a refusal, when the popup appears
    // instead.
    EXPECT_EQ(Shown(HudNames::kRemoveRowsButton), !c.removed);
    EXPECT_EQ(Shown(HudNames::kNotifyPopup), !c.removed);
    if (!c.removed) {
        EXPECT_EQ(NotifyText(), UIManager::kNotEnoughGem);
    }
    EXPECT_EQ(Hud().gemText->text, std::to_string(c.gemsAfter));
}

// The removal costs five gems but asks for more than five: with exactly 5 nothing is spent, and
// with 6 the purchase leaves 1.
INSTANTIATE_TEST_SUITE_P(Gems, HudRemoveRowsTest,
                         ::testing::Values(RemoveRowsCase{"FiveGemsAreNotEnough", 5, 5, false},
                                           RemoveRowsCase{"SixGemsLeaveOne", 6, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferCase {
    const char* name;
    const char* button;
};

class HudOfferTest : public HudTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(HudOfferTest, OfflineTheOfferSaysNoInternetAndAsksNoNetwork) {
    Start();
    // Taken offline only after the scene has loaded, so the click is what meets the missing
    // connection.
    platform::Reachability::Force(false);
    const int gems = SaveData::GetGem();
    const int balls = volley::BallSpawner::Instance()->numberOfBalls;
    ASSERT_TRUE(Click(GetParam().button));
    EXPECT_TRUE(Shown(HudNames::kNotifyPopup));
    EXPECT_EQ(NotifyText(), UIManager::kNoInternet);
    // Leaves time for a late request or reward to arrive before the networks' records, the gems
    // and the balls are compared.
    game.StepGameSeconds(5.0);
    EXPECT_EQ(game.AdNetworks()->Record().videosShown + game.AdNetworks()->Record().bPlacementShows, 0);
    EXPECT_EQ(SaveData::GetGem(), gems);
    EXPECT_EQ(volley::BallSpawner::Instance()->numberOfBalls, balls);
    // The popup's own control closes it.
    ASSERT_TRUE(Click("Close"));
    EXPECT_FALSE(Shown(HudNames::kNotifyPopup));
}

TEST_P(HudOfferTest, WithinTheIntervalTheOfferSaysAdsNotReady) {
    Start();
    // Forced online so that the refusal comes from the interval between ads and not from the
    // connection check, which has a message of its own.
    platform::Reachability::Force(true);
    volley::AdsManager& ads = *volley::AdsManager::Instance();
    game.Assets().GetAdsLimition().timeLimitAds = 1000;
    ads.neverUseAdsBefore = true;
    // With the last ad at the present moment, almost no time has passed against a limit of 1000,
    // so the offer has to be refused.
    ads.lastTimeUseAds = static_cast<float>(game.Now());
    ASSERT_TRUE(Click(GetParam().button));
    EXPECT_TRUE(Shown(HudNames::kNotifyPopup));
    EXPECT_EQ(NotifyText(), UIManager::kAdsNotReady);
    EXPECT_EQ(game.LogLines().Count("Ads not ready"), 1);
}

INSTANTIATE_TEST_SUITE_P(Offers, HudOfferTest,
                         ::testing::Values(OfferCase{"ExtraBall", HudNames::kAdBallButton},
                                           OfferCase{"Gems", HudNames::kAdGemButton}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, FastPlaysAtThreeUntilTheLastBallIsBackAndTheControlGoesAtTheNextShot) {
    Start();
    EXPECT_FALSE(Shown(HudNames::kFastCollect));
    Send(volley::ShootBallEvent{});
    // The fast controls do not come with the shot itself but some time into the volley, hence the
    // wait.
    ASSERT_TRUE(game.StepUntil([&] { return Shown(HudNames::kFastCollect); }, 10.0));
    EXPECT_TRUE(Shown(HudNames::kCollectButton)) << "both fast buttons come together";
    ASSERT_TRUE(Click(HudNames::kFastButton));
    EXPECT_EQ(Speed(), 3.0f);
    EXPECT_EQ(SpeedReason(), volley::GameSpeedReason::Fast);
    auto& balls = *volley::BallList::Instance();
    // At least one ball must still be out. Otherwise the wait below would end at once and the
    // return to normal speed would not be tied to the last ball coming back.
    ASSERT_FALSE(balls.activeBalls.empty());
    ASSERT_TRUE(game.StepUntil([&] { return balls.activeBalls.empty(); }, 60.0));
    EXPECT_EQ(Speed(), 1.0f);
    EXPECT_EQ(SpeedReason(), volley::GameSpeedReason::Normal);
    EXPECT_TRUE(Shown(HudNames::kFastCollect));
    Send(volley::ShootBallEvent{});
    // The controls outlast the volley and go only when the next shot is fired, as the check before
    // this shot shows.
    EXPECT_FALSE(Shown(HudNames::kFastCollect));
}

TEST_F(HudTest, ThePausePanelStopsTheGameAndResumesItAtSpeedOne) {
    Start();
    ASSERT_TRUE(Click(HudNames::kPauseButton));
    EXPECT_TRUE(Shown(HudNames::kPausePanel));
    EXPECT_EQ(Speed(), 0.0f);
    EXPECT_EQ(SpeedReason(), volley::GameSpeedReason::Paused);
    EXPECT_TRUE(Shown(HudNames::kSoundButton));
    ASSERT_TRUE(Click(HudNames::kResumeButton));
    EXPECT_FALSE(Shown(HudNames::kPausePanel));
    EXPECT_EQ(Speed(), 1.0f);
}

TEST_F(HudTest, ReplayDropsTheSavedGameAndStartsANewOne) {
    Start();
    Grid().score = 40;
    // Gives the replay something to drop; the assertion that follows makes sure a save was really
    // there, so its absence later means it was removed.
    Grid().Save();
    ASSERT_TRUE(SaveData::isHaveSaveLevel());
    ASSERT_TRUE(Click(HudNames::kPauseButton));
    ASSERT_TRUE(Click(HudNames::kPauseReplayButton));
    // The replay loads the scene again, so the manager and labels read below belong to the new
    // game.
    game.Step(2);
    EXPECT_FALSE(SaveData::isHaveSaveLevel());
    EXPECT_EQ(Grid().score, 0);
    EXPECT_EQ(Hud().scoreText->text, "0");
    EXPECT_EQ(Speed(), 1.0f);
}

TEST_F(HudTest, HomeSavesTheEndlessGameAndTheNextRunResumesItsScore) {
    // Declared ahead of both harnesses so that the directory outlives them; it is the only thing
    // handed from the first run to the second.
    testing_support::TempDir data;
    {
        // The inner scope ends the first run before the second starts on the same directory, so
        // the score of 2 must come from the saved file and not from memory.
        GameHarnessOptions options;
        options.dataDir = data.Path();
        GameHarness first(options);
        first.LoadMainGame();
        first.Step(2);
        volley::EventManager::Instance()->QueueEvent(volley::CollisionBlockEvent{});
        volley::EventManager::Instance()->QueueEvent(volley::CollisionBlockEvent{});
        first.Step();
        ASSERT_TRUE(platform::UISystem::ClickButton(first.Scene(), HudNames::kPauseButton));
        first.Step();
        ASSERT_TRUE(platform::UISystem::ClickButton(first.Scene(), HudNames::kPauseHomeButton));
        first.Step();
        EXPECT_TRUE(SaveData::isHaveSaveLevel());
        // Pausing had stopped the clock, so leaving for home has to set it going again.
        EXPECT_EQ(first.GetEngine().Clock().SpeedFactor(), 1.0f);
    }
    GameHarnessOptions options;
    options.dataDir = data.Path();
    GameHarness next(options);
    next.LoadMainGame();
    next.Step(2);
    EXPECT_EQ(BlockManager::Instance()->score, 2);
    EXPECT_EQ(UIManager::Instance()->scoreText->text, "2");
}

TEST_F(HudTest, ASkinChangeReplacesTheFigureWithTheSelectedCharacters) {
    Start();
    // Kept only to compare addresses later; it must not be dereferenced after the skin change,
    // which removes the figure.
    platform::SceneObject* before = Hud().Character();
    ASSERT_NE(before, nullptr);
    EXPECT_FLOAT_EQ(before->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(before->Position().y, -4.36f);
    // The selected item is an index into the player list, so 2 picks the entry whose template name
    // the new figure must carry.
    SaveData::SetCurrentItem(2);
    Send(volley::SkinChangeEvent{});
    game.Step();
    platform::SceneObject* after = Hud().Character();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after->Position().y, -4.36f);
    EXPECT_EQ(after->Name(), game.Assets().GetPlayerList().list[2].template_);
    // Counts the skeletons in the whole scene: two would mean that the old figure was left behind
    // the new one.
    EXPECT_EQ(game.Scene().FindComponents<platform::SkeletonRenderer>().size(), 1u)
        << "the old figure is gone";
}

TEST_F(HudTest, TheBonusLabelsTakeTheBallPlusFormAfterASettingsChange) {
    // Selected before Start, so the labels are first written for this character, in their "Ball
    // Bonus" form.
    SaveData::SetCurrentItem(3);
    Start();
    const volley::PlayerSetting& player = game.Assets().GetPlayerList().list[3];
    EXPECT_EQ(Hud().ballInfoText->text, "Ball Bonus +" + std::to_string(player.ballBonus));
    EXPECT_EQ(Hud().speedText->text, "Speed +" + UIManager::SpeedPercent(player.ballSpeedBonus) + "%");
    Send(volley::ChangeSettingEvent{});
    EXPECT_EQ(Hud().ballInfoText->text, "Ball +" + std::to_string(player.ballBonus));
}

struct SpeedCase {
    const char* name;
    float bonus;
    const char* shown;
};

// SpeedPercent is static and needs no scene, so this suite does without the HUD fixture.
class HudSpeedLabelTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(HudSpeedLabelTest, ShowsTheBonusAsAPercentWithoutTrailingZeros) {
    EXPECT_EQ(UIManager::SpeedPercent(GetParam().bonus), GetParam().shown);
}

// The bonus is a fraction: 0.125 times 100 gives "12.5". Only zeros after the decimal point may be
// dropped, so 1.0 reads "100" and 0.1 reads "10", not "1".
INSTANTIATE_TEST_SUITE_P(Bonuses, HudSpeedLabelTest,
                         ::testing::Values(SpeedCase{"Whole", 1.0f, "100"}, SpeedCase{"Half", 0.5f, "50"},
                                           SpeedCase{"AboveOne", 1.2f, "120"},
                                           SpeedCase{"Eighth", 0.125f, "12.5"},
                                           SpeedCase{"Tenth", 0.1f, "10"}, SpeedCase{"None", 0.0f, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, TheSpeedLabelOfABonusOfOneReadsOneHundredPercent) {
    // Changed in the loaded asset before Start, so the label is built from this value whatever the
    // character's own bonus is.
    game.Assets().GetPlayerList().list[0].ballSpeedBonus = 1.0f;
    SaveData::SetCurrentItem(0);
    Start();
    EXPECT_EQ(Hud().speedText->text, "Speed +100%");
}

// Level 0 in a case stands for the last level, whose number is known only once the level design is
// loaded.
struct NextLevelCase {
    const char* name;
    int level;
    bool offered;
};

class HudNextLevelTest : public HudTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(HudNextLevelTest, TheFinishPopupOffersTheNextLevelOnlyWhenThereIsOne) {
    volley::GameMode& mode = game.Assets().GetGameMode();
    mode.mode = volley::Mode::Level;
    // The last level is the list's size less one, as the index in the list is the level's number.
    mode.levelSelected = GetParam().level == 0
                             ? static_cast<int>(game.Assets().GetLevelDesign().list.size()) - 1
                             : GetParam().level;
    Start();
    Send(volley::FinishLevel(2));
    ASSERT_TRUE(Shown(HudNames::kFinishPopup));
    // Only the button for the next level depends on there being one; replay and home are expected
    // in both cases.
    EXPECT_EQ(Shown(HudNames::kNextLevelButton), GetParam().offered);
    EXPECT_TRUE(Shown(HudNames::kFinishReplayButton));
    EXPECT_TRUE(Shown(HudNames::kFinishHomeButton));
}

INSTANTIATE_TEST_SUITE_P(Levels, HudNextLevelTest,
                         ::testing::Values(NextLevelCase{"AfterLevelThree", 3, true},
                                           NextLevelCase{"AfterTheLastLevel", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, TheDeadLineWarnsFromTheNearMissUntilTheNextShotAndThenRests) {
    Start();
    auto* line = game.Scene().Find("DeadLine")->GetComponent<platform::SpriteRenderer>();
    // Read before the warning starts, as the reference for both checks below.
    const float resting = line->color.a;
    // The same event that brings up the button for removing rows also starts the line's warning.
    Send(volley::CloseGameOverEvent{});
    game.StepGameSeconds(0.3);
    // The warning is caught 0.3 seconds in, when the line must be more than 0.1 more transparent
    // than at rest.
    EXPECT_LT(line->color.a, resting - 0.1f) << "the warning plays";
    Send(volley::ShootBallEvent{});
    game.StepGameSeconds(0.3);
    // An exact match 0.3 seconds after the shot shows that the alpha was restored, not left
    // wherever the warning had brought it.
    EXPECT_FLOAT_EQ(line->color.a, resting) << "back to its resting look and stopped";
}

}  // namespace
