// End-to-end runs of the real binary, headless: the bot plays whole games, the run limits stop
// them, an interrupted endless game comes back on the next run, bad options are refused, a start
// that cannot be made ends with one message, and output that cannot be written is not passed over.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "persistence/SaveData.h"
#include "platform/prefs/Preferences.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace app_tests {
namespace {

using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::TempDir;

/// How many lines of `log` are exactly `line` (the log file writes "[info] " before the text).
int CountInfoLines(const std::string& log, const std::string& line) {
    std::istringstream in(log);
    int count = 0;
    for (std::string each; std::getline(in, each);) count += each == "[info] " + line;
    return count;
}

bool HasLineStartingWith(const std::string& log, const std::string& start) {
    std::istringstream in(log);
    for (std::string each; std::getline(in, each);) {
        if (each.rfind(start, 0) == 0) return true;
    }
    return false;
}

struct GameRun {
    RunResult run;
    std::string log;
    /// The --state-out report; null when the run wrote none.
    nlohmann::json state;
};

/// Runs the binary headless with `options`, the debug log in `<name>.log` and the state report in
/// `<name>.json` under `dir`, and the game's data in `dataDir`.
GameRun PlayHeadless(const TempDir& dir, const std::string& name, const std::string& options,
                     const std::filesystem::path& dataDir) {
    const std::filesystem::path logFile = dir / (name + ".log");
    const std::filesystem::path stateFile = dir / (name + ".json");
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless " + options + " --data-dir " +
                                Quoted(dataDir) + " --log-file " + Quoted(logFile) + " --state-out " +
                                Quoted(stateFile);
    GameRun game;
    game.run = RunCommand(command, dir / (name + ".out"));
    game.log = ReadFile(logFile);
    if (std::filesystem::exists(stateFile)) game.state = nlohmann::json::parse(ReadFile(stateFile));
    return game;
}

// ---- the bot's endless game ------------------------------------------------------------------

class BotEndlessGame : public testing::TestWithParam<int> {};

TEST_P(BotEndlessGame, EndsAtGameOverWithAGrownFieldAndNoSavedGameLeft) {
    TempDir dir;
    const GameRun game = PlayHeadless(
        dir, "game", "--mode endless --autoplay --seed " + std::to_string(GetParam()), dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["scene"], "MainGame");
    EXPECT_EQ(game.state["mode"], "Endless");
    EXPECT_EQ(game.state["gameOver"], true) << game.state.dump();
    EXPECT_FALSE(game.state["lines"].empty()) << "a game over with nothing on the field";
    // Ten balls to start with; a game played to its end has picked up more.
    EXPECT_GT(game.state["balls"].get<int>(), 10) << game.state.dump();
    EXPECT_GT(CountInfoLines(game.log, "New turn"), 5);
    EXPECT_EQ(CountInfoLines(game.log, "gameover"), 1);
    // A lost game is not resumed: the save is dropped at game over and leaving does not write it again.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "SavedLevel.xml"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotEndlessGame, testing::Values(1, 7, 42));

TEST(BotEndlessGameSeed, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    TempDir dir;
    const GameRun first =
        PlayHeadless(dir, "first", "--mode endless --autoplay --seed 5", dir / "data-first");
    const GameRun again =
        PlayHeadless(dir, "again", "--mode endless --autoplay --seed 5", dir / "data-again");
    const GameRun other =
        PlayHeadless(dir, "other", "--mode endless --autoplay --seed 6", dir / "data-other");
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output;
    ASSERT_EQ(again.run.exitCode, 0) << again.run.output;
    ASSERT_EQ(other.run.exitCode, 0) << other.run.output;
    ASSERT_TRUE(first.state.is_object() && again.state.is_object() && other.state.is_object());
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.log, again.log);
    EXPECT_NE(first.state["lines"], other.state["lines"]);
}

// ---- a level ---------------------------------------------------------------------------------

TEST(BotLevelGame, FinishesLevelOneWithAClearField) {
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "level", "--mode level:1 --autoplay --seed 3", dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_TRUE(HasLineStartingWith(game.log, "[info] finish time : ")) << game.log.substr(0, 2000);
    EXPECT_EQ(game.state["mode"], "Level");
    EXPECT_EQ(game.state["level"], 1);
    EXPECT_EQ(game.state["gameOver"], false);
    EXPECT_TRUE(game.state["lines"].empty()) << game.state.dump();
    // A level game is never written to the endless game's save.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "SavedLevel.xml"));
}

// ---- the bot at a player's pace ---------------------------------------------------------------

/// The seconds of the grid's "finish time : " log line; nothing when the log has none.
std::optional<double> LoggedFinishTime(const std::string& log) {
    const std::string start = "[info] finish time : ";
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) return std::stod(line.substr(start.size()));
    }
    return std::nullopt;
}

