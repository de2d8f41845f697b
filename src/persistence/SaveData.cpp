#include "persistence/SaveData.h"

#include <stdexcept>
#include <string>

#include "persistence/DataHandle.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace volley {
namespace {

constexpr const char* kBestScore = "BESTSCORE";
constexpr const char* kGem = "GEM";
constexpr const char* kItemSelected = "ITEM_SELECTED";
constexpr const char* kItem = "ITEM";
constexpr const char* kAccessoriesEquip = "ACCESSORIES_EQUIP";
constexpr const char* kCurrentLevel = "CURRENTLEVEL";
constexpr const char* kMaxLevelUnlock = "MAXLEVELUNLOCK";
constexpr const char* kStarLevel = "STARLEVEL";
constexpr const char* kSaveLevel = "SAVELEVEL";
constexpr const char* kSavedLevelFile = SaveData::kSavedGameFile;
constexpr const char* kSavedLevelName = "SavedLevel";

platform::Preferences* store = nullptr;

platform::Preferences& Prefs() {
    if (store == nullptr)
        throw std::logic_error("SaveData has no preference store: call SaveData::UseStore first");
    return *store;
}

std::int32_t Get(const std::string& key, std::int32_t fallback) {
    return Prefs().GetInt(key, fallback);
}
void Set(const std::string& key, std::int32_t value) {
    Prefs().SetInt(key, value);
}

/// The negation of a 32-bit value, wrapping around as the stored integers do (-min is min).
std::int32_t Negated(std::int32_t value) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

/// A key that carries a number: the prefix, then the number in plain decimal.
std::string Numbered(const char* prefix, std::int32_t number) {
    return prefix + std::to_string(number);
}

/// A store that has just replaced a damaged one knows nothing of the endless game in the saved-game
/// file, which lives apart and is likely whole; without the flag the next endless game would start
/// afresh and the player's game would be lost with the damaged store. The flag is set once: a fresh
/// store that holds the key has already been given it (or the game has cleared it since).
void KeepTheSavedGameOfADamagedStore(platform::Preferences& fresh) {
    if (fresh.MovedAside().empty() || fresh.HasKey(kSaveLevel)) return;
    if (!DataHandle::TryLoadData<LevelData>(kSavedLevelName)) return;
    platform::Log::Info("[SaveData] the saved game in " + std::string(kSavedLevelFile) +
                        " is kept for the fresh preference store");
    SaveData::AddSaveLevel();
}

}  // namespace

void SaveData::UseStore(platform::Preferences* newStore) {
    store = newStore;
    if (store != nullptr) KeepTheSavedGameOfADamagedStore(*store);
}
platform::Preferences* SaveData::Store() {
    return store;
}

void SaveData::SetBestScore(std::int32_t newBest) {
    Set(kBestScore, newBest);
}
std::int32_t SaveData::GetBestScore() {
    return Get(kBestScore, 0);
}

void SaveData::SetCurrentItem(std::int32_t ID) {
    Set(kItemSelected, ID);
}
std::int32_t SaveData::GetItemSelected() {
    return Get(kItemSelected, 0);
}

// A balance is changed in the store's own transaction, never read here and written back: another
// copy of the game on the same data folder may change it in between.
void SaveData::AddGem(std::int32_t gemAdded) {
    Prefs().AddInt(kGem, gemAdded, 0);
}
void SaveData::SpendGem(std::int32_t gemUsed) {
    Prefs().AddInt(kGem, Negated(gemUsed), 0);
}
bool SaveData::SpendGemIfAtLeast(std::int32_t needed, std::int32_t gemUsed) {
    return Prefs().ApplyIfAtLeast(kGem, 0, needed,
                                  platform::Preferences::Changes().Add(kGem, Negated(gemUsed), 0));
}
bool SaveData::BuyItem(std::int32_t ID, std::int32_t price) {
    platform::Preferences::Changes purchase;
    purchase.Set(Numbered(kItem, ID), 1).Set(kItemSelected, ID).Add(kGem, Negated(price), 0);
    if (!Prefs().ApplyIfAtLeast(kGem, 0, price, purchase)) return false;
    platform::Log::Info("unlock " + std::to_string(ID));
    return true;
}
bool SaveData::BuyAccessories(std::int32_t ID, std::int32_t price) {
    platform::Preferences::Changes purchase;
    purchase.Set(Numbered(kAccessoriesEquip, ID), 1).Add(kGem, Negated(price), 0);
    return Prefs().ApplyIfAtLeast(kGem, 0, price, purchase);
}
std::int32_t SaveData::GetGem() {
    return Get(kGem, 0);
}

std::int32_t SaveData::GetCurrentLevel() {
    return Get(kCurrentLevel, 1);
}
void SaveData::SetCurrentLevel(std::int32_t level) {
    platform::Log::Info("set current level : " + std::to_string(level));
    Set(kCurrentLevel, level);
}

