/*
 * Holds the rows of the field and the state of the game around them. AddLine puts a new row at
 * index 0, so the oldest row is at the back, where RemoveLastLines takes from. Single objects
 * leave through RemoveBlock and whole rows through RemoveLine. GameOver and ContinueGame switch
 * isGameOver, which Save checks before MakeSaveRecord turns the rows into a record.
 */
#include "field/BlockManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameSpeed.h"
#include "field/Block.h"
#include "field/BlockSpawner.h"
#include "field/ExtraBall.h"
#include "persistence/SaveData.h"
#include "persistence/SaveFileError.h"
#include "platform/audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/log/Format.h"
#include "platform/tween/Tweens.h"

namespace volley {

void BlockManager::Enabled() {
    if (gameMode->mode == Mode::Level) {
        levelGame = &levelDesign->list.at(static_cast<size_t>(gameMode->levelSelected));
        // Written into the design list's own entry. levelSelected counts from 0: the first level
        // gets 11 lines, and levelSelected 4 gets 15.
        levelGame->lineAmount = gameMode->levelSelected + 11;
    }
    timeStart = Clock().Now();
    if (gameSpeed) gameSpeed->StartGame();
    if (auto* input = GetEngine().Get<platform::Input>()) input->SetMultiTouchEnabled(false);
}

void BlockManager::Started() {
    EventManager::Instance()->AddListener(EventDelegate<GameOverEvent>(this, &BlockManager::GameOver));
    EventManager::Instance()->AddListener(
        EventDelegate<GameContinueEvent>(this, &BlockManager::ContinueGame));
    blockSize = BlockSpawner::Instance()->blockSize;
}

void BlockManager::GameOver(const GameOverEvent&) {
    // Also keeps a later Save, such as one on losing focus, from writing the finished game back
    // after its removal.
    isGameOver = true;
    // The endless game kept is another game than the day's challenge.
    if (!gameMode->daily) SaveData::RemoveSaveLevel();
}

void BlockManager::ContinueGame(const GameContinueEvent&) {
    // The save removed at game over is not restored here; the next Save writes a new one.
    isGameOver = false;
}

void BlockManager::AddLine(Line newLine) {
    lineBlock.insert(lineBlock.begin(), std::move(newLine));
}

// Each target is taken from where the object stands at the call, so a second call must wait for
// the first move to end. With blockSize 1, an object at y 5 heads for 4; called again at 4.5 it
// would head for 3.5, off the grid.
void BlockManager::MoveLineDown() {
    platform::Tweens& tweens = *GetEngine().Get<platform::Tweens>();
    for (Line& line : lineBlock) {
        for (platform::SceneObject* object : line) {
            const platform::Vec2 p = object->Position();
            tweens.MoveTo(*object, {p.x, p.y - blockSize}, kMoveSeconds);
        }
    }
}

void BlockManager::MoveLineUp() {
    for (Line& line : lineBlock) {
        for (platform::SceneObject* object : line) {
            const platform::Vec2 p = object->Position();
            object->SetPosition({p.x, p.y + blockSize});
        }
    }
}

// Only takes the object out of its row; switching it off is left to the caller, as
// Block::ContactBegan does right after.
void BlockManager::RemoveBlock(platform::SceneObject& _block) {
    for (size_t i = 0; i < lineBlock.size(); ++i) {
        Line& line = lineBlock[i];
        auto found = std::find(line.begin(), line.end(), &_block);
        if (found == line.end()) continue;
        line.erase(found);
        if (line.empty()) lineBlock.erase(lineBlock.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void BlockManager::RemoveLine(int lineID) {
    if (lineID < 0 || lineID >= GetTotalLine()) return;
    // Deactivating returns each object to the pool; take the line out first so nothing walks a
    // line that changes under it.
    Line line = std::move(lineBlock[static_cast<size_t>(lineID)]);
    lineBlock.erase(lineBlock.begin() + lineID);
    for (platform::SceneObject* object : line) object->SetActive(false);
}

void BlockManager::RemoveLastLines(int amountLine) {
    for (int i = 0; i < amountLine; ++i) {
        if (lineBlock.empty()) return;
        // The last index is worked out anew each time because every removal shortens the list: of
        // 7 rows, an amountLine of 3 takes 6, 5 and 4.
        RemoveLine(GetTotalLine() - 1);
    }
    if (auto* sound = GetEngine().Get<platform::SoundManager>()) sound->PlaySound(removeRowsSound);
}

bool BlockManager::isClearAllBlock() {
    platform::Log::Info("total row : " + std::to_string(lineBlock.size()));
    return FieldIsClear();
}

std::int32_t BlockManager::GetStarFinishLevel() {
    const double t = Clock().Now() - timeStart;
    platform::Log::Info("finish time : " + platform::ShortestFloat(static_cast<float>(t)));
    // The longer time is tested first, so time1Star must not be below time2Star. With 60 and 30, a
    // finish at 45 passes the first test and earns 2 stars. levelGame is set by Enabled in Level
    // mode only.
    if (t >= levelGame->time1Star) return 1;
    if (t >= levelGame->time2Star) return 2;
    return 3;
}

// Needs a list that is not empty and rises by point, as the first entry that reaches the number
// wins. With entries 10, 20 and 50, a block at 12 gets the sprite of 20, and one at 80 gets the
// last.
const std::string& BlockManager::GetSpriteByPoint(std::int32_t _point) const {
    const auto& list = blockSpriteList->list;
    for (const BlockSprite& entry : list) {
        if (entry.point >= _point) return entry.sprite;
    }
    return list.back().sprite;
}

LevelData BlockManager::MakeSaveRecord() const {
    LevelData record;
    for (const Line& line : lineBlock) {
        std::vector<ItemSaveData>& saved = record.lines.emplace_back();
        for (const platform::SceneObject* object : line) {
            if (const Block* block = object->GetComponent<Block>()) {
                saved.push_back({PoolID::Block, block->positionInLine, block->point});
            } else {
                // Whatever is not a Block is saved as a pickup, with no hits to count.
                const ExtraBall* pickup = object->GetComponent<ExtraBall>();
                saved.push_back({PoolID::ExtraBall, pickup ? pickup->positionInLine : 0, 0});
            }
        }
    }
    record.userPoint = score;
    record.amountBalls = BlockSpawner::Instance()->ballPoint;
    record.numberOfBalls = launcherBallCount ? launcherBallCount() : 0;
    return record;
}

void BlockManager::Save() {
    // The day's challenge is played in one go: saving it would put it over the endless game kept.
    if (gameMode->mode != Mode::Endless || gameMode->daily || isGameOver) return;
    WriteSave();
}

void BlockManager::WriteSave() {
    try {
        SaveData::SaveLevel(MakeSaveRecord());
    } catch (const SaveFileError& error) {
        // The old file is intact; without the flag a half-written game is never offered.
        platform::Log::Error(std::string("the game could not be saved: ") + error.what());
        return;
    }
    SaveData::AddSaveLevel();
}

// A phone may end an app in the background without another call, so the game is saved as soon as
// focus goes.
void BlockManager::FocusChanged(bool hasFocus) {
    if (!hasFocus) Save();
}

void BlockManager::Frame() {
    const platform::Input* input = GetEngine().Get<platform::Input>();
    if (!input) return;
    if (input->DebugKeyReleased(platform::Key::S)) EventManager::Instance()->QueueEvent(NewTurnEvent{});
    if (input->DebugKeyReleased(platform::Key::W)) MoveLineUp();
    if (input->DebugKeyReleased(platform::Key::X)) Save();
}

// Reads the row added last, at index 0. at() throws on an empty field, so a row must be there.
platform::Vec2 BlockManager::GetLastLinePosition() const {
    return lineBlock.at(0).at(0)->Position();
}

// A lone pickup does not keep the field from being clear, but two pickups do, in one row or in
// two.
bool BlockManager::FieldIsClear() const {
    if (lineBlock.empty()) return true;
    return lineBlock.size() == 1 && lineBlock[0].size() == 1 &&
           lineBlock[0][0]->GetComponent<ExtraBall>() != nullptr;
}

}  // namespace volley
