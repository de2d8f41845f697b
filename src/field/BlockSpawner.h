#pragma once
// Makes the field grow: sizes the blocks and walls to the screen, builds the first line or restores
// the saved endless game, and at every new turn moves the field down and adds a line a quarter of a
// second later (after a pause when the field has been cleared). A level stops after its lines.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/GEvent.h"
#include "core/Singleton.h"
#include "persistence/Level.h"
#include "persistence/LevelData.h"
#include "platform/time/Routine.h"

namespace platform {
class SceneObject;
}

namespace volley {

class Block;

class BlockSpawner : public Singleton<BlockSpawner> {
public:
    static constexpr const char* allClearEffect = "Effect/AllClearEffect";
    static constexpr float kNewLineDelay = 0.25f;
    static constexpr float kAllClearPause = 2.0f;

    /// Columns of the field; at least 7, so thinning can never empty a new line.
    std::int32_t blocksInLine = 7;
    /// The reference block whose sprite gives the block width.
    Block* block = nullptr;
    platform::SceneObject* wallLeft = nullptr;
    platform::SceneObject* wallRight = nullptr;
    float blockSize = 0.0f;
    float scaleRatio = 0.0f;
    /// Width of one column in screen pixels.
    float targetSize = 0.0f;
    /// The line value: the number on this line's blocks (or twice it). It stops at the largest
    /// 32-bit value, as do the block numbers made from it.
    std::int32_t ballPoint = 0;
    /// Its height is where new lines appear.
    platform::SceneObject* SpawnPosition = nullptr;
    Level* levelGame = nullptr;
    /// Lines spawned in this game, restored lines included.
    std::int32_t lineAmount = 0;
    /// Gives the launcher its ball count (and its label) as a saved game is rebuilt, before the
    /// first restored line. The game scene connects it to the launcher (the field knows no balls);
    /// empty: the count is left as it is.
    std::function<void(std::int32_t)> resumeLauncherBalls;

    BlockSpawner() = default;
    BlockSpawner(const BlockSpawner&) = delete;

    void CreateNewLine();
    void NewTurn(const NewTurnEvent&);
    platform::Routine DelayNewTurn();
    void LoadSavedLevel();
    void GameOver(const GameOverEvent&);
    /// Listener: after a continue the turns come again.
    void ContinueGame(const GameContinueEvent&);
    bool isSpawnAllLineInLevel() const;
    /// World x of the centre of column `column`.
    float ColumnX(int column) const;
    /// A block carrying `point` (or, for `PoolID::ExtraBall`, a pickup) from the pool, placed in
    /// `column` at height `y`; not yet part of a line. Null when the pool has none to give.
    platform::SceneObject* PlaceInField(PoolID kind, int column, float y, std::int32_t point) const;

    /// The launcher's balls at the start of a game, and the most balls a line could ever bring
    /// (its pickup and a rewarded video, with a wide margin): a saved ball count beyond them for its
    /// line value no game could have reached.
    static constexpr std::int64_t kFirstBalls = 10;
    static constexpr std::int64_t kMostBallsPerLine = 100;

    /// Why a saved record cannot be rebuilt on this field, or nothing when it can: a column outside
    /// the field, a block numbered below 1, a line value below 1, or more balls than any game with
    /// that line value could have.
    std::optional<std::string> CheckSavedRecord(const LevelData& record) const;

protected:
    void Enabled() override;
    void Frame() override;

private:
    void SizeToScreen();
    void PlaceWalls();
    bool MoreLinesToCome() const;
    void StartFresh(const std::string& reason);
    void Rebuild(const LevelData& record);
    /// The launcher's ball count for a resumed game: the saved count when it is at least 1, else
    /// the line value, which older files carry as the ball count.
    static std::int32_t BallsToResume(const LevelData& record);
};

}  // namespace volley
