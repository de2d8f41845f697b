// The main menu and the level select screen as the game authors them: the menu's start-up (the gem
// top-up, the music, the banner), the two ways on and the mode each sets, the level buttons built
// from the stored progress (locks, stars), playing a level, going back, and turning the pages.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/audio/SoundManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Scene.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "screens/LevelPager.h"
#include "screens/WidgetKit.h"
#include "support/EventRecorder.h"
#include "support/GameHarness.h"

namespace {

using platform::SceneObject;
using testing_support::GameHarness;
using volley::SaveData;
using L = volley::LevelSelectNames;
using M = volley::MainMenuNames;

/// Frames for a requested scene to take over (it does after the frame of the request).
constexpr int kLoadFrames = 2;

// Shared by the menu and level select tests. Each test gets its own harness and counts on it
// starting without gems or progress. Stored data and the mode are set before a scene is opened,
// because the screens build themselves from them.
class MenusTest : public ::testing::Test {
protected:
    // The live object the scenes use, so a test can both prepare the mode and see what a button
    // did to it.
    volley::GameMode& Mode() { return game.Assets().GetGameMode(); }
    std::string SceneName() { return game.Scene().Name(); }
    // Runs no frame, so a test can look at the state between the click and the scene change. False
    // means that no button reacted, as with a locked level or a greyed page control.
    bool Click(const std::string& name) { return platform::UISystem::ClickButton(game.Scene(), name); }

    /// Loads the scene and runs its first frame (a load asked for during a scene waits for the end
    /// of that frame).
    void OpenMenu() {
        game.LoadGameScene(M::kSceneName);
        game.Step(kLoadFrames);
    }
    void OpenLevels() {
        game.LoadGameScene(L::kSceneName);
        game.Step(kLoadFrames);
    }

    // Only for a level that has a button in the open scene; the result of the search is
    // dereferenced unchecked.
    SceneObject& LevelButton(int level) { return *game.Scene().Find(L::LevelButton(level)); }
    bool Unlocked(int level) { return LevelButton(level).GetComponent<platform::UIButton>()->interactable; }
    std::string Background(int level) {
        return LevelButton(level).GetComponent<platform::UIImage>()->picture;
    }
    int LitStars(int level) {
        // Child 0 of a level button is its number and child 1 the row of stars.
        SceneObject& stars = *LevelButton(level).Child(1);
        int lit = 0;
        for (int i = 0; i < stars.ChildCount(); ++i) {
            // The comparison adds 1 for a star showing the lit picture and 0 for another.
            lit +=
                stars.Child(i)->GetComponent<platform::UIImage>()->picture == volley::kit::Pictures::kStarOn;
        }
        return lit;
    }

    GameHarness game;
};

// ---- The main menu ----

struct TopUpCase {
    const char* name;
    int gemsBefore;
    int gemsAfter;
};

// MenusTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MainMenuTopUp : public MenusTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(MainMenuTopUp, GivesOneGemToAPlayerWithNoneAndLogsEitherWay) {
    // The balance starts at zero, so the amount added is the balance the menu finds.
    SaveData::AddGem(GetParam().gemsBefore);
    OpenMenu();
    EXPECT_EQ(SaveData::GetGem(), GetParam().gemsAfter);
    EXPECT_TRUE(game.LogLines().Contains("add gem"));
    // The counter on the top bar shows the balance after the top-up.
    auto* value = game.Scene().Find(M::kGemButton)->FindChild("Gems")->FindChild("Value");
    EXPECT_EQ(value->GetComponent<platform::UIText>()->text, std::to_string(GetParam().gemsAfter));
}

