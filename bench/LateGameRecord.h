#pragma once
// The late game that the window's and the headless late-game benchmarks resume: as many lines of
// blocks as fit above the dead line, a pickup in each line, the numbers high enough that no block
// breaks while timed, saved as the game's own "SavedLevel.xml" record.

#include <vector>

#include "persistence/LevelData.h"
#include "scenes/MainGameScene.h"

namespace bench {

/// How many lines of blocks fit between the spawn line and the dead line for blocks of `size` (the
/// dead line's trigger is 0.05 thick around its height; a block inside it ends the game).
inline int LinesThatFit(float size) {
    using Layout = volley::MainGameLayout;
    const float halfCollider = size * Layout::kBlockColliderFraction * 0.5f;
    int lines = 0;
    while (Layout::kSpawnY - static_cast<float>(lines) * size - halfCollider > Layout::kDeadLineY + 0.05f)
        ++lines;
    return lines;
}

/// The saved game: `lines` lines of `columns`, newest first, a pickup in each line, the blocks
/// numbered from `firstPoint` up, and `balls` balls to launch.
inline volley::LevelData LateGameRecord(int lines, int columns, int firstPoint, int balls) {
    volley::LevelData record;
    for (int line = 0; line < lines; ++line) {
        std::vector<volley::ItemSaveData> items;
        const int pickupColumn = (line * 3) % columns;
        for (int column = 0; column < columns; ++column) {
            if (column == pickupColumn) {
                items.push_back({volley::PoolID::ExtraBall, column, 0});
            } else {
                items.push_back({volley::PoolID::Block, column, firstPoint + 97 * line + 13 * column});
            }
        }
        record.lines.push_back(items);
    }
    record.userPoint = 250000;
    record.amountBalls = 900;
    record.numberOfBalls = balls;
    return record;
}

}  // namespace bench
