// Loading the configuration assets: the authored files, the defaults of new assets, the refusal of bad
// authored data with the file and field named, and run-time values that never reach the files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "persistence/ConfigAssets.h"
#include "persistence/ConfigError.h"
#include "support/TempDir.h"

namespace volley {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// VOLLEY_ASSETS_DIR is a macro that must be defined from outside this source. The helpers below
// only read under this path; tests that change data do so in a copy, so one test's damage cannot
// reach another.
const fs::path kAuthored = fs::path(VOLLEY_ASSETS_DIR) / "config";

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparisons further
// down depend on. A file that cannot be opened gives an empty string rather than an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. Binary mode keeps each "\n" a single byte, and the stream closes on
// return, so a registry built on the next line reads the complete text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// `depth` lists, one inside the other.
std::string NestedLists(std::size_t depth) {
    // The parentheses pick the count-and-character constructor; braces would make a two-character
    // string instead. A depth of 2 gives "[[]]", so the innermost list is empty and counts as a
    // level itself.
    return std::string(depth, '[') + std::string(depth, ']');
}

/// `depth` objects, each the value "a" of the one around it.
std::string NestedObjects(std::size_t depth) {
    // Each pass opens one more object, the number 1 becomes the innermost value, and the same
    // count of braces closes them. A depth of 2 gives {"a":{"a":1}}.
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

/// The authored level design, followed by spaces up to one byte more than a file may hold.
std::string OversizedLevelDesign() {
    std::string text = ReadText(kAuthored / "LevelDesign.json");
    // Trailing spaces are legal JSON, so the content stays valid and only the length can be
    // refused. With a bound of 1048576 the text is 1048577 bytes, the smallest size that is too
    // large.
    text.resize(ConfigAssets::kMaxFileBytes + 1, ' ');
    return text;
}

using Json = nlohmann::json;

/// A temporary folder holding a copy of the authored files, ready to be spoilt one at a time.
class AuthoredCopy {
public:
    // Copies by the registry's own list of names, so a file added to that list comes along without
    // a change here. A complete set matters: a missing file stops the load and would hide the
    // fault a test wants to see.
    AuthoredCopy() {
        for (std::string_view name : ConfigAssets::FileNames()) fs::copy_file(kAuthored / name, dir_ / name);
    }
    // Refers to the member, so the reference is valid only while this object lives.
    const fs::path& Path() const { return dir_.Path(); }
    // Parses the copied file, lets the caller change the document in place and writes it back. It
    // is const because only the file on disk changes, not the members. The file must exist and
    // hold valid JSON, or the parse throws before `edit` runs. The rewritten text may differ in
    // layout and key order even where the values do not.
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        nlohmann::json document = nlohmann::json::parse(ReadText(dir_ / file));
        edit(document);
        WriteText(dir_ / file, document.dump(2));
    }

private:
    TempDir dir_;
};

// A copied or moved registry would hold its assets at other addresses, while the components would
// still point at the old ones. All four operations are ruled out at compile time, so nobody can
// restore one unnoticed.
static_assert(!std::is_copy_constructible_v<ConfigAssets> && !std::is_move_constructible_v<ConfigAssets> &&
                  !std::is_copy_assignable_v<ConfigAssets> && !std::is_move_assignable_v<ConfigAssets>,
              "components hold pointers into the registry");
// Pins the width and numbers of the enumerators, so that reordering them fails the build instead
// of silently changing what a stored or cast number means.
static_assert(std::is_same_v<std::underlying_type_t<Mode>, std::int32_t> &&
              static_cast<int>(Mode::Level) == 0 && static_cast<int>(Mode::Endless) == 1);
// The same guard for the accessory kinds: a new kind can go after Glasses without disturbing
// these, but one inserted in the middle would shift the numbers behind it and stop the build.
static_assert(std::is_same_v<std::underlying_type_t<AccessoriesType>, std::int32_t> &&
              static_cast<int>(AccessoriesType::Beard) == 0 && static_cast<int>(AccessoriesType::Hat) == 1 &&
              static_cast<int>(AccessoriesType::Ribbon) == 2 &&
              static_cast<int>(AccessoriesType::Stick) == 3 &&
              static_cast<int>(AccessoriesType::LGloves) == 4 &&
              static_cast<int>(AccessoriesType::RGloves) == 5 &&
              static_cast<int>(AccessoriesType::Glasses) == 6);
static_assert(std::is_base_of_v<platform::ConfigAsset, GameMode> &&
              std::is_base_of_v<platform::ConfigAsset, Level> &&
              std::is_base_of_v<platform::ConfigAsset, LevelDesign> &&
              std::is_base_of_v<platform::ConfigAsset, PlayerList> &&
              std::is_base_of_v<platform::ConfigAsset, BlockSpriteList> &&
              std::is_base_of_v<platform::ConfigAsset, ShotDirection> &&
              std::is_base_of_v<platform::ConfigAsset, AdsLimition> &&
              std::is_base_of_v<platform::ConfigAsset, Accessories>);

// Checks at least one value from each of several files, so a swapped or skipped file shows up. The
// names are part of the result too: single assets are named after their file, while list entries
// get a name with a number.
TEST(ConfigAssetsTest, AuthoredFilesLoadWithTheirValuesAndNames) {
    ConfigAssets assets(kAuthored);

    EXPECT_EQ(assets.GetGameMode().mode, Mode::Endless);
    EXPECT_EQ(assets.GetGameMode().levelSelected, 1);
    EXPECT_EQ(assets.GetGameMode().Name(), "GameMode");
    // -1 stands for no limit on the lines; the loader refuses another value for this asset, as the
    // EndlessWithLimit case shows.
    EXPECT_EQ(assets.GetEndlessLevel().lineAmount, -1);
    EXPECT_EQ(assets.GetEndlessLevel().Name(), "EndlessLevel");
    EXPECT_EQ(assets.GetLevelDesign().list.at(1).lineAmount, 12);
    EXPECT_EQ(assets.GetLevelDesign().list.at(1).Name(), "Level1");
    EXPECT_EQ(assets.GetPlayerList().list.at(1).template_, "Character1");
    // 0.8 has no exact binary form, so this compares within a few units of float rounding instead
    // of bit for bit.
    EXPECT_FLOAT_EQ(assets.GetPlayerList().list.at(1).ballColor.g, 0.8f);
    EXPECT_EQ(assets.GetBlockSpriteList().list.front().sprite, "BlockTier1");
    EXPECT_EQ(assets.GetShotDirection().direction, (platform::Vec2{0.0f, 1.0f}));
    EXPECT_EQ(assets.GetAdsLimition().timeLimitAds, 60);
    EXPECT_EQ(assets.GetAdsLimition().timeLimitInterstitial, 120);
    // Stops the test here if the list is too short, since the next lines index into it without a
    // check.
    ASSERT_GE(assets.GetAccessories().size(), 4u);
    EXPECT_EQ(assets.GetAccessories()[1].accessoriesType, AccessoriesType::Ribbon);
    // Accessory names count from 1 although the list counts from 0, so index 1 is "Accessory2".
    // Levels differ: entry 1 is "Level1", because entry 0 is the unused one.
    EXPECT_EQ(assets.GetAccessories()[1].Name(), "Accessory2");
}

TEST(ConfigAssetsTest, FileReaderServesResourcesThatAreNotPlainFiles) {
    // Stands in for a packed store that has names but no folder. It holds the authored texts, so
    // each change below is the only difference from a set that loads.
    std::map<std::string, std::string> packaged;
    for (std::string_view name : ConfigAssets::FileNames())
        packaged[std::string(name)] = ReadText(kAuthored / name);
    // A value unlike the authored 60, so reading 5 back proves that the text came from the reader
    // and not from the assets folder.
    packaged["AdsLimition.json"] = R"({"timeLimitAds": 5})";
    // Captures the map by reference, so later changes to `packaged` are seen by the next registry
    // without making a new reader. An unknown name returns nullopt, which is how a reader reports
    // a missing file; an empty string would mean a file that exists but is empty.
    auto read = [&packaged](const std::string& name) -> std::optional<std::string> {
        auto it = packaged.find(name);
        return it == packaged.end() ? std::nullopt : std::optional<std::string>(it->second);
    };

    ConfigAssets assets{ConfigAssets::FileReader(read)};
    EXPECT_EQ(assets.GetAdsLimition().timeLimitAds, 5);

    packaged.erase("ShotDirection.json");
    // With the entry erased the reader returns nullopt, and the constructor must throw rather than
    // fall back on default values.
    EXPECT_THROW(ConfigAssets{ConfigAssets::FileReader(read)}, ConfigError);

    // A reader's text is held to the same bound as a packaged file's.
    packaged["ShotDirection.json"] = OversizedLevelDesign();
    // The text is level design data under another file's name, yet the expected message speaks
    // only of size. The bound must therefore be applied before the content is looked at.
    try {
        ConfigAssets assets{ConfigAssets::FileReader(read)};
        ADD_FAILURE() << "loaded an oversized file";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(), "ShotDirection.json: larger than 1048576 bytes");
    }
}

