/*
 * Opens the menu and sends the player into a game or the level select screen. What is chosen
 * reaches the next scene through the shared mode asset; without one the scene still loads.
 */
#include "screens/UIMainMenu.h"

#include "ads/AdsManager.h"
#include "persistence/DailyChallenge.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace volley {

void UIMainMenu::Started() {
    platform::Log::Info("add gem");
    if (SaveData::GetGem() <= 0) SaveData::AddGem(1);
    if (auto* sound = GetEngine().Get<platform::SoundManager>()) sound->MuteMusic(!SaveData::IsSoundOn());
    AdsManager::Instance()->RequestBanner();
}

void UIMainMenu::GotoMainGame() {
    GetEngine().LoadScene(gameSceneName);
    if (!gameMode) return;
    gameMode->mode = Mode::Endless;
    // The asset is shared, so a daily choice left from before must be cleared here.
    gameMode->daily = false;
}

void UIMainMenu::GotoDaily() {
    GetEngine().LoadScene(gameSceneName);
    if (!gameMode) return;
    gameMode->mode = Mode::Endless;
    gameMode->daily = true;
    // The day is fixed at the tap.
    gameMode->dailyDay = DailyChallenge::Today();
}

void UIMainMenu::GotoLevelSelect() {
    GetEngine().LoadScene(levelSelectSceneName);
    if (!gameMode) return;
    gameMode->mode = Mode::Level;
    gameMode->daily = false;
}

}  // namespace volley
