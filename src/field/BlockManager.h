#pragma once
// The game scene's record of the field: its lines of blocks and pickups, newest first; moving them
// down each turn, taking objects and lines out, the clear test, the score, the game-over state, the
// stars of a finished level, and the saving of an endless game in progress.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GEvent.h"
#include "core/Singleton.h"
#include "persistence/BlockSpriteList.h"
#include "persistence/GameMode.h"
#include "persistence/LevelData.h"
#include "persistence/LevelDesign.h"
#include "platform/engine/Vec2.h"

namespace platform {
class SceneObject;
}

namespace volley {

class GameSpeed;

class BlockManager : public Singleton<BlockManager> {
public:
    using Line = std::vector<platform::SceneObject*>;

    static constexpr float kMoveSeconds = 0.5f;
    static constexpr const char* removeRowsSound = "3rowSound";

    GameMode* gameMode = nullptr;
    LevelDesign* levelDesign = nullptr;
    /// The rules of this game: authored as the endless mode's, replaced by the chosen level.
    Level* levelGame = nullptr;
    std::int32_t score = 0;
    /// Index 0 is the newest line (highest), the last the oldest (lowest); no line is empty.
    std::vector<Line> lineBlock;
    float blockSize = 0.0f;
    BlockSpriteList* blockSpriteList = nullptr;
    /// Game time when the field was enabled: the start of the level timer.
    double timeStart = 0.0;
    bool isGameOver = false;
    /// The launcher's ball count, which the saved game keeps. The game scene connects it to the
    /// launcher (the field knows no balls); empty: the record carries 0, which a resume reads as
    /// "take the line value".
    std::function<std::int32_t()> launcherBallCount;
    /// Not owned. Told that a game starts as the grid is enabled; null: the speed is left alone.
    GameSpeed* gameSpeed = nullptr;

    BlockManager() = default;
    BlockManager(const BlockManager&) = delete;

    void AddLine(Line newLine);
    /// Moves every object one block size down over 0.5 s of game time.
    void MoveLineDown();
    void MoveLineUp();
    /// Takes one object out of its line (and the line out when it empties); does not deactivate it.
    void RemoveBlock(platform::SceneObject& _block);
    void RemoveLine(int lineID);
    void RemoveLastLines(int amountLine);
    /// Whether the field counts as clear, writing the "total row : " log line first.
    bool isClearAllBlock();
    /// Whether the field counts as clear: no line, or one line holding one pickup. Writes no log
    /// line, so that the bot and other readers can ask without adding to the game's log.
    bool FieldIsClear() const;
    std::int32_t GetStarFinishLevel();
    /// The picture of the first sprite-list entry whose threshold is at least `_point`, else the last.
    const std::string& GetSpriteByPoint(std::int32_t _point) const;
    /// Writes an endless game in progress to the saved-game file and sets the saved-game flag.
    void Save();
    void GameOver(const GameOverEvent&);
    /// Listener: the game goes on after a continue (the saved game is written again at the next exit).
    void ContinueGame(const GameContinueEvent&);
    int GetTotalLine() const { return static_cast<int>(lineBlock.size()); }
    float GetBlockSize() const { return blockSize; }
    platform::Vec2 GetLastLinePosition() const;
    /// The record that Save writes for the field as it stands.
    LevelData MakeSaveRecord() const;

protected:
    void Enabled() override;
    void Started() override;
    void Frame() override;
    void FocusChanged(bool hasFocus) override;

private:
    void WriteSave();
};

}  // namespace volley