void SaveData::SetStarLevel(std::int32_t level, std::int32_t star) {
    platform::Log::Info("set star level : " + std::to_string(level));
    Set(Numbered(kStarLevel, level), star);
}
std::int32_t SaveData::GetStarLevel(std::int32_t level) {
    return Get(Numbered(kStarLevel, level), 0);
}

void SaveData::UnlockNewLevel() {
    platform::Log::Info("unlock new level");
    Prefs().AddInt(kMaxLevelUnlock, 1, 1);
}
std::int32_t SaveData::GETMAXLEVELUNLOCK() {
    return Get(kMaxLevelUnlock, 1);
}

void SaveData::SaveLevel(const LevelData& data) {
    DataHandle::Instance()->SaveData<LevelData>(kSavedLevelFile, data);
}

bool SaveData::isHaveSaveLevel() {
    return Get(kSaveLevel, 0) == 1;
}
void SaveData::RemoveSaveLevel() {
    Set(kSaveLevel, -1);
}
void SaveData::AddSaveLevel() {
    platform::Log::Info("ac");
    Set(kSaveLevel, 1);
}

bool SaveData::IsItemUnlock(std::int32_t ID) {
    return Get(Numbered(kItem, ID), 0) != 0;
}
void SaveData::UnlockItem(std::int32_t ID) {
    platform::Log::Info("unlock " + std::to_string(ID));
    Set(Numbered(kItem, ID), 1);
}

bool SaveData::IsAccessoriesUnlock(std::int32_t ID) {
    return Get(Numbered(kAccessoriesEquip, ID), 0) != 0;
}
bool SaveData::IsAccessoriesEquip(std::int32_t ID) {
    const std::int32_t value = Get(Numbered(kAccessoriesEquip, ID), 0);
    return value != -1 && value != 0;
}
void SaveData::EquipAccessories(std::int32_t ID) {
    Set(Numbered(kAccessoriesEquip, ID), 1);
}
void SaveData::UnEquipAccessories(std::int32_t ID) {
    Set(Numbered(kAccessoriesEquip, ID), -1);
}

void SaveData::TurnOffSound() {
    Set(SOUND, -1);
}
void SaveData::TurnOnSound() {
    Set(SOUND, 1);
}
bool SaveData::IsSoundOn() {
    // Every block hit asks, hundreds of times a frame late in a game, and a read of the store is a
    // query of its file. The setting is therefore read again only when the store has been written
    // or is another store. Only another copy of the game on the same data folder could change it
    // unseen; its choice reaches this copy's hit sounds at this copy's next write.
    static std::uint64_t readAt = 0;  // versions start at 1
    static bool on = true;
    platform::Preferences& prefs = Prefs();
    if (readAt != prefs.Version()) {
        on = Get(SOUND, 0) != -1;
        readAt = prefs.Version();
    }
    return on;
}

std::string SaveData::TakeSaveProblem() {
    static const platform::Preferences* toldOf = nullptr;
    static std::uint64_t toldStreaks = 0;
    if (store == nullptr) return {};
    if (toldOf != store) {
        toldOf = store;
        toldStreaks = 0;
    }
    if (store->FailureStreaks() == toldStreaks || store->CurrentFault() == platform::Preferences::Fault::None)
        return {};
    toldStreaks = store->FailureStreaks();
    using Fault = platform::Preferences::Fault;
    const char* reason = "the progress file cannot be written";
    switch (store->CurrentFault()) {
        case Fault::DiskFull:
            reason = "the disk is full";
            break;
        case Fault::Busy:
            reason = "another program is holding the progress file";
            break;
        case Fault::ReadOnly:
            reason = "the progress file is read-only";
            break;
        default:
            break;
    }
    return std::string("Progress could not be saved: ") + reason;
}

std::optional<std::int32_t> SaveData::SavedGameScore() {
    if (!isHaveSaveLevel()) return std::nullopt;
    const std::optional<LevelData> record = DataHandle::TryLoadData<LevelData>(kSavedLevelName);
    if (!record) return std::nullopt;
    return record->userPoint;
}

void SaveData::SetAimGuide(bool on) {
    Set(AIMGUIDE, on ? 1 : -1);
}
bool SaveData::IsAimGuideOn() {
    return Get(AIMGUIDE, 0) != -1;
}

void SaveData::SetAutoSpeedUp(bool on) {
    Set(AUTOSPEED, on ? 1 : -1);
}
bool SaveData::IsAutoSpeedUpOn() {
    return Get(AUTOSPEED, 0) != -1;
}

void SaveData::MarkFirstVolley() {
    Set(FIRSTVOLLEY, 1);
}
bool SaveData::HasFiredVolley() {
    return Get(FIRSTVOLLEY, 0) == 1;
}

bool SaveData::IsHasInternet() {
    return platform::Reachability::IsReachable();
}

}  // namespace volley
