/*
 * Fills the level buttons once at the start from the saved progress: open ones get a click
 * handler, locked ones are greyed, and saved stars are lit on both. A click goes through
 * PlayLevel, which records the level and loads the game scene. Buttons are indexed from 0, levels
 * numbered from 1.
 */
#include "screens/UILevel.h"

#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace volley {

void UILevel::Started() {
    SetupLevelUI();
}

void UILevel::SetupLevelUI() {
    const int highest = SaveData::GETMAXLEVELUNLOCK();
    for (int i = 0; i < static_cast<int>(listLevelObject.size()); ++i) {
        const LevelButton& button = listLevelObject[static_cast<size_t>(i)];
        platform::UIText* label = button.label;
        platform::UIImage* background = button.background;
        platform::UIButton* control = button.control;
        if (label) label->text = std::to_string(i + 1);
        // With 3 as the highest unlocked level, indices 0 to 2 (levels 1 to 3) open and index 3
        // (level 4) is locked.
        if (i < highest) {
            // Each call adds a handler, so a second set-up of the same buttons would make one
            // click run PlayLevel twice.
            if (control) control->AddClickHandler([this, i] { PlayLevel(i); });
            if (background) background->picture = levelUnlock;
        } else {
            if (control) control->interactable = false;
            if (background) background->picture = levelLock;
            if (label) label->color = levelTextLockColor;
        }
        UpgradeStarButton(i, button);
    }
}

void UILevel::UpgradeStarButton(int level, const LevelButton& button) {
    const int stars = SaveData::GetStarLevel(level + 1);
    // Stops at the images the button has, even if more stars are saved.
    for (int k = 0; k < stars && k < static_cast<int>(button.stars.size()); ++k) {
        if (platform::UIImage* image = button.stars[static_cast<size_t>(k)]) image->picture = starOn;
    }
}

void UILevel::PlayLevel(int i) {
    const int level = i + 1;
    platform::Log::Info("Play level " + std::to_string(level));
    // The level must be chosen before the scene loads, since the game reads levelSelected from the
    // mode.
    if (gameMode) gameMode->levelSelected = level;
    SaveData::SetCurrentLevel(level);
    GetEngine().LoadScene(gameSceneName);
}

void UILevel::Back() {
    GetEngine().LoadScene(menuSceneName);
}

}  // namespace volley
