#pragma once
// The registry of the configuration assets: one object per asset, loaded once per run from the
// authored JSON files and shared by every component that refers to an asset.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Accessories.h"
#include "persistence/AdIds.h"
#include "persistence/AdsLimition.h"
#include "persistence/BlockSpriteList.h"
#include "persistence/GameMode.h"
#include "persistence/Level.h"
#include "persistence/LevelDesign.h"
#include "persistence/PlayerList.h"
#include "persistence/ShotDirection.h"

namespace volley {

/// Components hold plain pointers to the assets and to the entries of their lists. The registry is
/// therefore neither copyable nor movable, and no list is resized after loading: every address is
/// stable for the life of the registry, which is the run of the app. Values written at run time
/// (the chosen mode and level, a level's line count, the shot direction) stay in memory only; a new
/// registry starts again from the authored values.
class ConfigAssets {
public:
    /// Gives the text of an authored file by its name ("GameMode.json"), or nothing when it cannot be
    /// read.
    using FileReader = std::function<std::optional<std::string>(const std::string& fileName)>;

    /// Loads every asset from the packaged folder `folder` (assets/config) through
    /// platform::PackagedResources. Throws ConfigError naming the file and the field when authored
    /// data is missing or wrong, and naming the file when it is larger than kMaxFileBytes or nested
    /// deeper than kMaxDepth.
    explicit ConfigAssets(const std::filesystem::path& folder);
    /// Loads every asset through `read`, for packaged resources that are not plain files (and tests).
    /// Throws ConfigError as the folder form does; `read` may throw ConfigError itself.
    explicit ConfigAssets(const FileReader& read);

    ConfigAssets(const ConfigAssets&) = delete;
    ConfigAssets& operator=(const ConfigAssets&) = delete;
    ConfigAssets(ConfigAssets&&) = delete;
    ConfigAssets& operator=(ConfigAssets&&) = delete;

    /// The names of the files the registry reads.
    static std::span<const std::string_view> FileNames();

    /// The largest file the registry reads, far above any authored one (a few hundred bytes).
    static constexpr std::size_t kMaxFileBytes = 1024u * 1024u;
    /// The deepest nesting of objects and lists in a file (the top object is level 1); the
    /// authored files go 4 deep.
    static constexpr std::size_t kMaxDepth = 64;
    /// The largest line count a level may be authored with (besides -1, no limit): far beyond any
    /// level that could be played through.
    static constexpr std::int32_t kMaxLineAmount = 10000;

    GameMode& GetGameMode() { return gameMode_; }
    /// Entry n is level n; entry 0 is not played. Holds at least entry 0 and one level.
    LevelDesign& GetLevelDesign() { return levelDesign_; }
    /// The rules of the endless mode (`lineAmount` -1).
    Level& GetEndlessLevel() { return endlessLevel_; }
    /// At least one character; id 0 is the starting one.
    PlayerList& GetPlayerList() { return playerList_; }
    /// At least one entry, in strictly ascending order of `point`.
    BlockSpriteList& GetBlockSpriteList() { return blockSpriteList_; }
    ShotDirection& GetShotDirection() { return shotDirection_; }
    AdsLimition& GetAdsLimition() { return adsLimition_; }
    /// The ids on the advert networks; every id that the ad manager reads is given and is no
    /// placeholder.
    AdIds& GetAdIds() { return adIds_; }
    /// One asset per accessory; entry i is the shop's accessory number i + 1.
    std::span<Accessories> GetAccessories() { return accessories_; }

private:
    void Load(const FileReader& read);

    GameMode gameMode_;
    LevelDesign levelDesign_;
    Level endlessLevel_;
    PlayerList playerList_;
    BlockSpriteList blockSpriteList_;
    ShotDirection shotDirection_;
    AdsLimition adsLimition_;
    AdIds adIds_;
    std::vector<Accessories> accessories_;
};

}  // namespace volley
