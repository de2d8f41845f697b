// The keyboard on the game's screens: Esc and P pause and resume the game, a lost focus pauses it,
// and Esc goes back in the menus (the level select to the main menu, the main menu to its quit
// question, whose Quit ends the app once the frame is over). Keys arrive through Input's feed, as
// the window's event pump gives them.

#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "field/BlockManager.h"
#include "persistence/SaveData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UISystem.h"
#include "platform/render/UIText.h"
#include "scenes/HudLayout.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/QuitPopup.h"
#include "scenes/ShopLayout.h"
#include "support/GameHarness.h"

namespace {

using platform::Key;
using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using H = volley::HudNames;
using Q = volley::QuitPopupNames;

/// Frames for a requested scene to take over (it does after the frame of the request).
constexpr int kLoadFrames = 2;

GameHarnessOptions NoAdverts() {
    GameHarnessOptions options;
    // The start-up interstitial would hold the game's attention; the advert case installs its own.
    options.installAdNetworks = [](platform::Engine&) {};
    return options;
}

class KeysTest : public ::testing::Test {
protected:
    explicit KeysTest(GameHarnessOptions options = NoAdverts()) : game(options) {}

    void Open(const char* scene) {
        game.LoadGameScene(scene);
        game.Step(kLoadFrames);
    }
    /// A key released between frames, and the frame that reads it.
    void Press(Key key) {
        game.GetInput().KeyUp(key);
        game.Step();
    }
    bool Shown(const char* name) {
        platform::SceneObject* object = game.Scene().Find(name);
        return object && object->IsActiveInScene();
    }
    bool Click(const char* name) {
        const bool clicked = platform::UISystem::ClickButton(game.Scene(), name);
        game.Step();
        return clicked;
    }
    float Speed() { return game.GetEngine().Clock().SpeedFactor(); }

