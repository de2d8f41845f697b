#include "persistence/ConfigAssets.h"

#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "persistence/ConfigError.h"
#include "persistence/ConfigObjectReader.h"
#include "platform/files/PackagedResources.h"

namespace volley {

namespace {

constexpr std::string_view kGameModeFile = "GameMode.json";
constexpr std::string_view kLevelDesignFile = "LevelDesign.json";
constexpr std::string_view kEndlessLevelFile = "EndlessLevel.json";
constexpr std::string_view kPlayerListFile = "PlayerList.json";
constexpr std::string_view kBlockSpriteListFile = "BlockSpriteList.json";
constexpr std::string_view kShotDirectionFile = "ShotDirection.json";
constexpr std::string_view kAdsLimitionFile = "AdsLimition.json";
constexpr std::string_view kAccessoriesFile = "Accessories.json";
constexpr std::string_view kAdIdsFile = "AdIds.json";

constexpr std::array<std::string_view, 9> kFileNames = {
    kGameModeFile,      kLevelDesignFile, kEndlessLevelFile, kPlayerListFile, kBlockSpriteListFile,
    kShotDirectionFile, kAdsLimitionFile, kAccessoriesFile,  kAdIdsFile,
};

constexpr std::array<ConfigEnumName<Mode>, 2> kModeNames = {{
    {"Level", Mode::Level},
    {"Endless", Mode::Endless},
}};

constexpr std::array<ConfigEnumName<AccessoriesType>, 7> kAccessoriesTypeNames = {{
    {"Beard", AccessoriesType::Beard},
    {"Hat", AccessoriesType::Hat},
    {"Ribbon", AccessoriesType::Ribbon},
    {"Stick", AccessoriesType::Stick},
    {"LGloves", AccessoriesType::LGloves},
    {"RGloves", AccessoriesType::RGloves},
    {"Glasses", AccessoriesType::Glasses},
}};

std::string TooLarge() {
    return "larger than " + std::to_string(ConfigAssets::kMaxFileBytes) + " bytes";
}

ConfigAssets::FileReader FolderReader(const std::filesystem::path& folder) {
    return [folder](const std::string& fileName) -> std::optional<std::string> {
        try {
            return platform::PackagedResources::LoadFile(folder, fileName, ConfigAssets::kMaxFileBytes);
        } catch (const platform::ResourceTooLarge&) {
            throw ConfigError(fileName, "", TooLarge());
        } catch (const platform::ResourceError&) {
            return std::nullopt;
        }
    };
}

/// Tracks where the parser is, so that a key given twice in one object is named with its path: the
/// parser itself would silently keep the last one, hiding the first. Also bounds the nesting.
///
/// Each open object or list keeps only its own step (its key or its count) and the keys seen in it,
/// so the cost is linear in the size of the file; the path is put together only for an error.
class DuplicateKeyCheck {
public:
    explicit DuplicateKeyCheck(std::string file) : file_(std::move(file)) {}

    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (frames_.size() >= ConfigAssets::kMaxDepth)
                    throw ConfigError(
                        file_, "",
                        "nested deeper than " + std::to_string(ConfigAssets::kMaxDepth) + " levels");
                StartChild();
                frames_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                break;
            case Event::key:
                Key(parsed.get_ref<const std::string&>());
                break;
            case Event::value:
                StartChild();  // counts a plain value of a list
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t count;  // of a list: the values started in it so far
        std::string key;    // of an object: the key of the value being read
        std::unordered_set<std::string> seen;
    };

    /// Notes that a value starts now in the innermost object or list.
    void StartChild() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    }

    /// "list[1].time1Star": each frame's step into the next, then the innermost key.
    std::string PathOfInnermostKey() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += "[" + std::to_string(frame.count - 1) + "]";
            } else {
                if (!path.empty()) path += ".";
                path += frame.key;
            }
        }
        return path;
    }

    void Key(const std::string& key) {
        Frame& frame = frames_.back();
        frame.key = key;
        if (!frame.seen.insert(key).second) throw ConfigError(file_, PathOfInnermostKey(), "appears twice");
    }

    std::string file_;
    std::vector<Frame> frames_;
};

