// The finish-level popup over a level of the game scene: the stars it lights, the level number, the
// unlock of the next level, moving on to it, the last level that has none, and the game speed on
// closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSpeed.h"
#include "field/FieldFixture.h"
#include "persistence/SaveData.h"
#include "platform/engine/Object.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "screens/UIFInishLevel.h"

namespace {

using platform::SceneObject;
using platform::UIImage;
using volley::SaveData;

// The popup writes these names into a star's picture; the tests compare them as plain strings, so
// no such picture has to exist.
constexpr const char* kStarOn = "StarOn";
constexpr const char* kStarOff = "StarOff";

// Each test starts from a game scene in level mode with a popup built by hand and still closed. A
// test sets what it needs, calls Open, and reads the stars, the label, the log and the save data
// straight away, as the popup does its work while it is being activated. Suites that need another
// level or unlock state override Configure.
class FinishLevelPopupTest : public testing_support::FieldFixture {
protected:
    // The level goes both into the game mode and into the save data, so the two agree at the
    // start. The unlock loop below goes one level at a time and can only raise the highest
    // unlocked level, not lower it.
    void Configure() override {
        game.Assets().GetGameMode().mode = volley::Mode::Level;
        game.Assets().GetGameMode().levelSelected = level;
        SaveData::SetCurrentLevel(level);
        while (SaveData::GETMAXLEVELUNLOCK() < maxUnlocked) SaveData::UnlockNewLevel();
    }

    void SetUp() override {
        FieldFixture::SetUp();
        BuildPopup();
        // Drops what was logged while setting up, so that the counts and the order checked later
        // cover only what the test itself causes.
        game.LogLines().Clear();
    }

    /// The popup as authored: inactive, three unlit stars and the level label.
    void BuildPopup() {
        popupObject = &game.Scene().CreateObject("TestFinishLevelPopup");
        // Switched off before the component is added, so nothing runs on a popup whose pictures,
        // stars, label and game speed are still unset. Open activates it once all are in place.
        popupObject->SetActive(false);
        popup = &popupObject->AddComponent<volley::UIFInishLevel>();
        popup->starOn = kStarOn;
        popup->starOff = kStarOff;
        popup->gameSpeed = game.Scene().FindComponent<volley::GameSpeed>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& star = game.Scene().CreateObject("Star" + std::to_string(i), popupObject);
            // Starting unlit means that a lit star seen after Open was lit by the popup.
            star.AddComponent<UIImage>().picture = kStarOff;
            // The order of this list is the order in which stars are earned: one star lights the
            // first entry, two the first and second.
            popup->stars.push_back(&star);
        }
        popup->levelText =
            &game.Scene().CreateObject("LevelText", popupObject).AddComponent<platform::UIText>();
    }

    /// Sets the time taken so far against thresholds of 60 and 30 seconds.
    void TimeTaken(double seconds) {
        // The time taken is now less the start, so moving the start back by `seconds` gives that
        // time without running any frames. 75 seconds is over both thresholds, 45 is between them
        // and 10 is under both.
        Grid().levelGame->time1Star = 60;
        Grid().levelGame->time2Star = 30;
        Grid().timeStart = game.Now() - seconds;
    }

    // Takes effect within the call: the tests read the label, stars and save data with no frame in
    // between.
    void Open() { popupObject->SetActive(true); }

    std::vector<std::string> StarPictures() const {
        std::vector<std::string> pictures;
        for (SceneObject* star : popup->stars) pictures.push_back(star->GetComponent<UIImage>()->picture);
        return pictures;
    }

    /// Where `text` first appears in the captured log, or -1.
    int LogIndex(const std::string& text) {
        const std::vector<std::string> texts = game.LogLines().Texts();
        // Compares whole lines, so "max level : 3" is not found in "max level : 30". A line logged
        // twice gives the place of the first.
        auto it = std::find(texts.begin(), texts.end(), text);
        return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
    }

    // Configure reads these two, so a subclass must set them before it calls the base version.
    int level = 3;
    int maxUnlocked = 3;
    // The scene owns the popup. Once another scene is loaded these pointers dangle, so tests that
    // go through a load hold a Ref instead.
    SceneObject* popupObject = nullptr;
    volley::UIFInishLevel* popup = nullptr;
};

// `maxUnlocked` is the highest level before the popup opens and `maxAfter` the one after; a case
// expects an unlock exactly when the second is larger.
struct UnlockCase {
    const char* name;
    int level;
    int maxUnlocked;
    int maxAfter;
};

class FinishUnlockTest : public FinishLevelPopupTest, public ::testing::WithParamInterface<UnlockCase> {
protected:
    void Configure() override {
        level = GetParam().level;
        maxUnlocked = GetParam().maxUnlocked;
        FinishLevelPopupTest::Configure();
    }
};

TEST_P(FinishUnlockTest, UnlocksTheNextLevelOnlyAfterTheHighestUnlocked) {
    const UnlockCase& c = GetParam();
    Open();
    EXPECT_EQ(popup->levelText->text, "Level " + std::to_string(c.level));
    const int maxLine = LogIndex("max level : " + std::to_string(c.maxUnlocked));
    // Stops here if the line is missing: with -1 as the place to compare with, the order check
    // below would pass for any unlock line.
    ASSERT_GE(maxLine, 0);
    const int unlockLine = LogIndex("unlock new level");
    if (c.maxAfter > c.maxUnlocked) {
        EXPECT_GT(unlockLine, maxLine);
    } else {
        EXPECT_EQ(unlockLine, -1);
    }
    EXPECT_EQ(SaveData::GETMAXLEVELUNLOCK(), c.maxAfter);
}

