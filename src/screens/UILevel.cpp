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
    if (parentList == nullptr) return;
    for (int page = 0; page < parentList->ChildCount(); ++page) {
        platform::SceneObject& pageObject = *parentList->Child(page);
        for (int i = 0; i < pageObject.ChildCount(); ++i) listLevelObject.push_back(pageObject.Child(i));
    }
    SetupLevelUI();
}

void UILevel::SetupLevelUI() {
    const int highest = SaveData::GETMAXLEVELUNLOCK();
    for (int i = 0; i < static_cast<int>(listLevelObject.size()); ++i) {
        platform::SceneObject& button = *listLevelObject[static_cast<size_t>(i)];
        platform::SceneObject* labelObject = button.Child(0);
        auto* label = labelObject ? labelObject->GetComponent<platform::UIText>() : nullptr;
        auto* background = button.GetComponent<platform::UIImage>();
        auto* control = button.GetComponent<platform::UIButton>();
        if (label) label->text = std::to_string(i + 1);
        if (i < highest) {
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

void UILevel::UpgradeStarButton(int level, platform::SceneObject& button) {
    const int stars = SaveData::GetStarLevel(level + 1);
    platform::SceneObject* container = button.Child(1);
    if (container == nullptr) return;
    for (int k = 0; k < stars && k < container->ChildCount(); ++k) {
        if (auto* image = container->Child(k)->GetComponent<platform::UIImage>()) image->picture = starOn;
    }
}

void UILevel::PlayLevel(int i) {
    const int level = i + 1;
    platform::Log::Info("Play level " + std::to_string(level));
    if (gameMode) gameMode->levelSelected = level;
    SaveData::SetCurrentLevel(level);
    GetEngine().LoadScene(gameSceneName);
}

void UILevel::Back() {
    GetEngine().LoadScene(menuSceneName);
}

}  // namespace volley