// The wait comes before every shot and changes nothing else: the same game, each turn longer by
// the pace (with adverts unfilled: the extra-ball video's interval runs in game time, so a filled
// one would come in other turns). The state report's play time is the time the stars were worked
// out from.
TEST(BotLevelGame, APlayersPaceWaitsBeforeEveryShotAndPlaysTheSameGame) {
    TempDir dir;
    const GameRun quick =
        PlayHeadless(dir, "quick", "--mode level:1 --autoplay --seed 3 --ad-fill never", dir / "data-quick");
    const GameRun paced =
        PlayHeadless(dir, "paced", "--mode level:1 --autoplay --seed 3 --ad-fill never --bot-pace 2.5",
                     dir / "data-paced");
    ASSERT_TRUE(quick.state.is_object()) << quick.run.output;
    ASSERT_TRUE(paced.state.is_object()) << paced.run.output;
    ASSERT_EQ(quick.state["panel"], "FinishLevel") << quick.state.dump();
    ASSERT_EQ(paced.state["panel"], "FinishLevel") << paced.state.dump();
    EXPECT_EQ(paced.state["score"], quick.state["score"]);
    EXPECT_EQ(paced.state["linesSpawned"], 12);
    EXPECT_EQ(paced.state["levelLines"], 12);
    const int turns = quick.state["turns"].get<int>();
    ASSERT_EQ(paced.state["turns"], turns);
    const double quickTime = quick.state["playTime"].get<double>();
    const double pacedTime = paced.state["playTime"].get<double>();
    EXPECT_NEAR(pacedTime - quickTime, 2.5 * turns, 1.0 / 60.0);
    for (const GameRun* game : {&quick, &paced}) {
        const std::optional<double> logged = LoggedFinishTime(game->log);
        ASSERT_TRUE(logged.has_value());
        EXPECT_NEAR(game->state["playTime"].get<double>(), *logged, 1.0 / 60.0);
    }
}

// ---- the bot on the HUD ----------------------------------------------------------------------

/// The preference store of the data folder `dataDir`, as the game opens it.
std::filesystem::path StoreIn(const std::filesystem::path& dataDir) {
    return dataDir / platform::Preferences::kFileName;
}

/// Stores `value` under `key` in the data folder's preference store before a run.
void StoreBefore(const std::filesystem::path& dataDir, const char* key, std::int32_t value) {
    std::filesystem::create_directories(dataDir);
    platform::Preferences(StoreIn(dataDir)).SetInt(key, value);
}

std::int32_t StoredAfter(const std::filesystem::path& dataDir, const char* key) {
    return platform::Preferences(StoreIn(dataDir)).GetInt(key, -1);
}

struct BotEnd {
    const char* name;
    const char* options;
    /// The panel on screen as the run ends.
    const char* panel;
    bool gameOver;
};

class BotGameEnd : public testing::TestWithParam<BotEnd> {};