nlohmann::json ParseFile(const ConfigAssets::FileReader& read, const std::string& file) {
    std::optional<std::string> text = read(file);
    if (!text) throw ConfigError(file, "", "file missing or unreadable");
    if (text->size() > ConfigAssets::kMaxFileBytes) throw ConfigError(file, "", TooLarge());
    try {
        return nlohmann::json::parse(*text, DuplicateKeyCheck(file));
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and why.
        std::string_view what = e.what();
        std::size_t tagEnd = what.find("] ");
        if (tagEnd != std::string_view::npos) what.remove_prefix(tagEnd + 2);
        throw ConfigError(file, "", "malformed JSON: " + std::string(what));
    }
}

/// Parses `file`, lets `fill` read the fields of its top object, and rejects the fields it did not read.
template <class Fill>
void LoadObject(const ConfigAssets::FileReader& read, std::string_view file, Fill fill) {
    const std::string name(file);
    const nlohmann::json document = ParseFile(read, name);
    ConfigObjectReader reader(document, name, "");
    fill(reader);
    reader.RejectUnknownFields();
}

void ReadLevel(ConfigObjectReader& reader, Level& level) {
    reader.Read("time1Star", level.time1Star);
    reader.Read("time2Star", level.time2Star);
    reader.Read("lineAmount", level.lineAmount);
    reader.Read("blockPointRate", level.blockPointRate);
    reader.Read("blockPointIncrease", level.blockPointIncrease);
    reader.Read("extraBallRate", level.extraBallRate);
}

void ReadPlayerSetting(ConfigObjectReader& reader, PlayerSetting& player) {
    reader.Read("ballBonus", player.ballBonus);
    reader.Read("ballSpeedBonus", player.ballSpeedBonus);
    reader.Read("GemValue", player.GemValue);
    reader.Read("template", player.template_);
    reader.Read("ballColor", player.ballColor);
}

void ReadBlockSprite(ConfigObjectReader& reader, BlockSprite& sprite) {
    reader.Read("point", sprite.point);
    reader.Read("sprite", sprite.sprite);
}

void ReadAccessory(ConfigObjectReader& reader, Accessories& accessory) {
    reader.ReadEnum<AccessoriesType>("accessoriesType", accessory.accessoriesType, kAccessoriesTypeNames);
    reader.Read("sprite", accessory.sprite);
}

void CheckLevelDesign(const LevelDesign& design) {
    if (design.list.size() < 2)
        throw ConfigError(std::string(kLevelDesignFile), "list", "needs entry 0 and at least one level");
}

void CheckEndlessLevel(const Level& level) {
    if (level.lineAmount != -1)
        throw ConfigError(std::string(kEndlessLevelFile), "lineAmount",
                          "the endless mode needs -1 (no limit)");
}

/// The game scene plays `list[levelSelected]` in the level mode, so a level mode set in the files
/// must name an entry that exists.
void CheckGameMode(const GameMode& gameMode, const LevelDesign& design) {
    const auto last = static_cast<std::int32_t>(design.list.size()) - 1;
    if (gameMode.mode == Mode::Level && (gameMode.levelSelected < 1 || gameMode.levelSelected > last))
        throw ConfigError(std::string(kGameModeFile), "levelSelected",
                          "the level mode needs a level from 1 to " + std::to_string(last));
}

void CheckPlayerList(const PlayerList& players) {
    // Character 0 is every player's starting character and is looked up without a check.
    if (players.list.empty())
        throw ConfigError(std::string(kPlayerListFile), "list", "needs at least one character");
    // A negative price would pay the player for buying.
    for (std::size_t i = 0; i < players.list.size(); ++i) {
        if (players.list[i].GemValue < 0)
            throw ConfigError(std::string(kPlayerListFile), "list[" + std::to_string(i) + "].GemValue",
                              "a price cannot be negative");
    }
}

/// An authored direction is where the balls fly until the player aims: a zero one would leave them
/// standing at the launch point, and the turn would never end. A file without the field keeps the
/// asset's default, which the aim replaces before any volley.
void CheckAuthoredDirection(const platform::Vec2& direction) {
    if (direction.x * direction.x + direction.y * direction.y < 1e-6f)
        throw ConfigError(std::string(kShotDirectionFile), "direction", "needs a direction, not (0, 0)");
}

