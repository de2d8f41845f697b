/*
 * Polls the game scene each frame and writes the level, the lines to come and the star countdown
 * into four labels. Nothing is stored here: the values come from the BlockManager, the
 * BlockSpawner and the engine's clock. After the game is over the labels keep their last texts.
 */
#include "screens/LevelHud.h"

#include <algorithm>
#include <cmath>

#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "persistence/GameMode.h"
#include "persistence/Level.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/UIText.h"

namespace volley {
namespace {

void SetText(platform::UIText* label, const std::string& text) {
    // Called each frame, so it assigns only when the text differs.
    if (label && label->text != text) label->text = text;
}

}  // namespace

std::string LevelHud::LinesCaption(std::int32_t linesToCome) {
    if (linesToCome <= 0) return "ALL LINES IN";
    return std::to_string(linesToCome) + (linesToCome == 1 ? " LINE TO GO" : " LINES TO GO");
}

std::string LevelHud::TimeLeft(double seconds) {
    // 64.2 seconds round up to 65 and read "1:05"; a negative time counts as 0.
    const long long whole = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    const long long rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void LevelHud::Frame() {
    // The grid and the spawner are the game scene's; a HUD built without them shows nothing.
    platform::Scene& scene = GetScene();
    const BlockManager* grid = scene.FindComponent<BlockManager>();
    const BlockSpawner* spawner = scene.FindComponent<BlockSpawner>();
    if (!grid || !spawner || !grid->gameMode || !grid->levelGame || grid->isGameOver) return;
    SetText(levelText, "Level " + std::to_string(grid->gameMode->levelSelected));
    SetText(linesText, LinesCaption(grid->levelGame->lineAmount - spawner->ballPoint));
    const double taken = GetEngine().Clock().Now() - grid->timeStart;
    const Level& level = *grid->levelGame;
    // The limits count seconds from timeStart: with time2Star at 60 and 18.5 taken, 41.5 are left
    // and show as "0:42". At exactly 60 the next branch applies.
    if (taken < level.time2Star) {
        SetText(starText, "3 STARS IN");
        SetText(starTimeText, TimeLeft(level.time2Star - taken));
    } else if (taken < level.time1Star) {
        SetText(starText, "2 STARS IN");
        SetText(starTimeText, TimeLeft(level.time1Star - taken));
    } else {
        SetText(starText, "STARS");
        SetText(starTimeText, "1");
    }
}

}  // namespace volley