    GameHarness game;
};

// ---- The game scene ----

struct PauseKeyCase {
    std::string name;
    Key key;
};

class PauseKey : public KeysTest, public ::testing::WithParamInterface<PauseKeyCase> {};

TEST_P(PauseKey, OpensThePausePanelAndClosesItAgain) {
    Open("MainGame");
    Press(GetParam().key);
    EXPECT_TRUE(Shown(H::kPausePanel));
    EXPECT_EQ(Speed(), 0.0f);
    Press(GetParam().key);
    EXPECT_FALSE(Shown(H::kPausePanel));
    EXPECT_EQ(Speed(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKey,
                         ::testing::Values(PauseKeyCase{"escape", Key::Escape}, PauseKeyCase{"p", Key::P}),
                         [](const ::testing::TestParamInfo<PauseKeyCase>& info) { return info.param.name; });

TEST_F(KeysTest, TheKeysAndThePauseButtonsAreOneWayInAndOut) {
    Open("MainGame");
    ASSERT_TRUE(Click(H::kPauseButton));
    Press(Key::P);
    EXPECT_FALSE(Shown(H::kPausePanel)) << "the key closes a panel the button opened";
    EXPECT_EQ(Speed(), 1.0f);
    Press(Key::Escape);
    ASSERT_TRUE(Click(H::kResumeButton));
    EXPECT_FALSE(Shown(H::kPausePanel)) << "the button closes a panel the key opened";
    EXPECT_EQ(Speed(), 1.0f);
}

TEST_F(KeysTest, TheOtherKeysLeaveThePauseAlone) {
    Open("MainGame");
    Press(Key::W);
    Press(Key::Space);
    EXPECT_FALSE(Shown(H::kPausePanel));
    EXPECT_EQ(Speed(), 1.0f);
}

TEST_F(KeysTest, OverTheGameOverPanelThePauseKeysDoNothing) {
    Open("MainGame");
    volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
    game.Step(2);
    ASSERT_TRUE(Shown(H::kGameOverPanel));
    Press(Key::Escape);
    Press(Key::P);
    game.GetEngine().SetFocus(false);
    game.Step();
    EXPECT_FALSE(Shown(H::kPausePanel));
    // A resume from a pause opened here would set the stopped game going under its end.
    EXPECT_EQ(Speed(), 0.0f);
}

TEST_F(KeysTest, LosingFocusDuringPlayPausesTheGameAndSavesItAsBefore) {
    Open("MainGame");
    game.GetEngine().SetFocus(false);
    EXPECT_TRUE(volley::SaveData::isHaveSaveLevel()) << "the save on a focus loss comes at once";
    game.Step();
    EXPECT_TRUE(Shown(H::kPausePanel));
    EXPECT_EQ(Speed(), 0.0f);
    // Coming back leaves the panel up: the player resumes when ready.
    game.GetEngine().SetFocus(true);
    game.Step(3);
    EXPECT_TRUE(Shown(H::kPausePanel));
    // A second loss while paused does not close it.
    game.GetEngine().SetFocus(false);
    game.Step();
    EXPECT_TRUE(Shown(H::kPausePanel));
}

TEST_F(KeysTest, APauseKeyWhileAFullScreenAdvertIsUpIsNotTheGames) {
    Open("MainGame");
    // What the advert runtime does while its advert covers the game.
    game.GetInput().SetPointerWithheld(true);
    Press(Key::Escape);
    game.GetEngine().SetFocus(false);
    game.Step();
    EXPECT_FALSE(Shown(H::kPausePanel));
    game.GetInput().SetPointerWithheld(false);
    Press(Key::Escape);
    EXPECT_TRUE(Shown(H::kPausePanel)) << "the keys work again once the advert is gone";
}

TEST_F(KeysTest, EscapeInTheShopsVideoIsNotTheMenus) {
    Open(volley::MainMenuNames::kSceneName);
    ASSERT_TRUE(Click(volley::MainMenuNames::kShopButton));
    game.GetInput().SetPointerWithheld(true);
    Press(Key::Escape);
    EXPECT_TRUE(Shown(volley::ShopNames::kRoot));
    EXPECT_FALSE(Shown(Q::kPopup));
}

// ---- The menus ----

TEST_F(KeysTest, EscapeOnTheLevelSelectGoesBackToTheMainMenu) {
    Open(volley::LevelSelectNames::kSceneName);
    Press(Key::Escape);
    game.Step();
    EXPECT_EQ(game.Scene().Name(), volley::MainMenuNames::kSceneName);
}

TEST_F(KeysTest, EscapeOnTheMainMenuAsksWhetherToQuitAndAgainStays) {
    Open(volley::MainMenuNames::kSceneName);
    EXPECT_FALSE(Shown(Q::kPopup));
    Press(Key::Escape);
    ASSERT_TRUE(Shown(Q::kPopup));
    platform::SceneObject* popup = game.Scene().Find(Q::kPopup);
    const auto* title = popup->Child(1)->Child(0)->GetComponent<platform::UIText>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Quit Volley?");
    Press(Key::Escape);
    EXPECT_FALSE(Shown(Q::kPopup)) << "Esc on the question is Stay";
    Press(Key::Escape);
    ASSERT_TRUE(Click(Q::kStayButton));
    EXPECT_FALSE(Shown(Q::kPopup));
    EXPECT_FALSE(game.GetEngine().HasQuit());
    EXPECT_EQ(game.Scene().Name(), volley::MainMenuNames::kSceneName);
}

TEST_F(KeysTest, QuitOnTheQuestionEndsTheAppAfterTheFrame) {
    Open(volley::MainMenuNames::kSceneName);
    Press(Key::Escape);
    ASSERT_TRUE(Shown(Q::kPopup));
    ASSERT_TRUE(platform::UISystem::ClickButton(game.Scene(), Q::kQuitButton));
    EXPECT_FALSE(game.GetEngine().HasQuit()) << "nothing has quit before a frame has run";
    game.Step();
    EXPECT_TRUE(game.GetEngine().HasQuit());
}

TEST_F(KeysTest, EscapeClosesTheShopBeforeAskingToQuit) {
    Open(volley::MainMenuNames::kSceneName);
    ASSERT_TRUE(Click(volley::MainMenuNames::kShopButton));
    ASSERT_TRUE(Shown(volley::ShopNames::kRoot));
    Press(Key::Escape);
    EXPECT_FALSE(Shown(volley::ShopNames::kRoot));
    EXPECT_FALSE(Shown(Q::kPopup));
    Press(Key::Escape);
    EXPECT_TRUE(Shown(Q::kPopup));
}

}  // namespace