// Builds the types directly, with no registry and no files, so it pins the initial values in the
// code. These can differ from the authored data: a new GameMode is in Level mode, while the
// authored one is Endless.
TEST(ConfigAssetsTest, NewlyMadeAssetsHoldTheirDefaults) {
    GameMode gameMode;
    EXPECT_EQ(gameMode.mode, Mode::Level);
    EXPECT_EQ(gameMode.levelSelected, 0);
    EXPECT_EQ(gameMode.Name(), "");

    Level level;
    EXPECT_EQ(level.time1Star, 0);
    EXPECT_EQ(level.time2Star, 0);
    EXPECT_EQ(level.lineAmount, 30);
    EXPECT_EQ(level.blockPointRate, 10.0f);
    EXPECT_EQ(level.blockPointIncrease, 1);
    EXPECT_EQ(level.extraBallRate, 100);

    EXPECT_TRUE(LevelDesign{}.list.empty());
    EXPECT_TRUE(PlayerList{}.list.empty());
    EXPECT_TRUE(BlockSpriteList{}.list.empty());

    PlayerSetting player;
    EXPECT_EQ(player.ballBonus, 1);
    EXPECT_EQ(player.ballSpeedBonus, 1.0f);
    EXPECT_EQ(player.GemValue, 0);
    EXPECT_EQ(player.template_, "");
    // The default colour has alpha 0 as well, so it is fully transparent rather than opaque black.
    EXPECT_EQ(player.ballColor, (platform::Color{0.0f, 0.0f, 0.0f, 0.0f}));

    BlockSprite sprite;
    EXPECT_EQ(sprite.point, 0);
    EXPECT_EQ(sprite.sprite, "");

    EXPECT_EQ(ShotDirection{}.direction, (platform::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(AdsLimition{}.timeLimitAds, 0);

    Accessories accessory;
    EXPECT_EQ(accessory.accessoriesType, AccessoriesType::Beard);
    EXPECT_EQ(accessory.sprite, "");
}

// Leaves fields out of otherwise valid files and expects the same defaults as a newly made object.
// Absence is tolerated here, unlike a wrong type or an unknown field, which stop the load.
TEST(ConfigAssetsTest, MissingFieldsTakeTheirDefaults) {
    AuthoredCopy files;
    // The mode has to stay: the default is Level, and with levelSelected also left at its default
    // of 0 the load would be refused, since the level mode needs a level from 1 up.
    files.Edit("GameMode.json", [](nlohmann::json& j) { j = {{"mode", "Endless"}}; });
    // Assigning a list of pairs replaces the whole entry with a two-field object, so the remaining
    // four fields are truly absent and must come from the defaults, such as 30 lines.
    files.Edit("LevelDesign.json", [](nlohmann::json& j) {
        j["list"][5] = {{"time1Star", 100}, {"time2Star", 50}};
    });
    files.Edit("PlayerList.json", [](nlohmann::json& j) { j["list"][1] = nlohmann::json::object(); });
    files.Edit("ShotDirection.json", [](nlohmann::json& j) { j = nlohmann::json::object(); });
    files.Edit("AdsLimition.json", [](nlohmann::json& j) { j = nlohmann::json::object(); });
    files.Edit("Accessories.json",
               [](nlohmann::json& j) { j = nlohmann::json::array({nlohmann::json::object()}); });

    ConfigAssets assets(files.Path());

    EXPECT_EQ(assets.GetGameMode().levelSelected, 0);
    const Level& level = assets.GetLevelDesign().list.at(5);
    EXPECT_EQ(level.time1Star, 100);
    EXPECT_EQ(level.time2Star, 50);
    EXPECT_EQ(level.lineAmount, 30);
    EXPECT_EQ(level.blockPointRate, 10.0f);
    EXPECT_EQ(level.blockPointIncrease, 1);
    EXPECT_EQ(level.extraBallRate, 100);
    const PlayerSetting& player = assets.GetPlayerList().list.at(1);
    EXPECT_EQ(player.ballBonus, 1);
    EXPECT_EQ(player.ballSpeedBonus, 1.0f);
    EXPECT_EQ(player.GemValue, 0);
    EXPECT_EQ(player.template_, "");
    EXPECT_EQ(player.ballColor, (platform::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(assets.GetShotDirection().direction, (platform::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(assets.GetAdsLimition().timeLimitAds, 0);
    ASSERT_EQ(assets.GetAccessories().size(), 1u);
    EXPECT_EQ(assets.GetAccessories()[0].accessoriesType, AccessoriesType::Beard);
}

// Changes one registry in memory, then loads a second from the same folder. The second must show
// the authored values, the first must keep its changes, and the files' text must be unchanged.
TEST(ConfigAssetsTest, ValuesWrittenAtRunTimeStayInMemoryOnly) {
    AuthoredCopy files;
    // The texts are read before a registry exists, so a write made by the constructor would be
    // caught as well as one made later.
    const std::string gameModeText = ReadText(files.Path() / "GameMode.json");
    const std::string levelDesignText = ReadText(files.Path() / "LevelDesign.json");
    ConfigAssets first(files.Path());
    GameMode* gameMode = &first.GetGameMode();
    // Points into the level list, so it stays valid only as long as the list is not resized or
    // replaced. The address check near the end relies on this.
    Level* level = &first.GetLevelDesign().list.at(4);

    gameMode->mode = Mode::Level;
    gameMode->levelSelected = 4;
    level->lineAmount = 99;
    first.GetShotDirection().direction = {0.6f, 0.8f};

    // Loaded while `first` is still alive and changed, so it also shows that the two registries
    // share no state.
    ConfigAssets again(files.Path());

    EXPECT_EQ(again.GetGameMode().mode, Mode::Endless);
    EXPECT_EQ(again.GetGameMode().levelSelected, 1);
    // Authored level n has n + 11 lines, which makes 15 for level 4 and not the 99 written to the
    // first registry.
    EXPECT_EQ(again.GetLevelDesign().list.at(4).lineAmount, 4 + 11);
    EXPECT_EQ(again.GetShotDirection().direction, (platform::Vec2{0.0f, 1.0f}));
    // The first registry keeps its run-time values at the addresses its components hold.
    EXPECT_EQ(&first.GetGameMode(), gameMode);
    EXPECT_EQ(&first.GetLevelDesign().list.at(4), level);
    EXPECT_EQ(gameMode->levelSelected, 4);
    EXPECT_EQ(level->lineAmount, 99);
    EXPECT_EQ(ReadText(files.Path() / "GameMode.json"), gameModeText);
    EXPECT_EQ(ReadText(files.Path() / "LevelDesign.json"), levelDesignText);
}

TEST(ConfigAssetsTest, ErrorCarriesFileAndField) {
    AuthoredCopy files;
    // A string where an integer belongs, placed inside a list entry so that the reported path has
    // to carry both the index and the field name.
    files.Edit("LevelDesign.json", [](nlohmann::json& j) { j["list"][3]["extraBallRate"] = "many"; });
    try {
        ConfigAssets assets(files.Path());
        FAIL() << "loaded a wrong type";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.File(), "LevelDesign.json");
        // The path counts entries from 0, as the JSON list does. what() joins the file, this path
        // and the problem with ": ", and the exact text matters because the table of bad cases
        // compares against it.
        EXPECT_EQ(e.Field(), "list[3].extraBallRate");
        EXPECT_STREQ(e.what(), "LevelDesign.json: list[3].extraBallRate: expected an integer");
    }
}

/// One way of spoiling the authored data, and the message that must stop the start.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // Names the file to spoil and is also the file the error must report.
    const char* file;
    // Needs a file that is present and parses, so a row with `edit` must not also remove the file
    // or give it malformed text.
    std::function<void(nlohmann::json&)> edit;  // applied to the authored document, or
    const char* text;                           // the file's whole new text, or
    bool remove;                                // no file at all
    // The star is for messages whose tail depends on the parser's wording or on the length of the
    // authored list.
    const char* message;                        // what() exactly, or its start when it ends in '*'
    // A plain function pointer, which lambdas without captures convert to. The large texts are
    // thus built only when their case runs, and rows that do not need one can leave the field out.
    std::string (*generate)() = nullptr;        // or the file's whole new text, made when needed
};

// Each row spoils one file and leaves the rest as authored, so only one fault can be reported.
// FieldTwice has to be raw text, because a parsed object cannot hold the same key twice. The
// nesting rows sit on both sides of the bound: 64 lists pass the depth check and fail only for not
// being an object, while 65 are refused for depth.
const BadCase kBadCases[] = {
    {"MissingFile", "PlayerList.json", nullptr, nullptr, true, "PlayerList.json: file missing or unreadable"},
    {"EmptyFile", "GameMode.json", nullptr, "", false,
     "GameMode.json: malformed JSON: parse error at line 1*"},
    {"MalformedFile", "GameMode.json", nullptr, "{\n  \"mode\": \"Endless\",\n}", false,
     "GameMode.json: malformed JSON: parse error at line 3*"},
    {"TopIsNotAnObject", "AdsLimition.json", nullptr, "[60]", false, "AdsLimition.json: expected an object"},
    {"AdIdLeftOut", "AdIds.json", [](Json& j) { j.erase("RewardIDAndroid"); }, nullptr, false,
     "AdIds.json: RewardIDAndroid: needs the game's id on its network"},
    {"AdIdPlaceholder", "AdIds.json",
     [](Json& j) { j["BannerAndroidAdUnitID"] = "INSERT_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE"; }, nullptr,
     false, "AdIds.json: BannerAndroidAdUnitID: is a placeholder, not the game's id"},
    {"AdIdNotText", "AdIds.json", [](Json& j) { j["androidGameId"] = 4410; }, nullptr, false,
     "AdIds.json: androidGameId: expected a string"},
    {"FloatForInteger", "LevelDesign.json", [](Json& j) { j["list"][3]["extraBallRate"] = 12.5; }, nullptr,
     false, "LevelDesign.json: list[3].extraBallRate: expected an integer"},
    {"NullForInteger", "AdsLimition.json", [](Json& j) { j["timeLimitAds"] = nullptr; }, nullptr, false,
     "AdsLimition.json: timeLimitAds: expected an integer"},
    {"NegativeInterstitialCap", "AdsLimition.json", [](Json& j) { j["timeLimitInterstitial"] = -5; }, nullptr,
     false, "AdsLimition.json: timeLimitInterstitial: must be 0 or more seconds"},
    {"IntegerTooLarge", "LevelDesign.json", [](Json& j) { j["list"][2]["time1Star"] = 3000000000u; }, nullptr,
     false, "LevelDesign.json: list[2].time1Star: out of range for a 32-bit integer"},
    {"IntegerTooSmall", "EndlessLevel.json", [](Json& j) { j["lineAmount"] = -3000000000LL; }, nullptr, false,
     "EndlessLevel.json: lineAmount: out of range for a 32-bit integer"},
    {"TextForFloat", "PlayerList.json", [](Json& j) { j["list"][1]["ballSpeedBonus"] = "fast"; }, nullptr,
     false, "PlayerList.json: list[1].ballSpeedBonus: expected a number"},
    {"NumberForString", "BlockSpriteList.json", [](Json& j) { j["list"][0]["sprite"] = 5; }, nullptr, false,
     "BlockSpriteList.json: list[0].sprite: expected a string"},
    {"UnknownMode", "GameMode.json", [](Json& j) { j["mode"] = "Arcade"; }, nullptr, false,
     "GameMode.json: mode: expected one of Level, Endless"},
    {"ModeAsNumber", "GameMode.json", [](Json& j) { j["mode"] = 1; }, nullptr, false,
     "GameMode.json: mode: expected one of Level, Endless"},
    {"UnknownAccessoryType", "Accessories.json", [](Json& j) { j[1]["accessoriesType"] = "Monocle"; },
     nullptr, false,
     "Accessories.json: [1].accessoriesType: expected one of Beard, Hat, Ribbon, Stick, LGloves, RGloves, "
     "Glasses"},
    {"ColourOfThree", "PlayerList.json",
     [](Json& j) {
         // Three numbers form a JSON array, one short of the four needed. Alpha has no implied
         // value here.
         j["list"][2]["ballColor"] = {1, 0, 0};
     },
     nullptr, false,
     "PlayerList.json: list[2].ballColor: expected [red, green, blue, alpha], each from 0 to 1"},
    {"ColourAboveOne", "PlayerList.json",
     [](Json& j) {
         // Has the right count, so only the range can fail: channels run from 0 to 1, and 255
         // shows that the 0 to 255 scale is refused rather than converted.
         j["list"][2]["ballColor"] = {255, 0, 0, 1};
     },
     nullptr, false,
     "PlayerList.json: list[2].ballColor: expected [red, green, blue, alpha], each from 0 to 1"},
    {"VectorAsText", "ShotDirection.json", [](Json& j) { j["direction"] = "up"; }, nullptr, false,
     "ShotDirection.json: direction: expected [x, y]"},
    {"UnknownTopField", "AdsLimition.json", [](Json& j) { j["timeLimitAd"] = 30; }, nullptr, false,
     "AdsLimition.json: timeLimitAd: unknown field"},
    {"UnknownListField", "LevelDesign.json", [](Json& j) { j["list"][3]["extraBalRate"] = 50; }, nullptr,
     false, "LevelDesign.json: list[3].extraBalRate: unknown field"},
    {"TemplateUnderItsCodeName", "PlayerList.json", [](Json& j) { j["list"][0]["template_"] = "Character0"; },
     nullptr, false, "PlayerList.json: list[0].template_: unknown field"},
    {"FieldTwice", "LevelDesign.json", nullptr,
     R"({"list": [{}, {"time1Star": 100, "time2Star": 50, "time1Star": 90}]})", false,
     "LevelDesign.json: list[1].time1Star: appears twice"},
    {"ListNotAList", "PlayerList.json", [](Json& j) { j["list"] = Json::object(); }, nullptr, false,
     "PlayerList.json: list: expected a list"},
    {"ListEntryNotAnObject", "BlockSpriteList.json", [](Json& j) { j["list"][1] = 10; }, nullptr, false,
     "BlockSpriteList.json: list[1]: expected an object"},
    {"AccessoriesNotAList", "Accessories.json", nullptr, R"({"list": []})", false,
     "Accessories.json: expected a list"},
    {"EndlessWithLimit", "EndlessLevel.json", [](Json& j) { j["lineAmount"] = 50; }, nullptr, false,
     "EndlessLevel.json: lineAmount: the endless mode needs -1 (no limit)"},
    {"EndlessWithDefaultLimit", "EndlessLevel.json", [](Json& j) { j.erase("lineAmount"); }, nullptr, false,
     "EndlessLevel.json: lineAmount: the endless mode needs -1 (no limit)"},
    {"EmptySpriteList", "BlockSpriteList.json", [](Json& j) { j["list"] = Json::array(); }, nullptr, false,
     "BlockSpriteList.json: list: needs at least one entry"},
    {"NoSpriteList", "BlockSpriteList.json", nullptr, "{}", false,
     "BlockSpriteList.json: list: needs at least one entry"},
    {"UnsortedSprites", "BlockSpriteList.json", [](Json& j) { j["list"][2]["point"] = 7; }, nullptr, false,
     "BlockSpriteList.json: list[2].point: must be above list[1].point (ascending order)"},
    {"RepeatedSpriteThreshold", "BlockSpriteList.json", [](Json& j) { j["list"][1]["point"] = 5; }, nullptr,
     false, "BlockSpriteList.json: list[1].point: must be above list[0].point (ascending order)"},
    {"EmptyLevelList", "LevelDesign.json", [](Json& j) { j["list"] = Json::array(); }, nullptr, false,
     "LevelDesign.json: list: needs entry 0 and at least one level"},
    {"OnlyUnusedLevel", "LevelDesign.json", [](Json& j) { j["list"] = Json::array({Json::object()}); },
     nullptr, false, "LevelDesign.json: list: needs entry 0 and at least one level"},
    // Buying a character at a negative price paid the player (500 gems became 1417 in one run).
    {"NegativePrice", "PlayerList.json", [](Json& j) { j["list"][2]["GemValue"] = -40; }, nullptr, false,
     "PlayerList.json: list[2].GemValue: a price cannot be negative"},
    // Balls launched before the player aims would stand at the launch point for ever.
    {"NoDirection", "ShotDirection.json",
     [](Json& j) {
         // Two plain numbers become the array [0, 0], which has the right shape, so the refusal
         // comes from the value alone.
         j["direction"] = {0, 0};
     },
     nullptr, false, "ShotDirection.json: direction: needs a direction, not (0, 0)"},
    {"LevelOfBillionsOfLines", "LevelDesign.json", [](Json& j) { j["list"][4]["lineAmount"] = 2000000000; },
     nullptr, false,
     "LevelDesign.json: list[4].lineAmount: needs -1 (no limit) or 1 to 10000, not 2000000000"},
    {"LevelOfNoLines", "LevelDesign.json", [](Json& j) { j["list"][1]["lineAmount"] = 0; }, nullptr, false,
     "LevelDesign.json: list[1].lineAmount: needs -1 (no limit) or 1 to 10000, not 0"},
    {"EmptyPlayerList", "PlayerList.json", [](Json& j) { j["list"] = Json::array(); }, nullptr, false,
     "PlayerList.json: list: needs at least one character"},
    {"LevelModeOnEntryZero", "GameMode.json",
     [](Json& j) {
         // The doubled braces make an object and replace the whole document. levelSelected is then
         // absent and takes its default of 0, the unused entry, which the level mode cannot start.
         j = {{"mode", "Level"}};
     },
     nullptr, false, "GameMode.json: levelSelected: the level mode needs a level from 1 to *"},
    {"LevelModeBeyondTheList", "GameMode.json",
     [](Json& j) {
         // Checks the upper end, which depends on another file: the number is valid in itself but
         // lies beyond the authored level list. The expected message ends in a star so that adding
         // levels does not break this case.
         j = {{"mode", "Level"}, {"levelSelected", 999}};
     },
     nullptr, false, "GameMode.json: levelSelected: the level mode needs a level from 1 to *"},
    // Nesting is bounded: a deep file would otherwise cost memory and time far beyond its size.
    {"NestedToTheBound", "ShotDirection.json", nullptr, nullptr, false,
     "ShotDirection.json: expected an object", [] { return NestedLists(ConfigAssets::kMaxDepth); }},
    {"ListsNestedTooDeep", "ShotDirection.json", nullptr, nullptr, false,
     "ShotDirection.json: nested deeper than 64 levels",
     [] { return NestedLists(ConfigAssets::kMaxDepth + 1); }},
    {"ObjectsNestedTooDeep", "AdsLimition.json", nullptr, nullptr, false,
     "AdsLimition.json: nested deeper than 64 levels",
     [] { return NestedObjects(ConfigAssets::kMaxDepth + 1); }},
    {"NestedFarTooDeep", "GameMode.json", nullptr, nullptr, false,
     "GameMode.json: nested deeper than 64 levels", [] { return NestedLists(400000); }},
    {"LargerThanAFileMayBe", "LevelDesign.json", nullptr, nullptr, false,
     "LevelDesign.json: larger than 1048576 bytes", OversizedLevelDesign},
};

// Holds no state of its own; each case makes its own folder in the test body, so cases can run in
// any order.
class ConfigAssetsBadDataTest : public testing::TestWithParam<BadCase> {};

// Spoils a fresh copy as the row says, then builds a registry from it. The case passes only if the
// constructor throws a ConfigError with the expected message and file.
TEST_P(ConfigAssetsBadDataTest, StopsTheStartNamingFileAndField) {
    const BadCase& bad = GetParam();
    AuthoredCopy files;
    if (bad.remove) fs::remove(files.Path() / bad.file);
    // Tests the pointer, not the length: the EmptyFile row gives "" and must still write an empty
    // file, while nullptr leaves the file alone.
    if (bad.text) WriteText(files.Path() / bad.file, bad.text);
    if (bad.generate) WriteText(files.Path() / bad.file, bad.generate());
    // An empty std::function, made from the nullptr in a row, counts as false and is skipped.
    if (bad.edit) files.Edit(bad.file, bad.edit);

    try {
        // Loading happens in the constructor, so declaring the object is the whole action under
        // test. If it succeeds, the next line fails the case and leaves the function.
        ConfigAssets assets(files.Path());
        FAIL() << "loaded bad data";
    } catch (const ConfigError& e) {
        const std::string expected = bad.message;
        if (expected.ends_with('*')) {
            EXPECT_THAT(e.what(), testing::StartsWith(expected.substr(0, expected.size() - 1)));
        } else {
            // One side is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_EQ(e.File(), bad.file);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigAssetsBadDataTest, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                             // Without this function the cases would be numbered, and a failure
                             // would not tell which row it came from. Now a run can also be
                             // filtered by a name such as EmptyFile.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace volley
