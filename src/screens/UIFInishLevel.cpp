#include "screens/UIFInishLevel.h"

#include <algorithm>
#include <string>

#include "core/GameSpeed.h"
#include "field/BlockManager.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace volley {

void UIFInishLevel::Enabled() {
    BlockManager& grid = *BlockManager::Instance();
    // Taken again from the clock now, not from the finish event: the popup shows the time it opens at.
    LightStars(grid.GetStarFinishLevel());
    const std::int32_t level = grid.gameMode->levelSelected;
    if (levelText != nullptr) levelText->text = "Level " + std::to_string(level);
    platform::Log::Info("max level : " + std::to_string(SaveData::GETMAXLEVELUNLOCK()));
    if (level == SaveData::GETMAXLEVELUNLOCK()) SaveData::UnlockNewLevel();
}

void UIFInishLevel::LightStars(int earned) {
    const int lit = std::clamp(earned, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < lit; ++i) {
        platform::SceneObject* star = stars[static_cast<size_t>(i)];
        if (star == nullptr) continue;
        if (auto* image = star->GetComponent<platform::UIImage>()) image->picture = starOn;
    }
}

bool UIFInishLevel::HasNextLevel() const {
    const BlockManager& grid = *BlockManager::Instance();
    if (grid.gameMode == nullptr || grid.levelDesign == nullptr) return false;
    // Entry n of the level design asset is level n; the grid would fail on a level without an entry.
    const std::int64_t next = static_cast<std::int64_t>(grid.gameMode->levelSelected) + 1;
    return next >= 1 && next < static_cast<std::int64_t>(grid.levelDesign->list.size());
}

void UIFInishLevel::NextLevel() {
    GameMode& gameMode = *BlockManager::Instance()->gameMode;
    if (!HasNextLevel()) {
        platform::Log::Info("no level after : " + std::to_string(gameMode.levelSelected));
        return;
    }
    gameMode.levelSelected += 1;
    SaveData::SetCurrentLevel(gameMode.levelSelected);
    GetEngine().LoadScene(gameSceneName);
}

void UIFInishLevel::Disabled() {
    if (gameSpeed) gameSpeed->Resume();
}

}  // namespace volley