/// A level's line count: -1 (no limit) or a count of lines that a game can play. The level mode
/// sets its own (the level number + 11), so a larger one is an authoring slip, and a count in the
/// billions would overflow the sums made from it.
void CheckLineAmount(const Level& level, const std::string& file, const std::string& field) {
    if (level.lineAmount != -1 && (level.lineAmount < 1 || level.lineAmount > ConfigAssets::kMaxLineAmount))
        throw ConfigError(file, field,
                          "needs -1 (no limit) or 1 to " + std::to_string(ConfigAssets::kMaxLineAmount) +
                              ", not " + std::to_string(level.lineAmount));
}

/// Strictly ascending: an entry whose threshold equals the previous one could never be chosen, which
/// is always an authoring slip.
void CheckBlockSpriteList(const BlockSpriteList& sprites) {
    const std::string file(kBlockSpriteListFile);
    if (sprites.list.empty()) throw ConfigError(file, "list", "needs at least one entry");
    for (std::size_t i = 1; i < sprites.list.size(); ++i) {
        if (sprites.list[i].point <= sprites.list[i - 1].point)
            throw ConfigError(file, "list[" + std::to_string(i) + "].point",
                              "must be above list[" + std::to_string(i - 1) + "].point (ascending order)");
    }
}

LevelDesign LoadLevelDesign(const ConfigAssets::FileReader& read) {
    LevelDesign design;
    LoadObject(read, kLevelDesignFile,
               [&design](ConfigObjectReader& r) { r.ReadList("list", design.list, ReadLevel); });
    CheckLevelDesign(design);
    for (std::size_t n = 0; n < design.list.size(); ++n)
        CheckLineAmount(design.list[n], std::string(kLevelDesignFile),
                        "list[" + std::to_string(n) + "].lineAmount");
    design.SetName("LevelDesign");
    for (std::size_t n = 0; n < design.list.size(); ++n) design.list[n].SetName("Level" + std::to_string(n));
    return design;
}

Level LoadEndlessLevel(const ConfigAssets::FileReader& read) {
    Level level;
    LoadObject(read, kEndlessLevelFile, [&level](ConfigObjectReader& r) { ReadLevel(r, level); });
    CheckEndlessLevel(level);
    level.SetName("EndlessLevel");
    return level;
}

GameMode LoadGameMode(const ConfigAssets::FileReader& read, const LevelDesign& design) {
    GameMode gameMode;
    LoadObject(read, kGameModeFile, [&gameMode](ConfigObjectReader& r) {
        r.ReadEnum<Mode>("mode", gameMode.mode, kModeNames);
        r.Read("levelSelected", gameMode.levelSelected);
    });
    CheckGameMode(gameMode, design);
    gameMode.SetName("GameMode");
    return gameMode;
}

PlayerList LoadPlayerList(const ConfigAssets::FileReader& read) {
    PlayerList players;
    LoadObject(read, kPlayerListFile,
               [&players](ConfigObjectReader& r) { r.ReadList("list", players.list, ReadPlayerSetting); });
    CheckPlayerList(players);
    players.SetName("PlayerList");
    return players;
}

BlockSpriteList LoadBlockSpriteList(const ConfigAssets::FileReader& read) {
    BlockSpriteList sprites;
    LoadObject(read, kBlockSpriteListFile,
               [&sprites](ConfigObjectReader& r) { r.ReadList("list", sprites.list, ReadBlockSprite); });
    CheckBlockSpriteList(sprites);
    sprites.SetName("BlockSpriteList");
    return sprites;
}

ShotDirection LoadShotDirection(const ConfigAssets::FileReader& read) {
    ShotDirection shot;
    LoadObject(read, kShotDirectionFile, [&shot](ConfigObjectReader& r) {
        // Not a number until read: tells an authored direction from a missing field.
        const float unread = std::numeric_limits<float>::quiet_NaN();
        platform::Vec2 authored{unread, unread};
        r.Read("direction", authored);
        if (std::isnan(authored.x)) return;
        CheckAuthoredDirection(authored);
        shot.direction = authored;
    });
    shot.SetName("ShotDirection");
    return shot;
}

