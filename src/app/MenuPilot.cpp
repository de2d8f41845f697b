/*
 * Walks the menus by pressing their buttons, so that a run goes round the game by itself. On each
 * frame FrameBegan finishes a press, waits for the screen to settle, or lets the handler of the
 * current scene choose the next press. The errand leads from the levels to the shop, then to an
 * endless game and back to the levels. It outlives scene changes, while SceneStarted resets the
 * state that belongs to one scene.
 */
#include "app/MenuPilot.h"

#include <algorithm>
#include <string>

#include "app/GameView.h"
#include "persistence/ConfigAssets.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "scenes/HudLayout.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ShopLayout.h"
#include "screens/LevelPager.h"
#include "screens/UIShop.h"

namespace volley {

void MenuPilot::SceneStarted(platform::Scene&) {
    tap_ = PointerTap{};
    settle_ = kSettleFrames;
    shopStep_ = ShopStep::Open;
    continueAsked_ = false;
}

platform::UIButton* MenuPilot::Shown(std::string_view name) const {
    platform::SceneObject* object = GetEngine().ActiveScene().Find(name);
    return object && object->IsActiveInScene() ? object->GetComponent<platform::UIButton>() : nullptr;
}

// True means that the press has begun, and the settling wait starts again. On false the wait is
// left alone, so the next frame can try again.
bool MenuPilot::Press(std::string_view name) {
    if (!tap_.Press(GetEngine(), Shown(name))) return false;
    settle_ = kSettleFrames;
    return true;
}

void MenuPilot::FrameBegan() {
    if (!GetEngine().HasActiveScene()) return;
    // The release comes before the advert and settling checks, so a press already begun is
    // completed even if an advert has come up since.
    if (tap_.Release(GetEngine())) return;
    if (view_.FullScreenAdvertUp()) {
        settle_ = kSettleFrames;  // what comes back from the advert settles first
        return;
    }
    if (settle_ > 0) {
        --settle_;
        return;
    }
    const std::string& scene = GetEngine().ActiveScene().Name();
    if (scene == MainMenuNames::kSceneName) {
        OnMainMenu();
    } else if (scene == LevelSelectNames::kSceneName) {
        OnLevelSelect();
    } else if (view_.PlayEnded()) {
        OnGameEnded();
    }
}

void MenuPilot::OnMainMenu() {
    switch (errand_) {
        case Errand::Levels:
            Press(MainMenuNames::kLevelsButton);
            break;
        case Errand::Shop:
            InShop();
            break;
        case Errand::Endless:
            Press(MainMenuNames::kEndlessButton);
            break;
    }
}

void MenuPilot::InShop() {
    // A refused video leaves its notice over the shop ("Ads Not Ready !"): its OK goes first.
    if (platform::SceneObject* notice = GetEngine().ActiveScene().Find(ShopNames::kNotifyPopup);
        notice != nullptr && notice->IsActiveInScene()) {
        // The OK button sits on the popup's first child. The shop steps wait until the notice has
        // gone.
        platform::SceneObject* message = notice->Child(0);
        platform::SceneObject* ok = message ? message->FindChild("Close") : nullptr;
        if (tap_.Press(GetEngine(), ok ? ok->GetComponent<platform::UIButton>() : nullptr))
            settle_ = kSettleFrames;
        return;
    }
    switch (shopStep_) {
        case ShopStep::Open:
            if (Press(MainMenuNames::kShopButton)) shopStep_ = ShopStep::AskForGems;
            break;
        case ShopStep::AskForGems:
            // The video plays over the shop; its gems are there once it has gone and settled.
            Press(ShopNames::kFreeGemsButton);
            // Moves on whatever Press returned, so a visit to the shop asks for gems once.
            shopStep_ = ShopStep::Buy;
            break;
        case ShopStep::Buy:
            // The step repeats as long as something was pressed, so one visit can buy several
            // items.
            if (!BuySomething()) shopStep_ = ShopStep::Close;
            break;
        case ShopStep::Close:
            if (Press(ShopNames::kCloseButton)) {
                shopStep_ = ShopStep::Open;
                errand_ = Errand::Endless;
            }
            break;
    }
}

// Makes one press towards a purchase: the cheapest locked character that the gems cover, or else
// the first locked accessory. With 50 gems and locked characters at 80, 40 and 30 it picks the
// third; at equal prices the earlier one stays. False means that nothing was pressed.
bool MenuPilot::BuySomething() {
    const int gems = SaveData::GetGem();
    const auto& characters = assets_.GetPlayerList().list;
    int cheapest = -1;
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        const int price = characters[static_cast<size_t>(i)].GemValue;
        if (SaveData::IsItemUnlock(i) || price > gems) continue;
        if (cheapest < 0 || price < characters[static_cast<size_t>(cheapest)].GemValue) cheapest = i;
    }
    if (cheapest >= 0) {
        // While the buy button is not showing, its tab is pressed instead; the purchase follows on
        // a later frame, when the choice is worked out again.
        if (!Shown(ShopNames::BuyCharacter(cheapest))) return Press(ShopNames::kCharactersTab);
        return Press(ShopNames::BuyCharacter(cheapest));
    }
    if (gems < UIShop::kAccessoryPrice) return false;
    // Accessory ids start at 1, unlike the character indexes above.
    for (int id = 1; id <= static_cast<int>(assets_.GetAccessories().size()); ++id) {
        if (SaveData::IsAccessoriesUnlock(id)) continue;
        if (!Shown(ShopNames::BuyAccessory(id))) return Press(ShopNames::kAccessoriesTab);
        return Press(ShopNames::BuyAccessory(id));
    }
    return false;
}