// The bot asks for the extra-ball video every turn, so the notification popup comes up ("Ads Not
// Ready !" within the interval) and has to be closed on screen for the game to go on to its end;
// closing it must not fire a volley either (the release lands on the field once the popup is gone).
TEST_P(BotGameEnd, EndsWithItsPanelOnScreenAndAScoreOfOnePointPerHit) {
    const BotEnd& c = GetParam();
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "game", c.options, dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["panel"], c.panel) << game.state.dump();
    EXPECT_EQ(game.state["gameOver"], c.gameOver);
    EXPECT_GT(game.state["blockHits"].get<long long>(), 0);
    EXPECT_EQ(game.state["score"].get<long long>(), game.state["blockHits"].get<long long>());
    EXPECT_GT(CountInfoLines(game.log, "Ads not ready"), 0) << "the popup never came up";
    EXPECT_EQ(game.state["turns"].get<int>(), CountInfoLines(game.log, "New turn"));
    EXPECT_GT(game.state["frames"].get<long long>(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, BotGameEnd,
    testing::Values(BotEnd{"EndlessSeed1", "--mode endless --autoplay --seed 1", "GameOver", true},
                    BotEnd{"EndlessSeed42", "--mode endless --autoplay --seed 42", "GameOver", true},
                    BotEnd{"LevelOneSeed3", "--mode level:1 --autoplay --seed 3", "FinishLevel", false},
                    BotEnd{"LevelOneSeed1", "--mode level:1 --autoplay --seed 1", "FinishLevel", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BotGameOver, StopsTheGameUnderThePanelAndReportsNoStars) {
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "game", "--mode endless --autoplay --seed 7", dir / "data");
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["panel"], "GameOver");
    EXPECT_EQ(game.state["gameSpeed"].get<double>(), 0.0);
    EXPECT_EQ(game.state["stars"], 0);
}

TEST(BotLevelGame, TheStarsOfTheFinishedLevelAreStoredAndReported) {
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "level", "--mode level:1 --autoplay --seed 3", dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    ASSERT_EQ(game.state["panel"], "FinishLevel") << game.state.dump();
    const int stars = game.state["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_LE(stars, 3);
    EXPECT_EQ(StoredAfter(dir / "data", "STARLEVEL1"), stars);
}

struct GemsCase {
    const char* name;
    std::int32_t gemsBefore;
    /// The gems left: five spent on each removal of three rows the bot took.
    std::int32_t gemsAfter;
};

class BotRemovesRows : public testing::TestWithParam<GemsCase> {};

TEST_P(BotRemovesRows, TakesTheOfferOnlyWithSixGemsOrMore) {
    const GemsCase& c = GetParam();
    TempDir dir;
    StoreBefore(dir / "data", "GEM", c.gemsBefore);
    const GameRun game = PlayHeadless(dir, "game", "--mode endless --autoplay --seed 1", dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["panel"], "GameOver");
    EXPECT_EQ(game.state["gems"], c.gemsAfter) << game.state.dump();
    EXPECT_EQ(StoredAfter(dir / "data", "GEM"), c.gemsAfter);
}

INSTANTIATE_TEST_SUITE_P(Gems, BotRemovesRows,
                         testing::Values(GemsCase{"FiveKept", 5, 5}, GemsCase{"SixSpendsFive", 6, 1},
                                         GemsCase{"ElevenSpendsTen", 11, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the stronger bot ------------------------------------------------------------------------

/// The entries of `folder`.
int EntriesIn(const std::filesystem::path& folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

/// An empty folder named TMPDIR for the runs started while it lives, where the lookahead's copies
/// keep their stores: in memory when the system has a folder for that (the copies' stores commit to
/// disk), else in `dir`.
class TemporaryFolderForRuns {
public:
    explicit TemporaryFolderForRuns(const std::filesystem::path& dir) {
        const std::filesystem::path memory = "/dev/shm";
        folder_ = (std::filesystem::is_directory(memory) ? memory : dir) / dir.filename();
        folder_ += "-tmp";
        std::filesystem::create_directories(folder_);
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~TemporaryFolderForRuns() {
        unsetenv("TMPDIR");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The copies that play each shot out write nothing of the game's: the log holds one game's turns, the
// store one game's stars, and no copy's store is left. The same seed plays the same game again.
TEST(LookaheadBot, FinishesLevelOneAloneInItsLogAndTheSameWayTwice) {
    TempDir dir;
    const TemporaryFolderForRuns copiesFolder(dir.Path());
    const std::string options = "--mode level:1 --autoplay --seed 3 --ad-fill never --bot lookahead";
    const GameRun first = PlayHeadless(dir, "first", options, dir / "data-first");
    const GameRun again = PlayHeadless(dir, "again", options, dir / "data-again");
    ASSERT_TRUE(first.state.is_object()) << first.run.output;
    ASSERT_TRUE(again.state.is_object()) << again.run.output;
    EXPECT_EQ(first.state["panel"], "FinishLevel") << first.state.dump();
    EXPECT_EQ(first.state["turns"].get<int>(), CountInfoLines(first.log, "New turn"));
    EXPECT_EQ(StoredAfter(dir / "data-first", "STARLEVEL1"), first.state["stars"].get<int>());
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(EntriesIn(copiesFolder.Path()), 0) << "a copy's store was left";
}

// ---- the state report's keys -------------------------------------------------------------------

struct ReportKey {
    const char* key;
    nlohmann::json::value_t type;
    /// Its value after 30 frames of a new endless game without the bot.
    nlohmann::json value;
};

class StateReportKey : public testing::TestWithParam<ReportKey> {};

TEST_P(StateReportKey, IsPresentWithItsTypeAndValueEarlyInAGame) {
    const ReportKey& c = GetParam();
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "game", "--mode endless --frames 30 --seed 2", dir / "data");
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    ASSERT_TRUE(game.state.contains(c.key)) << game.state.dump();
    const nlohmann::json& value = game.state[c.key];
    // nlohmann reads a whole number as unsigned when it is not negative.
    const auto type = value.type() == nlohmann::json::value_t::number_unsigned
                          ? nlohmann::json::value_t::number_integer
                          : value.type();
    EXPECT_EQ(type, c.type) << value.dump();
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StateReportKey,
    testing::Values(ReportKey{"frames", nlohmann::json::value_t::number_integer, 30},
                    ReportKey{"turns", nlohmann::json::value_t::number_integer, 0},
                    ReportKey{"gameSpeed", nlohmann::json::value_t::number_float, 1.0},
                    ReportKey{"stars", nlohmann::json::value_t::number_integer, 0},
                    ReportKey{"panel", nlohmann::json::value_t::null, nullptr},
                    ReportKey{"blockHits", nlohmann::json::value_t::number_integer, 0},
                    ReportKey{"levelLines", nlohmann::json::value_t::number_integer, -1},
                    ReportKey{"linesSpawned", nlohmann::json::value_t::number_integer, 1},
                    ReportKey{"score", nlohmann::json::value_t::number_integer, 0},
                    ReportKey{"maxLevelUnlock", nlohmann::json::value_t::number_integer, 1},
                    ReportKey{"selectedCharacter", nlohmann::json::value_t::number_integer, 0},
                    // Character 0 is marked owned when the shop first opens.
                    ReportKey{"ownedCharacters", nlohmann::json::value_t::array, nlohmann::json::array()},
                    ReportKey{"ownedAccessories", nlohmann::json::value_t::array, nlohmann::json::array()}),
    [](const auto& info) { return std::string(info.param.key); });

// ---- leaving and coming back -----------------------------------------------------------------

TEST(InterruptedEndlessGame, TheNextRunOnTheSameDataResumesTheField) {
    TempDir dir;
    // Ten seconds of play: a few turns, well before the end of the game.
    const GameRun left =
        PlayHeadless(dir, "left", "--mode endless --autoplay --seed 2 --frames 600", dir / "data");
    ASSERT_EQ(left.run.exitCode, 0) << left.run.output;
    ASSERT_TRUE(left.state.is_object()) << left.run.output;
    ASSERT_EQ(left.state["gameOver"], false);
    ASSERT_GE(left.state["lines"].size(), 2u) << "too short a game to tell a resumed field from a new one";
    EXPECT_EQ(CountInfoLines(left.log, "load old level"), 0);

    const std::string saved = ReadFile(dir / "data" / "SavedLevel.xml");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(saved, match, std::regex("<amountBalls>([0-9]+)</amountBalls>"))) << saved;
    const int lineValue = std::stoi(match[1]);
    // The save keeps the line value, which is what the newest line's blocks carry (or twice it)...
    for (const auto& item : left.state["lines"][0]) {
        if (item["kind"] != "Block") continue;
        const int point = item["point"].get<int>();
        EXPECT_TRUE(point == lineValue || point == 2 * lineValue) << point << " vs " << lineValue;
    }

    // Another seed, no bot: whatever is on the field afterwards comes from the save.
    const GameRun back = PlayHeadless(dir, "back", "--mode endless --seed 9 --frames 5", dir / "data");
    ASSERT_EQ(back.run.exitCode, 0) << back.run.output;
    ASSERT_TRUE(back.state.is_object()) << back.run.output;
    EXPECT_EQ(CountInfoLines(back.log, "load old level"), 1);
    EXPECT_EQ(back.state["lines"], left.state["lines"]);
    EXPECT_EQ(back.state["score"], left.state["score"]);
    // ...and the resumed game keeps the launcher's count at exit, which the save carries beside it.
    EXPECT_EQ(back.state["balls"], left.state["balls"]);
    EXPECT_NE(saved.find("<numberOfBalls>" + left.state["balls"].dump() + "</numberOfBalls>"),
              std::string::npos)
        << saved;

    // The same run on fresh data starts a new game.
    const GameRun fresh =
        PlayHeadless(dir, "fresh", "--mode endless --seed 9 --frames 5", dir / "fresh-data");
    ASSERT_EQ(fresh.run.exitCode, 0) << fresh.run.output;
    EXPECT_EQ(CountInfoLines(fresh.log, "load old level"), 0);
    EXPECT_EQ(fresh.state["lines"].size(), 1u) << fresh.state.dump();
}

// ---- run limits ------------------------------------------------------------------------------

class TurnLimit : public testing::TestWithParam<int> {};

TEST_P(TurnLimit, StopsTheBotsGameAfterThatManyTurns) {
    const int turns = GetParam();
    TempDir dir;
    const GameRun game = PlayHeadless(
        dir, "game", "--mode endless --autoplay --seed 4 --turns " + std::to_string(turns), dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["gameOver"], false);
    // Every turn that ends logs the start of the next one.
    EXPECT_EQ(CountInfoLines(game.log, "New turn"), turns);
    // The field has its first line and one more for every turn (the bot clears none this early).
    EXPECT_LE(game.state["lines"].size(), static_cast<size_t>(turns + 1));
}

INSTANTIATE_TEST_SUITE_P(Counts, TurnLimit, testing::Values(1, 3, 6));

TEST(FrameLimit, AnEndlessGameWithoutTheBotStopsAfterThoseFramesWithItsFirstLine) {
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "game", "--mode endless --frames 120 --seed 8", dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["gameOver"], false);
    EXPECT_EQ(game.state["balls"], 10);
    EXPECT_EQ(game.state["lines"].size(), 1u);
    EXPECT_EQ(CountInfoLines(game.log, "New turn"), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "SavedLevel.xml"));
}

// ---- the command line ------------------------------------------------------------------------

struct BadOption {
    const char* options;
    /// A piece of the message on stderr that names what is wrong.
    const char* message;
};

class RefusedOption : public testing::TestWithParam<BadOption> {};

TEST_P(RefusedOption, ExitsWithTwoAndSaysWhyOnStderr) {
    TempDir dir;
    const std::filesystem::path stateFile = dir / "state.json";
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --frames 5 --data-dir " +
                                Quoted(dir / "data") + " --state-out " + Quoted(stateFile) + " " +
                                GetParam().options;
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 2) << run.output << run.errors;
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(stateFile)) << "a refused run played";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOption,
    testing::Values(BadOption{"--bogus", "--bogus"}, BadOption{"--screen 10x", "--screen"},
                    BadOption{"--screen x1920", "--screen"}, BadOption{"--screen 0x100", "--screen"},
                    BadOption{"--screen 100x-5", "--screen"}, BadOption{"--mode level:0", "--mode"},
                    BadOption{"--mode level:32", "1 to 31"}, BadOption{"--mode level:", "--mode"},
                    BadOption{"--mode foo", "--mode"}, BadOption{"--frames -1", "--frames"},
                    BadOption{"--turns -1", "--turns"}, BadOption{"--seed abc", "--seed"},
                    BadOption{"--scene Nowhere", "Nowhere"},
                    BadOption{"--screen 16384x16384 --screenshot big.png", "from 1 to 4096 pixels"},
                    BadOption{"--screen 4097x100", "from 1 to 4096 pixels"},
                    // An empty value is refused, not read as the option left out.
                    BadOption{"--seed ''", "--seed: expected a value"},
                    BadOption{"--mode ''", "--mode: expected a value"},
                    BadOption{"--scene ''", "--scene: expected a value"},
                    BadOption{"--assets ''", "--assets: expected a value"},
                    BadOption{"--log-file ''", "--log-file: expected a value"},
                    BadOption{"--screenshot ''", "--screenshot: expected a value"},
                    BadOption{"--screen ''", "--screen: expected a value"},
                    BadOption{"--physics ''", "--physics: expected a value"},
                    BadOption{"--turns ''", "--turns: expected a value"}));

TEST(EmptyValue, OfTheDataFolderOrTheFramesIsRefusedAndThePlayersFolderIsLeftAlone) {
    TempDir dir;
    // The player's own data folder, were an empty --data-dir read as none given.
    const std::string home = "HOME=" + Quoted(dir.Path()) + " XDG_DATA_HOME= ";
    for (const std::string& options :
         {std::string("--frames 5 --data-dir ''"), "--data-dir " + Quoted(dir / "data") + " --frames ''"}) {
        SCOPED_TRACE(options);
        const RunResult run = RunCommand(home + Quoted(VOLLEY_BINARY) + " --headless " + options,
                                         dir / "out.txt", dir / "err.txt");
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_NE(run.errors.find("expected a value, got an empty one"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(dir / ".local")) << "the player's data folder was written";
    }
}

// An output option naming a file the game keeps in its data folder would write over the player's
// progress; it is refused before anything is opened, whatever the path looks like.
struct KeptFile {
    const char* name;
    const char* option;
    /// The output path, made under the test's folder, with the data folder in `data`.
    std::string (*path)(const std::filesystem::path& dir);
};

class OutputOnAKeptFile : public testing::TestWithParam<KeptFile> {};

TEST_P(OutputOnAKeptFile, IsRefusedWithTwoAndLeavesTheStoreAlone) {
    TempDir dir;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    {
        platform::Preferences store(data / platform::Preferences::kFileName);
        store.SetInt("GEM", 500);
    }
    std::ofstream(data / "SavedLevel.xml") << "<saved/>";
    const std::string before = ReadFile(data / platform::Preferences::kFileName);
    const std::string output = GetParam().path(dir.Path());
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --frames 5 --data-dir " + Quoted(data) +
                                " " + GetParam().option + " " + Quoted(output);
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find(std::string(GetParam().option) + ": "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("name another file"), std::string::npos) << run.errors;
    EXPECT_TRUE(ReadFile(data / platform::Preferences::kFileName) == before) << "the store was touched";
    EXPECT_EQ(ReadFile(data / "SavedLevel.xml"), "<saved/>");
    EXPECT_FALSE(std::filesystem::exists(data / "volley.log")) << "something was opened before the refusal";
    EXPECT_EQ(platform::Preferences(data / platform::Preferences::kFileName).GetInt("GEM", 0), 500);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputOnAKeptFile,
    testing::Values(
        KeptFile{"LogOnTheStore", "--log-file",
                 [](const std::filesystem::path& d) { return (d / "data/preferences.sqlite").string(); }},
        KeptFile{"StateOnTheLog", "--state-out",
                 [](const std::filesystem::path& d) { return (d / "data/preferences.sqlite-wal").string(); }},
        KeptFile{"ShotOnTheIndex", "--screenshot",
                 [](const std::filesystem::path& d) { return (d / "data/preferences.sqlite-shm").string(); }},
        KeptFile{
            "StateOnTheJournal", "--state-out",
            [](const std::filesystem::path& d) { return (d / "data/preferences.sqlite-journal").string(); }},
        KeptFile{"StateOnTheSavedGame", "--state-out",
                 [](const std::filesystem::path& d) { return (d / "data/SavedLevel.xml").string(); }},
        KeptFile{"ThroughDotDot", "--log-file",
                 [](const std::filesystem::path& d) {
                     return (d / "data/../data/./preferences.sqlite").string();
                 }},
        KeptFile{"ThroughALink", "--screenshot",
                 [](const std::filesystem::path& d) {
                     std::filesystem::create_directory_symlink(d / "data", d / "link");
                     return (d / "link/preferences.sqlite").string();
                 }},
        KeptFile{"ALinkToTheStore", "--log-file",
                 [](const std::filesystem::path& d) {
                     std::filesystem::create_symlink(d / "data/preferences.sqlite", d / "store.log");
                     return (d / "store.log").string();
                 }},
        KeptFile{"AHardLinkToTheStore", "--state-out",
                 [](const std::filesystem::path& d) {
                     std::filesystem::create_hard_link(d / "data/preferences.sqlite", d / "state.json");
                     return (d / "state.json").string();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputBesideTheKeptFiles, IsWrittenAsAnyOther) {
    TempDir dir;
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --frames 5 --data-dir " +
                                Quoted(dir / "data") + " --state-out " + Quoted(dir / "data" / "state.json");
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "state.json"));
}

INSTANTIATE_TEST_SUITE_P(Bot, RefusedOption,
                         testing::Values(BadOption{"--bot strong", "--bot"}, BadOption{"--bot", "--bot"}));

INSTANTIATE_TEST_SUITE_P(BotPace, RefusedOption,
                         testing::Values(BadOption{"--bot-pace -1", "--bot-pace"},
                                         BadOption{"--bot-pace 3s", "--bot-pace"},
                                         BadOption{"--bot-pace 3601", "--bot-pace"},
                                         BadOption{"--bot-pace nan", "--bot-pace"}));

// Numbers out of range are refused rather than wrapped: "-1" once played the largest seed and a
// frame count past the largest one ran without a limit. Each case carries a limit that ends a run
// which is wrongly let through.
class OutOfRangeNumber : public testing::TestWithParam<BadOption> {};

TEST_P(OutOfRangeNumber, IsRefusedWithTwoAndNamesTheOption) {
    TempDir dir;
    const std::filesystem::path stateFile = dir / "state.json";
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --data-dir " + Quoted(dir / "data") +
                                " --state-out " + Quoted(stateFile) + " " + GetParam().options;
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(stateFile)) << "a refused run played";
}

INSTANTIATE_TEST_SUITE_P(Cases, OutOfRangeNumber,
                         testing::Values(BadOption{"--frames 1 --seed -1", "--seed"},
                                         BadOption{"--frames 1 --seed 18446744073709551616", "--seed"},
                                         BadOption{"--frames 1 --seed 1.5", "--seed"},
                                         BadOption{"--turns 0 --frames 9223372036854775808", "--frames"},
                                         BadOption{"--turns 0 --frames 18446744073709551615", "--frames"},
                                         BadOption{"--frames 1 --turns 2147483648", "--turns"},
                                         BadOption{"--frames 1 --turns 4294967297", "--turns"},
                                         BadOption{"--frames 1 --turns 3x", "--turns"}));

class AcceptedNumber : public testing::TestWithParam<const char*> {};

TEST_P(AcceptedNumber, RunsWithIt) {
    TempDir dir;
    const GameRun game = PlayHeadless(dir, "game", GetParam(), dir / "data");
    EXPECT_EQ(game.run.exitCode, 0) << game.run.output;
    EXPECT_TRUE(game.state.is_object()) << game.run.output;
}

// The ends of each range.
INSTANTIATE_TEST_SUITE_P(Edges, AcceptedNumber,
                         testing::Values("--frames 1 --seed 0", "--frames 1 --seed 18446744073709551615",
                                         "--frames 0", "--turns 0 --frames 9223372036854775807",
                                         "--frames 1 --turns 2147483647"));

TEST(Help, ListsTheScenesThatExistAndTheAssetsOption) {
    TempDir dir;
    const RunResult run = RunCommand(Quoted(VOLLEY_BINARY) + " --help", dir / "out.txt", dir / "err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("(MainMenu, LevelSelected, MainGame, RuntimeSetSample)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--assets"), std::string::npos) << run.output;
}

// ---- the bot through the screens ----------------------------------------------------------------

TEST(BotThroughTheScreens, FromTheMainMenuItUnlocksLevelsBuysPlaysEndlessAndItsReportMatchesTheStore) {
    TempDir dir;
    // About eleven minutes of game: a round of levels, the shop, an endless game and another round.
    const GameRun run = PlayHeadless(dir, "bot", "--autoplay --seed 3 --frames 40000", dir / "data");
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
    ASSERT_TRUE(run.state.is_object()) << run.run.output;
    EXPECT_EQ(run.state["frames"], 40000) << "the end of a game ended the run";
    EXPECT_GE(run.state["maxLevelUnlock"].get<int>(), 3) << run.state.dump();
    const bool boughtCharacter = run.state["ownedCharacters"].size() > 1;
    EXPECT_TRUE(boughtCharacter || !run.state["ownedAccessories"].empty()) << run.state.dump();
    // The menu opened at the start, after the round of levels (then the shop and the endless game)
    // and after the endless game; the next round began at the level select again.
    EXPECT_GE(CountInfoLines(run.log, "add gem"), 3) << run.log;
    EXPECT_EQ(CountInfoLines(run.log, "Play level 1"), 1);
    EXPECT_GE(CountInfoLines(run.log, "Show Reward video"), 1) << "the gems did not come from the video";
    const std::regex played(R"(\[info\] Play level [0-9]+)");
    const auto rounds =
        std::distance(std::sregex_iterator(run.log.begin(), run.log.end(), played), std::sregex_iterator());
    EXPECT_GE(rounds, 2) << "no second round of levels";

    // What the report says is what the store holds.
    platform::Preferences store(dir / "data" / platform::Preferences::kFileName);
    volley::SaveData::UseStore(&store);
    EXPECT_EQ(run.state["maxLevelUnlock"], volley::SaveData::GETMAXLEVELUNLOCK());
    EXPECT_EQ(run.state["selectedCharacter"], volley::SaveData::GetItemSelected());
    EXPECT_EQ(run.state["gems"], volley::SaveData::GetGem());
    for (const auto& id : run.state["ownedAccessories"])
        EXPECT_TRUE(volley::SaveData::IsAccessoriesUnlock(id));
    for (const auto& i : run.state["ownedCharacters"]) EXPECT_TRUE(volley::SaveData::IsItemUnlock(i));
    for (int level = 1; level < volley::SaveData::GETMAXLEVELUNLOCK(); ++level) {
        EXPECT_GE(volley::SaveData::GetStarLevel(level), 1)
            << "level " << level << " unlocked its next without stars";
    }
    volley::SaveData::UseStore(nullptr);
}

// ---- output that cannot be written -------------------------------------------------------------

class UnwritableOutput : public testing::TestWithParam<const char*> {};

// /dev/full takes the open and fails every write, as a full disk does.
TEST_P(UnwritableOutput, EndsWithAnErrorThatNamesTheOption) {
    TempDir dir;
    const std::string option = GetParam();
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --frames 5 --data-dir " +
                                Quoted(dir / "data") + " " + option + " /dev/full";
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find(option + ": cannot write"), std::string::npos) << run.errors;
}

// A file that cannot be made at all ends the same way as one that fills up: the option was right.
TEST_P(UnwritableOutput, InAFolderThatIsNotThereEndsWithTheSameCode) {
    TempDir dir;
    const std::string option = GetParam();
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless --frames 5 --data-dir " +
                                Quoted(dir / "data") + " " + option + " " + Quoted(dir / "missing" / "out");
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find(option + ": cannot write"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Options, UnwritableOutput, testing::Values("--state-out", "--log-file"),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// ---- a start that cannot be made ---------------------------------------------------------------

/// A copy of the game's assets in `dir`/assets, for a case to break.
std::filesystem::path CopyOfAssets(const std::filesystem::path& dir) {
    const std::filesystem::path copy = dir / "assets";
    std::filesystem::copy(VOLLEY_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
    return copy;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

struct StartupCase {
    const char* name;
    /// Breaks something under `dir` and returns the options that make the run meet it.
    std::string (*prepare)(const std::filesystem::path& dir);
    /// A piece of the one message on stderr: the file at fault.
    const char* message;
    /// Set before the command, for the cases that break the platform rather than a file.
    const char* environment = "";
};

class StartupFailure : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupFailure, EndsWithOneMessageNamingTheFileAndExitOne) {
    TempDir dir;
    const std::string options = GetParam().prepare(dir.Path());
    const std::filesystem::path stateFile = dir / "state.json";
    const std::string command = std::string(GetParam().environment) + Quoted(VOLLEY_BINARY) +
                                " --frames 5 --state-out " + Quoted(stateFile) + " " + options;
    const RunResult run = RunCommand(command, dir / "out.txt", dir / "err.txt");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("terminate"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(stateFile)) << "a run that could not start played";
}

/// A headless run on the data folder `dir`/data.
std::string DataIn(const std::filesystem::path& dir) {
    return " --headless --data-dir " + Quoted(dir / "data");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    testing::Values(StartupCase{"PicturesMissing",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    std::filesystem::remove(assets / "pictures.json");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "pictures.json: No such file or directory"},
                    StartupCase{"PicturesNotJson",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    WriteText(assets / "pictures.json", "{\"pictures\": [");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "pictures.json: (document): not valid JSON"},
                    StartupCase{"PictureWithoutShape",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    WriteText(assets / "pictures.json",
                                              R"({"pictures": [{"name": "Ball"}]})");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "pictures.json: pictures[0].shape"},
                    StartupCase{"CharacterSkeletonDamaged",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    WriteText(assets / "skeletons" / "Character2.json", R"({"bones": [)");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "Character2.json"},
                    // The pictures a character brings were read only when its figure was made:
                    // start-up passed, and every game with that character selected exited 1.
                    StartupCase{"CharacterPictureSizeWrong",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    const auto file = assets / "skeletons" / "Character3.json";
                                    auto figure = nlohmann::json::parse(ReadFile(file));
                                    figure["pictures"][0]["size"] = {0.05};
                                    WriteText(file, figure.dump());
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "Character3.json: pictures[0].size: expected an array of 2 numbers"},
                    StartupCase{"PictureWithAMisspeltField",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    WriteText(assets / "pictures.json",
                                              R"({"pictures": [{"name": "Ball", "shape": "Circle",)"
                                              R"( "colour": [1, 1, 1, 1]}]})");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "pictures.json: pictures[0].colour: unknown field"},
                    StartupCase{"CharacterSkeletonMissing",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    std::filesystem::remove(assets / "skeletons" / "Character3.json");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "Character3.json: No such file or directory"},
                    StartupCase{"PicturesAFolder",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    std::filesystem::remove(assets / "pictures.json");
                                    std::filesystem::create_directory(assets / "pictures.json");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "pictures.json: not a file"},
                    StartupCase{"ConfigFileMissing",
                                [](const std::filesystem::path& dir) {
                                    const auto assets = CopyOfAssets(dir);
                                    std::filesystem::remove(assets / "config" / "LevelDesign.json");
                                    return "--assets " + Quoted(assets) + DataIn(dir);
                                },
                                "config/LevelDesign.json"},
                    StartupCase{"AssetsFolderMissing",
                                [](const std::filesystem::path& dir) {
                                    return "--assets " + Quoted(dir / "nowhere") + DataIn(dir);
                                },
                                "nowhere/config/"},
                    StartupCase{"DataFolderIsAFile",
                                [](const std::filesystem::path& dir) {
                                    WriteText(dir / "plain-file", "");
                                    return " --headless --data-dir " + Quoted(dir / "plain-file");
                                },
                                "plain-file"},
                    StartupCase{"PreferenceStoreIsAFolder",
                                [](const std::filesystem::path& dir) {
                                    std::filesystem::create_directories(dir / "data" / "preferences.sqlite");
                                    return DataIn(dir);
                                },
                                "preferences.sqlite"},
                    StartupCase{"NoWindowCanOpen",
                                [](const std::filesystem::path& dir) {
                                    return " --data-dir " + Quoted(dir / "data") + " --screen 100x100";
                                },
                                "--headless runs the game without a window",
                                "SDL_VIDEODRIVER=no-such-driver "}),
    [](const auto& info) { return std::string(info.param.name); });

class AcceptedLevel : public testing::TestWithParam<int> {};

TEST_P(AcceptedLevel, StartsThatLevel) {
    TempDir dir;
    const GameRun game =
        PlayHeadless(dir, "game", "--frames 2 --mode level:" + std::to_string(GetParam()), dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["mode"], "Level");
    EXPECT_EQ(game.state["level"], GetParam());
}

// The first and last levels that are played.
INSTANTIATE_TEST_SUITE_P(Edges, AcceptedLevel, testing::Values(1, 31));

// ---- the advert options ----------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(AdvertOptions, RefusedOption,
                         testing::Values(BadOption{"--ad-platform ios", "--ad-platform"},
                                         BadOption{"--ad-platform ''", "--ad-platform"},
                                         BadOption{"--ad-fill sometimes", "--ad-fill"},
                                         BadOption{"--ad-outcome watched", "--ad-outcome"}));

struct AdvertGame {
    const char* name;
    const char* options;
    /// A line of the networks' log and how often the run brings it (the game scene's start and its end).
    const char* line;
    int count;
};

class AdvertOptionsGame : public testing::TestWithParam<AdvertGame> {};

TEST_P(AdvertOptionsGame, TheBotPlaysToTheEndAndTheGameOverAdvertComesFromThatNetwork) {
    const AdvertGame& c = GetParam();
    TempDir dir;
    const GameRun game = PlayHeadless(
        dir, "ads", std::string("--mode endless --autoplay --seed 4 ") + c.options, dir / "data");
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output;
    ASSERT_TRUE(game.state.is_object()) << game.run.output;
    EXPECT_EQ(game.state["gameOver"], true) << game.state.dump();
    EXPECT_EQ(CountInfoLines(game.log, "end game"), 1);
    EXPECT_EQ(CountInfoLines(game.log, c.line), c.count) << game.log.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdvertOptionsGame,
    testing::Values(
        AdvertGame{"AndroidShowsTheInterstitial", "--ad-platform android", "[adnet A] interstitial shown", 1},
        AdvertGame{"ElsewhereNetworkBsAdvert", "--ad-platform other", "[adnet B] placement video shown", 1},
        AdvertGame{"AndroidUnfilledAsksAgain", "--ad-platform android --ad-fill never --ad-outcome closed",
                   "[adnet A] load interstitial 'volley-house-interstitial-android-01'", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_tests
