#pragma once
// The game's only way to the player's progress and settings in the preference store, and to the
// saved endless game. It keeps nothing: every operation reads or writes the store when it is called
// (one key, or the keys of a purchase together).
//
// Wiring: the app opens the store at start-up and hands it over before any scene is loaded,
//     platform::Preferences store(platform::DataFolder::Path() / platform::Preferences::kFileName);
//     volley::SaveData::UseStore(&store);
// and the store must outlive every call. Tests hand over a store in a temporary folder.

#include <cstdint>
#include <optional>
#include <string>

#include "persistence/LevelData.h"

namespace platform {
class Preferences;
}

namespace volley {

class SaveData {
public:
    SaveData() = delete;

    /// The store that every operation reads and writes (not owned; null detaches it). Main thread.
    /// A store that has just replaced a damaged file (Preferences::MovedAside) is given the saved-game
    /// flag when "SavedLevel.xml" holds a whole record, so that the endless game in progress is
    /// resumed; this logs "[SaveData] the saved game in SavedLevel.xml is kept for the fresh
    /// preference store" and "ac". Needs the data folder, not a scene.
    static void UseStore(platform::Preferences* store);
    /// The store in use, or null before UseStore.
    static platform::Preferences* Store();

    /// The saved endless game's file in the data folder.
    static constexpr const char* kSavedGameFile = "SavedLevel.xml";

    /// The key of the sound setting.
    static constexpr const char* SOUND = "SOUND";

    // Every operation below runs on the main thread and throws std::logic_error when no store has
    // been handed over (a wiring fault, never a player's situation).

    static void SetBestScore(std::int32_t newBest);
    static std::int32_t GetBestScore();

    static void SetCurrentItem(std::int32_t ID);
    /// The selected character's id, 0 by default.
    static std::int32_t GetItemSelected();

    /// Adds to the gem balance; no bound is applied. The balance changes in one transaction of the
    /// store, so that two copies of the game on one data folder lose none of each other's changes.
    static void AddGem(std::int32_t gemAdded);
    /// Takes from the gem balance, which may go below 0: callers check the balance first.
    static void SpendGem(std::int32_t gemUsed);
    static std::int32_t GetGem();
    /// Takes `gemUsed` from the balance when it is at least `needed`, in one transaction of the
    /// store; false, and nothing taken, otherwise.
    static bool SpendGemIfAtLeast(std::int32_t needed, std::int32_t gemUsed);
    /// Buys character `ID` for `price` gems: owned, selected and paid for in one transaction of the
    /// store, when the balance is at least `price`; logs "unlock <ID>" then. False, and nothing
    /// changed, when the balance is short.
    static bool BuyItem(std::int32_t ID, std::int32_t price);
    /// Buys accessory `ID` (from 1) for `price` gems: owned, worn and paid for in one transaction,
    /// when the balance is at least `price`; false, and nothing changed, otherwise.
    static bool BuyAccessories(std::int32_t ID, std::int32_t price);

    /// The level being played, 1 by default.
    static std::int32_t GetCurrentLevel();
    /// Logs "set current level : <level>".
    static void SetCurrentLevel(std::int32_t level);

    /// Stores `star` for `level`, whatever was stored before; logs "set star level : <level>".
    static void SetStarLevel(std::int32_t level, std::int32_t star);
    /// The best stars of `level`, 0 when never finished.
    static std::int32_t GetStarLevel(std::int32_t level);

    /// Raises the highest unlocked level by one; logs "unlock new level" first.
    static void UnlockNewLevel();
    /// The highest unlocked level, 1 by default.
    static std::int32_t GETMAXLEVELUNLOCK();

    /// Writes `data` to "SavedLevel.xml" through the scene's DataHandle; leaves the saved-game flag
    /// alone. Throws SaveFileError when the file cannot be written (the old file is then intact): the
    /// caller catches it, leaves the flag unset and goes on.
    static void SaveLevel(const LevelData& data);

    /// True exactly when the saved-game flag holds 1.
    static bool isHaveSaveLevel();
    /// Clears the saved-game flag (stores -1).
    static void RemoveSaveLevel();
    /// The score of the saved endless game that the next endless game resumes, or nothing when there
    /// is none (no flag, or no whole record in "SavedLevel.xml"). Writes no log line.
    static std::optional<std::int32_t> SavedGameScore();
    /// Sets the saved-game flag (stores 1); logs "ac" first.
    static void AddSaveLevel();

    /// Whether character `ID` is owned.
    static bool IsItemUnlock(std::int32_t ID);
    /// Marks character `ID` as owned; logs "unlock <ID>" first.
    static void UnlockItem(std::int32_t ID);

    /// Whether accessory `ID` (from 1) is owned.
    static bool IsAccessoriesUnlock(std::int32_t ID);
    /// Whether accessory `ID` is owned and worn.
    static bool IsAccessoriesEquip(std::int32_t ID);
    /// Marks accessory `ID` owned and worn (buying it uses this too).
    static void EquipAccessories(std::int32_t ID);
    /// Marks accessory `ID` owned and not worn.
    static void UnEquipAccessories(std::int32_t ID);

    static void TurnOffSound();
    static void TurnOnSound();
    /// True unless the sound has been turned off. Read from the store again only after a write to it
    /// (or for another store): it is asked at every block hit.
    static bool IsSoundOn();

    /// What to tell the player when the store's writes have begun to fail since this was last asked
    /// ("Progress could not be saved: the disk is full", or the reason that applies): once for each
    /// failure streak of the store, whose progress meanwhile stays in memory. Empty otherwise, and
    /// without a store.
    static std::string TakeSaveProblem();

    /// The key of the aim guide's switch: -1 off, anything else (or nothing stored) on.
    static constexpr const char* AIMGUIDE = "AIMGUIDE";
    static void SetAimGuide(bool on);
    /// True unless the player has turned the aim guide off; on for a new player.
    static bool IsAimGuideOn();

    /// The key of the automatic speed-up of long turns: -1 off, anything else (or nothing) on.
    static constexpr const char* AUTOSPEED = "AUTOSPEED";
    static void SetAutoSpeedUp(bool on);
    /// True unless the player has turned the speed-up off.
    static bool IsAutoSpeedUpOn();

    /// The key that marks that the player has fired a volley once (1): the first-run hint is then
    /// never shown again.
    static constexpr const char* FIRSTVOLLEY = "FIRSTVOLLEY";
    static void MarkFirstVolley();
    /// Whether the player has ever fired a volley on this device.
    static bool HasFiredVolley();

    /// Whether the platform reports the network reachable; no connection is attempted.
    static bool IsHasInternet();
};

}  // namespace volley
