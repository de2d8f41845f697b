/*
 * Collects the state of a running game into one JSON text. Values come from three places: the
 * parts of the scene that the view exposes, the engine's scene, clock and frame count, and the
 * stored progress read through SaveData. The helpers at the top turn the field's lines and the
 * owned items into arrays. Parts that the scene lacks, such as the grid in a menu, are reported as
 * 0, false or an empty array, so the keys are the same in every report.
 */
#include "app/StateReport.h"

#include <nlohmann/json.hpp>

#include "app/GameView.h"
#include "balls/BallSpawner.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "field/ExtraBall.h"
#include "persistence/ConfigAssets.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "screens/UIManager.h"

namespace volley {
namespace {

// ordered_json keeps keys in the order they are inserted, here and in the whole report, where the
// plain json type would sort them by name.
nlohmann::ordered_json Item(const char* kind, int column, int point) {
    nlohmann::ordered_json item;
    item["kind"] = kind;
    item["column"] = column;
    item["point"] = point;
    return item;
}

nlohmann::ordered_json LineReport(const BlockManager::Line& line) {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const platform::SceneObject* object : line) {
        // An object is asked for a Block first and for an ExtraBall only if it has none; one with
        // neither is left out. A block in column 3 with 12 points becomes
        // {"kind":"Block","column":3,"point":12}, and a pickup has 0 points.
        if (const Block* block = object->GetComponent<Block>()) {
            objects.push_back(Item("Block", block->positionInLine, block->point));
        } else if (const ExtraBall* pickup = object->GetComponent<ExtraBall>()) {
            objects.push_back(Item("ExtraBall", pickup->positionInLine, 0));
        }
    }
    return objects;
}

/// The indices of the characters of the list that the store says are owned.
nlohmann::ordered_json OwnedCharacters(ConfigAssets& assets) {
    nlohmann::ordered_json owned = nlohmann::ordered_json::array();
    const int count = static_cast<int>(assets.GetPlayerList().list.size());
    // Character indices start at 0, unlike the accessory ids below, which run from 1 up to and
    // including the count.
    for (int i = 0; i < count; ++i) {
        if (SaveData::IsItemUnlock(i)) owned.push_back(i);
    }
    return owned;
}

/// The ids (from 1) of the accessories that the store says are owned.
nlohmann::ordered_json OwnedAccessories(ConfigAssets& assets) {
    nlohmann::ordered_json owned = nlohmann::ordered_json::array();
    const int count = static_cast<int>(assets.GetAccessories().size());
    for (int id = 1; id <= count; ++id) {
        if (SaveData::IsAccessoriesUnlock(id)) owned.push_back(id);
    }
    return owned;
}

}  // namespace

std::string StateReport(platform::Engine& engine, const GameView& view, ConfigAssets& assets) {
    const GameMode& mode = assets.GetGameMode();
    nlohmann::ordered_json report;
    report["scene"] = engine.HasActiveScene() ? engine.ActiveScene().Name() : "";
    report["mode"] = mode.mode == Mode::Endless ? "Endless" : "Level";
    // The selected level may still be set from earlier, so outside Level mode 0 is written
    // instead.
    report["level"] = mode.mode == Mode::Level ? mode.levelSelected : 0;

    const BlockManager* grid = view.Grid();
    const BallSpawner* launcher = view.Launcher();
    report["score"] = grid ? grid->score : 0;
    report["bestScore"] = SaveData::GetBestScore();
    report["gems"] = SaveData::GetGem();
    report["balls"] = launcher ? launcher->numberOfBalls : 0;
    report["gameOver"] = grid ? grid->isGameOver : false;
    const UIManager* hud =
        engine.HasActiveScene() ? engine.ActiveScene().FindComponent<UIManager>() : nullptr;
    report["newBest"] = hud ? hud->NewBest() : false;
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // Without a grid the array stays empty, so "lines" is [] rather than null.
    if (grid) {
        for (const auto& line : grid->lineBlock) lines.push_back(LineReport(line));
    }
    report["lines"] = lines;
    report["frames"] = engine.FrameCount();
    report["turns"] = view.TurnsEnded();
    report["gameSpeed"] = engine.Clock().SpeedFactor();
    const BallCollector* collector = view.Collector();
    // The collector is asked only in Level mode and when it exists. Stars stored for the level by
    // an earlier win therefore do not show while it is being played again.
    const bool finished = mode.mode == Mode::Level && collector && collector->LevelFinished();
    report["stars"] = finished ? SaveData::GetStarLevel(mode.levelSelected) : 0;
    const std::string_view panel = view.OpenPanel();
    // Both branches must have one type, so each is wrapped as JSON: no open panel gives null, not
    // an empty string.
    report["panel"] =
        panel.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(panel));
    report["blockHits"] = view.BlockHits();
    // How far the game went: its lines so far against the level's (-1 for the endless mode), and
    // its game time to the finish or the game over.
    report["levelLines"] = grid && grid->levelGame ? grid->levelGame->lineAmount : 0;
    const BlockSpawner* spawner = view.Spawner();
    // Counts the spawner's lines, to be read against "levelLines" above; the lines still on the
    // field are the ones in "lines".
    report["linesSpawned"] = spawner ? spawner->lineAmount : 0;
    report["playTime"] = view.PlayTime();
    report["maxLevelUnlock"] = SaveData::GETMAXLEVELUNLOCK();
    report["selectedCharacter"] = SaveData::GetItemSelected();
    report["ownedCharacters"] = OwnedCharacters(assets);
    report["ownedAccessories"] = OwnedAccessories(assets);
    // dump without an indent puts the whole object on a single line, with no line break at its
    // end.
    return report.dump();
}

}  // namespace volley