AdsLimition LoadAdsLimition(const ConfigAssets::FileReader& read) {
    AdsLimition limit;
    LoadObject(read, kAdsLimitionFile, [&limit](ConfigObjectReader& r) {
        r.Read("timeLimitAds", limit.timeLimitAds);
        r.Read("timeLimitInterstitial", limit.timeLimitInterstitial);
    });
    // A negative cap would read as "always due" and hide an authoring slip.
    if (limit.timeLimitInterstitial < 0)
        throw ConfigError(std::string(kAdsLimitionFile), "timeLimitInterstitial",
                          "must be 0 or more seconds");
    limit.SetName("AdsLimition");
    return limit;
}

/// The networks refuse an empty id or one of the "INSERT_..." placeholders, so every advert would
/// fail to load in silence: an id that the ad manager reads must be authored.
void CheckAdId(const std::string& id, const char* field) {
    const std::string file(kAdIdsFile);
    if (id.empty()) throw ConfigError(file, field, "needs the game's id on its network");
    if (id.rfind("INSERT_", 0) == 0) throw ConfigError(file, field, "is a placeholder, not the game's id");
}

AdIds LoadAdIds(const ConfigAssets::FileReader& read) {
    AdIds ids;
    LoadObject(read, kAdIdsFile, [&ids](ConfigObjectReader& r) {
        r.Read("androidAppID", ids.androidAppID);
        r.Read("IOSAppID", ids.IOSAppID);
        r.Read("InterstitialAndroidAdUnitID", ids.InterstitialAndroidAdUnitID);
        r.Read("BannerAndroidAdUnitID", ids.BannerAndroidAdUnitID);
        r.Read("InterstitialIOSAdUnitID", ids.InterstitialIOSAdUnitID);
        r.Read("BannerIOSAdUnitID", ids.BannerIOSAdUnitID);
        r.Read("RewardIDAndroid", ids.RewardIDAndroid);
        r.Read("RewardIDIOS", ids.RewardIDIOS);
        r.Read("androidGameId", ids.androidGameId);
        r.Read("iosGameId", ids.iosGameId);
    });
    CheckAdId(ids.androidAppID, "androidAppID");
    CheckAdId(ids.InterstitialAndroidAdUnitID, "InterstitialAndroidAdUnitID");
    CheckAdId(ids.BannerAndroidAdUnitID, "BannerAndroidAdUnitID");
    CheckAdId(ids.RewardIDAndroid, "RewardIDAndroid");
    CheckAdId(ids.androidGameId, "androidGameId");
    ids.SetName("AdIds");
    return ids;
}

/// One asset per accessory, so the file is a plain list of them; entry i is accessory number i + 1.
std::vector<Accessories> LoadAccessories(const ConfigAssets::FileReader& read) {
    const std::string file(kAccessoriesFile);
    const nlohmann::json document = ParseFile(read, file);
    std::vector<Accessories> accessories;
    ConfigObjectReader::ReadItems(document, file, "", accessories, ReadAccessory);
    for (std::size_t i = 0; i < accessories.size(); ++i)
        accessories[i].SetName("Accessory" + std::to_string(i + 1));
    return accessories;
}

}  // namespace

ConfigAssets::ConfigAssets(const std::filesystem::path& folder) {
    Load(FolderReader(folder));
}

ConfigAssets::ConfigAssets(const FileReader& read) {
    Load(read);
}

std::span<const std::string_view> ConfigAssets::FileNames() {
    return kFileNames;
}

void ConfigAssets::Load(const FileReader& read) {
    // The level design first: the game mode is checked against it.
    levelDesign_ = LoadLevelDesign(read);
    endlessLevel_ = LoadEndlessLevel(read);
    gameMode_ = LoadGameMode(read, levelDesign_);
    playerList_ = LoadPlayerList(read);
    blockSpriteList_ = LoadBlockSpriteList(read);
    shotDirection_ = LoadShotDirection(read);
    adsLimition_ = LoadAdsLimition(read);
    accessories_ = LoadAccessories(read);
    adIds_ = LoadAdIds(read);
}

}  // namespace volley