void MenuPilot::OnLevelSelect() {
    if (errand_ != Errand::Levels) {
        Press(LevelSelectNames::kBackButton);
        return;
    }
    const int authored = static_cast<int>(assets_.GetLevelDesign().list.size()) - 1;
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow,
    // when the list has one entry or none.
    const int level = std::clamp(SaveData::GETMAXLEVELUNLOCK(), 1, std::max(authored, 1));
    // Pages count from 0: with 20 buttons to a page, level 20 is on page 0 and level 21 on page 1.
    const int page = (level - 1) / (LevelSelectNames::kColumns * LevelSelectNames::kRows);
    const LevelPager* pager = GetEngine().ActiveScene().FindComponent<LevelPager>();
    if (pager && pager->PageShown() < page) {
        Press(LevelSelectNames::kNextPage);
        return;
    }
    if (Press(LevelSelectNames::LevelButton(level))) {
        levelsThisRound_ = 1;
        replaysLeft_ = kReplays;
    }
}

void MenuPilot::OnGameEnded() {
    const std::string_view panel = view_.OpenPanel();
    if (panel == "FinishLevel") {
        // If the Next button cannot be pressed, the round ends early through the Home button.
        if (levelsThisRound_ < kLevelsInARound && Press(HudNames::kNextLevelButton)) {
            ++levelsThisRound_;
            replaysLeft_ = kReplays;
        } else if (Press(HudNames::kFinishHomeButton)) {
            errand_ = Errand::Shop;
        }
        return;
    }
    if (panel != "GameOver") return;
    const bool levelMode = assets_.GetGameMode().mode == Mode::Level;
    // The flag is cleared when a scene starts, so a second game over in the same scene goes on to
    // Home.
    if (!levelMode && !continueAsked_ && Press(HudNames::kContinueButton)) {
        continueAsked_ = true;
        return;
    }
    // While replays are left, a failed press is tried again on the next frame and does not fall
    // through to Home.
    if (levelMode && replaysLeft_ > 0) {
        if (Press(HudNames::kGameOverReplayButton)) --replaysLeft_;
    } else if (Press(HudNames::kGameOverHomeButton)) {
        errand_ = levelMode ? Errand::Shop : Errand::Levels;
    }
}

}  // namespace volley