// Finishing level 3 when 3 is the highest unlocks 4. Finishing level 2 again when 5 is already
// open leaves 5.
INSTANTIATE_TEST_SUITE_P(Levels, FinishUnlockTest,
                         ::testing::Values(UnlockCase{"Level3OfMax3", 3, 3, 4},
                                           UnlockCase{"Level2OfMax5", 2, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StarCase {
    const char* name;
    double seconds;
    std::vector<std::string> pictures;
};

class FinishStarsTest : public FinishLevelPopupTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(FinishStarsTest, LightsTheStarsEarnedWhenItOpens) {
    // The start time has to be moved before opening, because the stars are worked out at that
    // moment.
    TimeTaken(GetParam().seconds);
    Open();
    EXPECT_EQ(StarPictures(), GetParam().pictures);
    // Only the prefix is matched, which leaves the logged time out of the check; a count of 1
    // shows the time was reported once.
    EXPECT_EQ(game.LogLines().CountPrefix("finish time : "), 1);
}

INSTANTIATE_TEST_SUITE_P(Times, FinishStarsTest,
                         ::testing::Values(StarCase{"OneStar", 75.0, {kStarOn, kStarOff, kStarOff}},
                                           StarCase{"TwoStars", 45.0, {kStarOn, kStarOn, kStarOff}},
                                           StarCase{"ThreeStars", 10.0, {kStarOn, kStarOn, kStarOn}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishLevelPopupTest, NextLevelAfter3PlaysLevel4AndStoresIt) {
    Open();
    ASSERT_TRUE(popup->HasNextLevel());
    // A Ref turns false when its object is destroyed, which makes the check after the load
    // possible where the raw pointer would dangle.
    platform::Ref<SceneObject> shown(popupObject);
    popup->NextLevel();
    EXPECT_EQ(game.LogLines().Count("set current level : 4"), 1);
    game.Step();  // the game scene is loaded again
    // Fetched after the step, so it is the manager of the newly loaded scene and not the one that
    // went with the old.
    volley::BlockManager& grid = *volley::BlockManager::Instance();
    EXPECT_EQ(grid.gameMode->mode, volley::Mode::Level);
    EXPECT_EQ(grid.gameMode->levelSelected, 4);
    EXPECT_EQ(grid.levelGame, &grid.levelDesign->list.at(4));
    EXPECT_EQ(grid.levelGame->lineAmount, 15);
    EXPECT_EQ(SaveData::GetCurrentLevel(), 4);
    EXPECT_FALSE(shown);  // gone with the scene it was in
}

class LastLevelTest : public FinishLevelPopupTest {
protected:
    // Takes the last level from the asset itself, so the test keeps working when levels are added.
    // A list of 11 entries, 0 to 10, gives level 10.
    void Configure() override {
        // Entry n of the level design asset is level n, so the last entry is the last level.
        level = static_cast<int>(game.Assets().GetLevelDesign().list.size()) - 1;
        maxUnlocked = level;
        FinishLevelPopupTest::Configure();
    }
};

TEST_F(LastLevelTest, OffersNoNextLevelAndStaysOnThePopup) {
    Open();
    EXPECT_FALSE(popup->HasNextLevel());
    platform::Ref<SceneObject> shown(popupObject);
    popup->NextLevel();
    // Gives a wrongly requested scene load the frame it would need to happen, so that the checks
    // below would notice it.
    game.Step();
    EXPECT_EQ(game.LogLines().Count("no level after : " + std::to_string(level)), 1);
    EXPECT_EQ(game.LogLines().CountPrefix("set current level : "), 0);
    EXPECT_EQ(volley::BlockManager::Instance()->gameMode->levelSelected, level);
    EXPECT_EQ(SaveData::GetCurrentLevel(), level);
    EXPECT_TRUE(shown);  // no scene load
}

TEST_F(FinishLevelPopupTest, TheLevelBeforeTheLastStillHasANextLevel) {
    volley::GameMode& mode = *Grid().gameMode;
    // With N entries the last index is N - 1, so N - 2 is the highest level that still has one
    // after it. The popup stays closed: HasNextLevel reads the mode at each call, so changing the
    // level changes the answer at once.
    mode.levelSelected = static_cast<int>(Grid().levelDesign->list.size()) - 2;
    EXPECT_TRUE(popup->HasNextLevel());
    mode.levelSelected += 1;
    EXPECT_FALSE(popup->HasNextLevel());
}

TEST_F(FinishLevelPopupTest, ClosingItSetsTheGameSpeedBackTo1) {
    Open();
    // Stops the clock after opening, so the speed of 1 found below can only come from the closing.
    game.SetSpeed(0.0f);
    popupObject->SetActive(false);
    EXPECT_FLOAT_EQ(game.GetEngine().Clock().SpeedFactor(), 1.0f);
}

}  // namespace
