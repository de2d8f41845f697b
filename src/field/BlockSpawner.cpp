#include "field/BlockSpawner.h"

#include <algorithm>
#include <vector>

#include "core/EventManager.h"
#include "core/PoolingSystem.h"
#include "core/SaturatingInt.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/ExtraBall.h"
#include "persistence/DataHandle.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/input/Input.h"
#include "platform/log/Format.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace volley {

void BlockSpawner::Enabled() {
    SizeToScreen();
    levelGame = BlockManager::Instance()->levelGame;
    const GameMode& mode = *BlockManager::Instance()->gameMode;
    // The day's challenge always starts from its own first line.
    if (SaveData::isHaveSaveLevel() && mode.mode == Mode::Endless && !mode.daily) {
        platform::Log::Info("load old level");
        LoadSavedLevel();
    } else {
        platform::Log::Info("new level");
        CreateNewLine();
    }
    EventManager* bus = EventManager::Instance();
    bus->AddListener(EventDelegate<NewTurnEvent>(this, &BlockSpawner::NewTurn));
    bus->AddListener(EventDelegate<GameOverEvent>(this, &BlockSpawner::GameOver));
    bus->AddListener(EventDelegate<GameContinueEvent>(this, &BlockSpawner::ContinueGame));
    PlaceWalls();
}

void BlockSpawner::SizeToScreen() {
    const platform::Vec2 screen = platform::Screen::SizeOf(GetEngine());
    const float aspect = platform::Camera::Main(GetScene())->Aspect();
    blockSize = block->Owner().GetComponent<platform::SpriteRenderer>()->Bounds().Width() * 100.0f;
    platform::Log::Info("aspect : " + platform::ShortestFloat(aspect));
    targetSize = static_cast<float>(static_cast<int>(screen.x) / blocksInLine);
    // 0.5625 is the 9:16 portrait aspect at which blocks keep the template's scale.
    scaleRatio = aspect / 0.5625f;
    platform::Log::Info("ratio : " + platform::ShortestFloat(aspect));
    platform::Log::Info("target size : " + platform::ShortestFloat(targetSize));
    platform::Log::Info("blockSize : " + platform::ShortestFloat(blockSize));
    blockSize = blockSize / 100.0f * scaleRatio;
    platform::Log::Info("scale ratio : " + platform::ShortestFloat(scaleRatio));
}

void BlockSpawner::PlaceWalls() {
    const platform::Vec2 screen = platform::Screen::SizeOf(GetEngine());
    const float edge = platform::Camera::Main(GetScene())->ScreenToWorld(screen).x;
    const float y = wallLeft->Position().y;
    wallLeft->SetPosition({-0.6f - edge, y});
    wallRight->SetPosition({edge + 0.6f, y});
}

float BlockSpawner::ColumnX(int column) const {
    const float screenX = targetSize * 0.5f + static_cast<float>(column) * targetSize;
    return platform::Camera::Main(GetScene())->ScreenToWorld({screenX, 0.0f}).x;
}

void BlockSpawner::CreateNewLine() {
    ++lineAmount;
    ballPoint = SaturatingAdd(ballPoint, levelGame->blockPointIncrease);
    platform::Random& random = GetEngine().RandomNumbers();
    PoolingSystem* pool = PoolingSystem::Instance();
    BlockManager::Line newLine;

    // Drawn once per line, in this order, so all blocks of a line carry the same number.
    const int gap = random.Range(0, blocksInLine);
    const int extraRoll = random.Range(0, 101);
    platform::SceneObject* pickup = pool->CreateNewObjectInPool(PoolID::ExtraBall);
    const int doubleRoll = random.Range(0, 101);
    const std::int32_t number = static_cast<float>(doubleRoll) <= levelGame->blockPointRate
                                    ? SaturatingAdd(ballPoint, ballPoint)
                                    : ballPoint;

    const float y = SpawnPosition->Position().y;
    for (int i = 0; i < blocksInLine; ++i) {
        const platform::Vec2 at{ColumnX(i), y};
        if (i != gap) {
            if (platform::SceneObject* object = PlaceInField(PoolID::Block, i, y, number))
                newLine.push_back(object);
        } else if (pickup && extraRoll <= levelGame->extraBallRate) {
            pickup->SetPosition(at);
            pickup->GetComponent<ExtraBall>()->positionInLine = gap;
            newLine.push_back(pickup);
        } else if (pickup) {
            // Returned explicitly, as the thinned blocks are: a pickup made this frame is not
            // armed yet, and deactivating it alone would strand it outside the pool.
            pool->InActiveObject(*pickup);
            pickup->SetActive(false);
        }
    }

    // Thin the line out: 2 to 5 attempts, each removing the block it draws (never the pickup).
    const int count = random.Range(1, 5);
    for (int attempt = 0; attempt < count + 1 && !newLine.empty(); ++attempt) {
        const int index = random.Range(0, static_cast<int>(newLine.size()));
        platform::SceneObject* drawn = newLine[static_cast<size_t>(index)];
        if (drawn == pickup) continue;
        newLine.erase(newLine.begin() + index);
        // Returned explicitly: it was handed out this very frame, before its return is reported.
        pool->InActiveObject(*drawn);
        drawn->SetActive(false);
    }
    BlockManager::Instance()->AddLine(std::move(newLine));
}

bool BlockSpawner::MoreLinesToCome() const {
    return levelGame->lineAmount == -1 || lineAmount < levelGame->lineAmount;
}

void BlockSpawner::NewTurn(const NewTurnEvent&) {
    platform::Log::Info("New turn");
    if (BlockManager::Instance()->isClearAllBlock()) {
        platform::Log::Info("all clear");
        StartRoutine(DelayNewTurn());
        return;
    }
    platform::Log::Info("not clear");
    BlockManager::Instance()->MoveLineDown();
    if (MoreLinesToCome()) ScheduleCall(kNewLineDelay, [this] { CreateNewLine(); });
}

