// Replays of whole games, end to end through the real binary: a game the bot played, recorded and
// played back headless, ends in the same state with either ball solver, and a resumed endless game
// too; the data folder keeps the newest ten; files that are not playable replays are refused with a
// message and exit code 2, never played.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "persistence/DailyChallenge.h"
#include "platform/prefs/Preferences.h"
#include "replay/ReplayFile.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace app_tests {
namespace {

using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::RunResult;
using testing_support::TempDir;
using volley::Replay;
using volley::ReplayFile;

struct Played {
    RunResult run;
    nlohmann::json state;
};

/// Runs the binary headless with `options`; the state report in `<name>.json` under `dir`.
Played Headless(const TempDir& dir, const std::string& name, const std::string& options) {
    const std::filesystem::path stateFile = dir / (name + ".json");
    const std::string command = Quoted(VOLLEY_BINARY) + " --headless " + options + " --log-file " +
                                Quoted(dir / (name + ".log")) + " --state-out " + Quoted(stateFile);
    Played result;
    result.run = RunCommand(command, dir / (name + ".out"), dir / (name + ".err"));
    if (std::filesystem::exists(stateFile)) result.state = nlohmann::json::parse(ReadFile(stateFile));
    return result;
}

/// The replays in `dataDir`, in name order (oldest first).
std::vector<std::filesystem::path> ReplaysIn(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("replay-", 0) == 0 && entry.path().extension() == ".vreplay")
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

/// The game's part of a state report: what a replay must reach again.
nlohmann::json GameState(const nlohmann::json& state) {
    nlohmann::json game;
    for (const char* key :
         {"scene", "mode", "level", "score", "balls", "gameOver", "lines", "turns", "blockHits"})
        game[key] = state[key];
    return game;
}

void ExpectPlaysBackAsRecorded(const TempDir& dir, const Played& recorded,
                               const std::filesystem::path& replay) {
    const Replay stored = ReplayFile::Decode(ReadFile(replay));
    const Played played = Headless(dir, "played", "--replay " + Quoted(replay));
    ASSERT_EQ(played.run.exitCode, 0) << played.run.output << played.run.errors;
    EXPECT_NE(played.run.output.find("replay: ended as recorded"), std::string::npos) << played.run.output;
    EXPECT_EQ(GameState(played.state), GameState(recorded.state));
    // The recorded run went on for a few frames after the game over; the replay ends with the game.
    EXPECT_EQ(played.state["frames"].get<long long>(), stored.end.frames);
    EXPECT_LE(stored.end.frames, recorded.state["frames"].get<long long>());
}

struct BotGame {
    const char* name;
    const char* options;
};

class RecordedBotGame : public testing::TestWithParam<BotGame> {};

TEST_P(RecordedBotGame, PlaysBackHeadlessToTheSameEnd) {
    TempDir dir;
    const Played recorded = Headless(
        dir, "recorded", std::string(GetParam().options) + " --autoplay --data-dir " + Quoted(dir / "data"));
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.output << recorded.run.errors;
    const auto replays = ReplaysIn(dir / "data");
    ASSERT_EQ(replays.size(), 1u);
    // A long game is a few kB.
    EXPECT_LT(std::filesystem::file_size(replays[0]), 8000u);
    ExpectPlaysBackAsRecorded(dir, recorded, replays[0]);
}

INSTANTIATE_TEST_SUITE_P(Games, RecordedBotGame,
                         testing::Values(BotGame{"EndlessBallSolver", "--mode endless --seed 7"},
                                         BotGame{"EndlessBox2D", "--mode endless --seed 3 --physics box2d"},
                                         BotGame{"LevelBox2D", "--mode level:2 --seed 4 --physics box2d"},
                                         BotGame{"EndlessOtherScreen",
                                                 "--mode endless --seed 9 --screen 1080x2340"}),
                         [](const testing::TestParamInfo<BotGame>& info) { return info.param.name; });

TEST(RecordedRunThroughTheScreens, EveryGameOfItPlaysBackAsRecorded) {
    // The bot goes through the menus, the levels, the shop and an endless game: the games after the
    // first find adverts loaded, a character bought and levels unlocked by the scenes before them.
    TempDir dir;
    const Played run =
        Headless(dir, "run", "--autoplay --seed 2 --frames 30000 --data-dir " + Quoted(dir / "data"));
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output << run.run.errors;
    const auto replays = ReplaysIn(dir / "data");
    ASSERT_GE(replays.size(), 3u);
    for (const auto& replay : replays) {
        SCOPED_TRACE(replay.filename().string());
        const Played played = Headless(dir, "played", "--replay " + Quoted(replay));
        EXPECT_EQ(played.run.exitCode, 0) << played.run.output << played.run.errors;
        EXPECT_NE(played.run.output.find("replay: ended as recorded"), std::string::npos)
            << played.run.output;
        EXPECT_EQ(played.state["scene"], "MainGame");
    }
}

TEST(RecordedResumedGame, CarriesTheSavedGameItStartedFrom) {
    TempDir dir;
    const std::string data = " --data-dir " + Quoted(dir / "data");
    // Three turns, then the run ends: the game is saved, not over, and no replay is kept.
    const Played first = Headless(dir, "first", "--mode endless --autoplay --seed 11 --turns 3" + data);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output << first.run.errors;
    ASSERT_TRUE(std::filesystem::exists(dir / "data" / "SavedLevel.xml"));
    EXPECT_TRUE(ReplaysIn(dir / "data").empty());
    const std::string saved = ReadFile(dir / "data" / "SavedLevel.xml");

    const Played resumed = Headless(dir, "resumed", "--mode endless --autoplay --seed 12" + data);
    ASSERT_EQ(resumed.run.exitCode, 0) << resumed.run.output << resumed.run.errors;
    const auto replays = ReplaysIn(dir / "data");
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(ReplayFile::Decode(ReadFile(replays[0])).savedGame, saved);
    ExpectPlaysBackAsRecorded(dir, resumed, replays[0]);
    // Playing back wrote nothing into the player's own data folder.
    EXPECT_EQ(ReplaysIn(dir / "data").size(), 1u);
}

TEST(RecordedDailyGame, IsSavedUnderTheDayAndTheScoreAndPlaysBack) {
    TempDir dir;
    const std::string data = " --data-dir " + Quoted(dir / "data");
    const Played first = Headless(dir, "first", "--mode daily --autoplay --seed 3" + data);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.output << first.run.errors;
    // The bot saves the day's replay from the game-over panel, as a player would.
    const std::string score = std::to_string(first.state["score"].get<int>());
    const std::filesystem::path saved =
        dir / "data" /
        ("daily-" + volley::DailyChallenge::DateText(volley::DailyChallenge::Today()) + "-score-" + score +
         ".vreplay");
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    const Played played = Headless(dir, "played", "--replay " + Quoted(saved));
    ASSERT_EQ(played.run.exitCode, 0) << played.run.output << played.run.errors;
    EXPECT_EQ(GameState(played.state), GameState(first.state));

    // A second game the same day is practice: the day's best stays the first game's.
    const Played second = Headless(dir, "second", "--mode daily --autoplay --seed 4" + data);
    ASSERT_EQ(second.run.exitCode, 0) << second.run.output << second.run.errors;
    platform::Preferences store(dir / "data" / platform::Preferences::kFileName);
    EXPECT_EQ(store.GetInt(volley::DailyChallenge::BestKey(volley::DailyChallenge::Today()), -1),
              first.state["score"].get<int>());
    EXPECT_EQ(store.GetInt(volley::DailyChallenge::kStreakKey, -1), 1);
}

TEST(ReplayFolder, KeepsTheNewestTen) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // Twelve older replays, named by their days in January 2000.
    for (int day = 1; day <= 12; ++day) {
        const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
        std::ofstream(dir / "data" / ("replay-200001" + dd + "-000000-endless.vreplay")) << "old";
    }
    const Played game =
        Headless(dir, "game", "--mode level:1 --autoplay --seed 3 --data-dir " + Quoted(dir / "data"));
    ASSERT_EQ(game.run.exitCode, 0) << game.run.output << game.run.errors;
    const auto replays = ReplaysIn(dir / "data");
    ASSERT_EQ(replays.size(), 10u);
    EXPECT_NE(replays.back().filename().string().find("-level-1.vreplay"), std::string::npos)
        << replays.back();
    EXPECT_EQ(replays.front().filename(), "replay-20000104-000000-endless.vreplay");
}

