// Fuzzes the configuration assets' loader: any bytes, given as the text of each configuration file in
// turn (the other files small and valid), either load into assets that keep the registry's promises
// or fail with a ConfigError that names that file. Any other exception, a crash, a leak or a hang is
// a finding. The seeds are the authored files; the other files are kept small, not the authored
// ones, because parsing the authored level design seven times over would take most of each run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/ConfigAssets.h"
#include "persistence/ConfigError.h"

namespace {

using volley::ConfigAssets;

/// The smallest valid text of each file (a file the loader reads must be here, or every input
/// crashes at once on the lookup). The level mode with level 1 ties the game mode to the
/// level design, so that a spoilt level design also meets that check.
const std::map<std::string, std::string, std::less<>> kValid = {
    {"GameMode.json", R"({"mode": "Level", "levelSelected": 1})"},
    {"LevelDesign.json", R"({"list": [{}, {}]})"},
    {"EndlessLevel.json", R"({"lineAmount": -1})"},
    {"PlayerList.json", R"({"list": [{}]})"},
    {"BlockSpriteList.json", R"({"list": [{"point": 1}]})"},
    {"ShotDirection.json", "{}"},
    {"AdsLimition.json", "{}"},
    {"Accessories.json", "[]"},
    {"AdIds.json",
     R"({"androidAppID": "a", "InterstitialAndroidAdUnitID": "i", "BannerAndroidAdUnitID": "b",)"
     R"( "RewardIDAndroid": "r", "androidGameId": "g"})"},
};

/// The promises that the rest of the game relies on without checking.
bool KeepsItsPromises(ConfigAssets& assets) {
    const auto& levels = assets.GetLevelDesign().list;
    const auto& sprites = assets.GetBlockSpriteList().list;
    if (levels.size() < 2 || assets.GetPlayerList().list.empty() || sprites.empty()) return false;
    if (assets.GetEndlessLevel().lineAmount != -1) return false;
    for (std::size_t i = 1; i < sprites.size(); ++i) {
        if (sprites[i].point <= sprites[i - 1].point) return false;
    }
    const volley::GameMode& mode = assets.GetGameMode();
    const auto last = static_cast<std::int32_t>(levels.size()) - 1;
    return mode.mode != volley::Mode::Level || (mode.levelSelected >= 1 && mode.levelSelected <= last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (std::string_view spoilt : ConfigAssets::FileNames()) {
        const ConfigAssets::FileReader read = [&](const std::string& name) -> std::optional<std::string> {
            if (name == spoilt) return input;
            return kValid.at(name);
        };
        try {
            ConfigAssets assets(read);
            if (!KeepsItsPromises(assets)) std::abort();
        } catch (const volley::ConfigError& error) {
            // Every other file is valid, so the error must be about the one given these bytes.
            if (error.File() != spoilt) std::abort();
        }
    }
    return 0;
}