platform::Routine BlockSpawner::DelayNewTurn() {
    platform::Log::Info("all clear effect");
    if (BlockManager::Instance()->gameMode->mode == Mode::Endless) {
        if (platform::SceneObject* effect = platform::TemplateLibrary::Load(GetScene(), allClearEffect)) {
            GetScene().Instantiate(*effect, effect->Position());
        } else {
            platform::Log::Warning(std::string(allClearEffect) + " is not packaged");
        }
    }
    co_await platform::WaitSeconds{kAllClearPause};
    BlockManager::Instance()->MoveLineDown();
    if (MoreLinesToCome()) ScheduleCall(kNewLineDelay, [this] { CreateNewLine(); });
}

void BlockSpawner::GameOver(const GameOverEvent&) {
    EventManager::Instance()->RemoveListener(EventDelegate<NewTurnEvent>(this, &BlockSpawner::NewTurn));
}

void BlockSpawner::ContinueGame(const GameContinueEvent&) {
    EventManager* bus = EventManager::Instance();
    const EventDelegate<NewTurnEvent> listener(this, &BlockSpawner::NewTurn);
    // Added again only where the game over took it away.
    if (!bus->HasListener(listener)) bus->AddListener(listener);
}

bool BlockSpawner::isSpawnAllLineInLevel() const {
    return ballPoint >= levelGame->lineAmount;
}

std::optional<std::string> BlockSpawner::CheckSavedRecord(const LevelData& record) const {
    // The line value grows from the first line on, so a game in progress never saves one below 1;
    // resumed with it, the launcher would have no ball, no turn would end and the stuck game would be
    // saved again at every exit.
    if (record.amountBalls < 1) return "the line value is " + std::to_string(record.amountBalls);
    // Each line brings at most one pickup, worth 1 + the character's ball bonus (at most 3 with the
    // authored characters), and a rewarded video one ball more; the line value grows by at least 1 a
    // line. A count beyond kMostBallsPerLine a line, over the launcher's first balls, no game can
    // reach: resumed, 2147483647 balls launch one every 0.1 s and the turn never ends.
    const std::int64_t reachable =
        kFirstBalls + (static_cast<std::int64_t>(record.amountBalls) + 1) * kMostBallsPerLine;
    if (record.numberOfBalls > reachable) return "the ball count is " + std::to_string(record.numberOfBalls);
    for (const auto& line : record.lines) {
        for (const ItemSaveData& item : line) {
            if (item.positionInLine < 0 || item.positionInLine >= blocksInLine) {
                return "column " + std::to_string(item.positionInLine) + " is outside the field";
            }
            if (item.item != PoolID::ExtraBall && item.point < 1) {
                return "a block has the number " + std::to_string(item.point);
            }
        }
    }
    return std::nullopt;
}

void BlockSpawner::LoadSavedLevel() {
    LevelData record;
    try {
        record = DataHandle::Instance()->LoadData<LevelData>("SavedLevel");
    } catch (const SaveFileError& error) {
        StartFresh(error.what());
        return;
    }
    if (auto problem = CheckSavedRecord(record)) {
        StartFresh(*problem);
        return;
    }
    Rebuild(record);
}

void BlockSpawner::StartFresh(const std::string& reason) {
    // Nothing of the record has been applied yet, so the new game starts whole.
    platform::Log::Warning("the saved game cannot be resumed (" + reason + "), new level");
    SaveData::RemoveSaveLevel();
    CreateNewLine();
}

std::int32_t BlockSpawner::BallsToResume(const LevelData& record) {
    // The launcher's own count keeps the balls earned from pickups, bonuses and rewards; a file
    // without it (an older writer) or with an impossible one falls back to the line value.
    return record.numberOfBalls >= 1 ? record.numberOfBalls : record.amountBalls;
}

void BlockSpawner::Rebuild(const LevelData& record) {
    BlockManager::Instance()->score = record.userPoint;
    ballPoint = record.amountBalls;
    if (resumeLauncherBalls) resumeLauncherBalls(BallsToResume(record));
    if (record.lines.empty()) {
        CreateNewLine();
        return;
    }
    for (int index = static_cast<int>(record.lines.size()) - 1; index >= 0; --index) {
        ++lineAmount;
        const float y = SpawnPosition->Position().y - static_cast<float>(index) * blockSize;
        BlockManager::Line line;
        for (const ItemSaveData& item : record.lines[static_cast<size_t>(index)]) {
            const PoolID kind = item.item == PoolID::ExtraBall ? PoolID::ExtraBall : PoolID::Block;
            if (platform::SceneObject* object = PlaceInField(kind, item.positionInLine, y, item.point))
                line.push_back(object);
        }
        if (!line.empty()) BlockManager::Instance()->AddLine(std::move(line));
    }
}

platform::SceneObject* BlockSpawner::PlaceInField(PoolID kind, int column, float y,
                                                  std::int32_t point) const {
    platform::SceneObject* object = PoolingSystem::Instance()->CreateNewObjectInPool(kind);
    if (!object) return nullptr;
    object->SetPosition({ColumnX(column), y});
    if (kind == PoolID::ExtraBall) {
        object->GetComponent<ExtraBall>()->positionInLine = column;
    } else {
        Block* block = object->GetComponent<Block>();
        block->positionInLine = column;
        block->SetPoint(point);
    }
    return object;
}

void BlockSpawner::Frame() {
    const platform::Input* input = GetEngine().Get<platform::Input>();
    if (input && input->DebugKeyReleased(platform::Key::Space)) CreateNewLine();
}

}  // namespace volley