// ---- files that are not playable replays -----------------------------------------------------

class RefusedReplay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const Played game = Headless(
            *dir_, "source", "--mode endless --autoplay --seed 5 --data-dir " + Quoted(*dir_ / "data"));
        ASSERT_EQ(game.run.exitCode, 0) << game.run.output << game.run.errors;
        good_ = ReadFile(ReplaysIn(*dir_ / "data").at(0));
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    /// Plays `bytes` back; expects the refusal with exit code 2 and `message` on stderr.
    static void ExpectRefused(const std::string& bytes, const std::string& message,
                              const std::string& extra = "") {
        const std::filesystem::path file = *dir_ / "bad.vreplay";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const Played played = Headless(*dir_, "bad", "--replay " + Quoted(file) + extra);
        EXPECT_EQ(played.run.exitCode, 2) << played.run.output << played.run.errors;
        EXPECT_NE(played.run.errors.find("--replay: " + file.string() + ": " + message), std::string::npos)
            << played.run.errors;
        EXPECT_TRUE(played.state.is_null()) << "a refused replay played";
    }

    static TempDir* dir_;
    static std::string good_;
};

TempDir* RefusedReplay::dir_ = nullptr;
std::string RefusedReplay::good_;

TEST_F(RefusedReplay, AnotherKindOfFile) {
    ExpectRefused("<?xml version=\"1.0\"?><SavedLevel/>", "not a Volley replay");
    ExpectRefused("", "not a Volley replay");
}

TEST_F(RefusedReplay, CutOffAnywhere) {
    for (std::size_t size : {std::size_t{9}, std::size_t{12}, good_.size() / 2, good_.size() - 1}) {
        SCOPED_TRACE(size);
        ExpectRefused(good_.substr(0, size), "the replay is");
    }
}

TEST_F(RefusedReplay, DamagedInside) {
    std::string damaged = good_;
    damaged[damaged.size() - 10] = static_cast<char>(damaged[damaged.size() - 10] ^ 0x5A);
    ExpectRefused(damaged, "the replay is damaged");
}

TEST_F(RefusedReplay, AnotherFormat) {
    std::string other = good_;
    other[8] = 9;
    ExpectRefused(other, "a replay of format 9; this game reads format 1");
}

TEST_F(RefusedReplay, AnotherGameVersion) {
    Replay replay = ReplayFile::Decode(good_);
    replay.gameVersion = "0.9.0";
    ExpectRefused(ReplayFile::Encode(replay), "recorded with game version 0.9.0; this is version ");
}

TEST_F(RefusedReplay, OtherAssets) {
    // The same assets and one file more: a digest of other assets.
    const std::filesystem::path assets = *dir_ / "assets";
    std::filesystem::copy(VOLLEY_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    { std::ofstream(assets / "config" / "README-copy.txt") << "another file"; }
    ExpectRefused(good_, "recorded with other assets (digest ", " --assets " + Quoted(assets));
}

}  // namespace
}  // namespace app_tests