// The debt case shows that the top-up adds one gem and does not set the balance to one: -2 becomes
// -1. Three gems stay three, yet the log line is still expected.
INSTANTIATE_TEST_SUITE_P(Balances, MainMenuTopUp,
                         ::testing::Values(TopUpCase{"None", 0, 1}, TopUpCase{"InDebt", -2, -1},
                                           TopUpCase{"Three", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusTest, TheTopUpSendsNoGemChange) {
    game.LoadGameScene(M::kSceneName);  // before the menu's first frame
    testing_support::EventRecorder<volley::GemChangeEvent> changes(game.GetEngine());
    // More frames than the load needs, so an event queued during start-up would have been
    // delivered by now. The balance of 1 below proves that the top-up ran, which gives the count
    // of zero its meaning.
    game.Step(3);
    EXPECT_EQ(SaveData::GetGem(), 1);
    EXPECT_EQ(changes.Count(), 0);
}

TEST_F(MenusTest, TheMenuSetsTheMusicFromTheSoundSettingAndAsksForTheBanner) {
    platform::Reachability::Force(true);  // the banner's load needs the network
    SaveData::TurnOffSound();
    OpenMenu();
    EXPECT_TRUE(game.GetEngine().Get<platform::SoundManager>()->IsMusicMuted());
    // The banner does not have to be there at once; it gets sixty frames to load and show.
    game.Step(60);
    EXPECT_TRUE(game.AdNetworks()->BannerOnScreen());

    SaveData::TurnOnSound();
    // The menu is opened again because it applies the sound setting as it starts.
    OpenMenu();
    EXPECT_FALSE(game.GetEngine().Get<platform::SoundManager>()->IsMusicMuted());
}

// The level stays selected when the mode changes, so the two values are checked apart.
TEST_F(MenusTest, EndlessAfterALevelSwitchesTheModeAndKeepsTheLevel) {
    Mode().mode = volley::Mode::Level;
    Mode().levelSelected = 4;
    OpenMenu();
    ASSERT_TRUE(Click(M::kEndlessButton));
    EXPECT_EQ(Mode().mode, volley::Mode::Endless);
    EXPECT_EQ(Mode().levelSelected, 4);
    EXPECT_EQ(SceneName(), M::kSceneName) << "the load waits for the end of the frame";
    game.Step(kLoadFrames);
    EXPECT_EQ(SceneName(), "MainGame");
}

TEST_F(MenusTest, TheLevelsButtonOpensTheLevelSelectInLevelMode) {
    Mode().mode = volley::Mode::Endless;
    OpenMenu();
    ASSERT_TRUE(Click(M::kLevelsButton));
    EXPECT_EQ(Mode().mode, volley::Mode::Level);
    game.Step(kLoadFrames);
    EXPECT_EQ(SceneName(), L::kSceneName);
}

// ---- The level select screen ----

TEST_F(MenusTest, ANewPlayerHasOnlyLevelOneOpenAndNoStar) {
    OpenLevels();
    // The list has one entry more than there are level buttons: 31 entries would mean levels 1 to
    // 30.
    const int levels = static_cast<int>(game.Assets().GetLevelDesign().list.size()) - 1;
    ASSERT_GT(levels, 20) << "the authored levels fill more than one page";
    EXPECT_TRUE(Unlocked(1));
    EXPECT_EQ(Background(1), "UILevelOpen");
    for (int level = 2; level <= levels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(Unlocked(level));
        EXPECT_EQ(Background(level), "UILevelLocked");
        auto* number = LevelButton(level).Child(0)->GetComponent<platform::UIText>();
        EXPECT_EQ(number->text, std::to_string(level));
        // White has a red of 1.0, so a value under 0.6 shows that the number was dimmed along with
        // its button.
        EXPECT_LT(number->color.r, 0.6f) << "the number keeps its authored white on a locked level";
    }
    for (int level = 1; level <= levels; ++level) EXPECT_EQ(LitStars(level), 0) << level;
    EXPECT_EQ(game.Scene().Find(L::LevelButton(levels + 1)), nullptr) << "a button for a level not authored";
}

TEST_F(MenusTest, AfterFinishingLevelsTheNextOneIsOpenToo) {
    // Each call opens one more level: from level 1 alone, three calls open 2, 3 and 4 and leave 5
    // locked.
    for (int k = 0; k < 3; ++k) SaveData::UnlockNewLevel();  // levels 1 to 3 finished
    OpenLevels();
    for (int level = 1; level <= 4; ++level) EXPECT_TRUE(Unlocked(level)) << level;
    EXPECT_FALSE(Unlocked(5));
    // A locked button does not react.
    EXPECT_FALSE(Click(L::LevelButton(5)));
    // Gives a scene change time to happen, so that staying on this screen proves the click asked
    // for none.
    game.Step(kLoadFrames);
    EXPECT_EQ(SceneName(), L::kSceneName);
}

struct StarCase {
    const char* name;
    int stored;
    int lit;
};

class LevelStars : public MenusTest, public ::testing::WithParamInterface<StarCase> {};

// Level 2 is opened first, then given its stars. Level 1 is finished without stored stars and has
// to stay dark, which shows that stars are kept for each level separately.
TEST_P(LevelStars, LightsTheStoredStarsFromTheLeft) {
    SaveData::UnlockNewLevel();
    SaveData::SetStarLevel(2, GetParam().stored);
    OpenLevels();
    EXPECT_EQ(LitStars(2), GetParam().lit);
    SceneObject& stars = *LevelButton(2).Child(1);
    for (int i = 0; i < 3; ++i) {
        const bool on =
            stars.Child(i)->GetComponent<platform::UIImage>()->picture == volley::kit::Pictures::kStarOn;
        // The count alone would accept any two stars; this fixes their order, so two stored stars
        // must read on, on, off.
        EXPECT_EQ(on, i < GetParam().lit) << "star " << i;
    }
    EXPECT_EQ(LitStars(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Stored, LevelStars,
                         ::testing::Values(StarCase{"None", 0, 0}, StarCase{"Two", 2, 2},
                                           StarCase{"Three", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusTest, TheButtonOfLevelFourPlaysLevelFour) {
    for (int k = 0; k < 3; ++k) SaveData::UnlockNewLevel();
    Mode().mode = volley::Mode::Level;
    OpenLevels();
    // Clears what start-up logged, so the line looked for below can only come from the click.
    game.LogLines().Clear();
    ASSERT_TRUE(Click(L::LevelButton(4)));
    EXPECT_EQ(Mode().levelSelected, 4);
    // The choice is kept in two places, the game mode and the saved data, and both must be set
    // before the scene changes.
    EXPECT_EQ(SaveData::GetCurrentLevel(), 4);
    EXPECT_TRUE(game.LogLines().Contains("Play level 4"));
    game.Step(kLoadFrames);
    EXPECT_EQ(SceneName(), "MainGame");
    EXPECT_EQ(Mode().mode, volley::Mode::Level);
}

TEST_F(MenusTest, BackReturnsToTheMenuAndLeavesTheMode) {
    Mode().mode = volley::Mode::Level;
    OpenLevels();
    ASSERT_TRUE(Click(L::kBackButton));
    game.Step(kLoadFrames);
    EXPECT_EQ(SceneName(), M::kSceneName);
    // Neither going back nor the menu's own start-up touches the mode; it changes when one of the
    // menu's two play buttons is pressed.
    EXPECT_EQ(Mode().mode, volley::Mode::Level);
}

// ---- The pages ----

class LevelPagesTest : public MenusTest {
protected:
    // Every page test starts on the first page with a new player's progress, so almost all the
    // levels are locked.
    void SetUp() override { OpenLevels(); }
    volley::LevelPager& Pager() { return *game.Scene().FindComponent<volley::LevelPager>(); }
    // Tells whether the level's page is turned up, not whether the level is open: a locked level
    // on the current page counts as shown.
    bool Shown(int level) { return LevelButton(level).IsActiveInScene(); }
    std::string Label() { return game.Scene().Find(L::kPageLabel)->GetComponent<platform::UIText>()->text; }

    /// A finger drag across the middle of the screen by `share` of its width (negative: left).
    void Swipe(float share) {
        // The shares are taken of a screen 1080 wide. For -0.4 the finger goes down at 540, moves
        // to 324 and lifts at 108, with a frame for each stage; a share beyond 0.5 either way
        // would leave the screen.
        const float width = 1080.0f;
        platform::Input& input = game.GetInput();
        input.PointerDown(width * 0.5f, 900.0f);
        game.Step();
        input.PointerMove(width * (0.5f + share * 0.5f), 905.0f);
        game.Step();
        input.PointerUp(width * (0.5f + share), 910.0f);
        game.Step();
    }
};

// Twenty levels fill a page, so "1 / 2" holds while 21 to 40 levels are authored; more would
// change the labels expected here and in the next test.
TEST_F(LevelPagesTest, TheFirstPageShowsAtTheStartWithPreviousGreyed) {
    EXPECT_EQ(Pager().PageShown(), 0);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(20));
    EXPECT_FALSE(Shown(21));
    EXPECT_EQ(Label(), "1 / 2");
    EXPECT_FALSE(game.Scene().Find(L::kPreviousPage)->GetComponent<platform::UIButton>()->interactable);
}

TEST_F(LevelPagesTest, TheNextControlTurnsToThePageAfterAndStopsAtTheLast) {
    ASSERT_TRUE(Click(L::kNextPage));
    EXPECT_EQ(Pager().PageShown(), 1);
    EXPECT_FALSE(Shown(20));
    EXPECT_TRUE(Shown(21));
    EXPECT_EQ(Label(), "2 / 2");
    EXPECT_FALSE(Click(L::kNextPage)) << "greyed on the last page";
    ASSERT_TRUE(Click(L::kPreviousPage));
    EXPECT_EQ(Pager().PageShown(), 0);
}

// A share of 0.4 is a drag of 432 and turns the page, while 0.05 is only 54 and must not. The
// short drag goes left from the first page, where a real swipe would turn to the second, so
// staying on page 0 means something.
TEST_F(LevelPagesTest, ASwipeLeftBringsTheNextPageAndASwipeRightTheOneBefore) {
    Swipe(-0.4f);
    EXPECT_EQ(Pager().PageShown(), 1);
    Swipe(0.4f);
    EXPECT_EQ(Pager().PageShown(), 0);
    // A short drag is a press that wandered, not a swipe.
    Swipe(-0.05f);
    EXPECT_EQ(Pager().PageShown(), 0);
}

}  // namespace
