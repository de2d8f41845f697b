// Headless play, three ways.
//
// BM_BotEndlessGame, BM_BotEndlessGamesMedian: the real binary started as a child process,
// `volley --headless --autoplay --seed N`, for a handful of seeds; the bot plays an endless game to
// its game over and the run ends by itself. The figure is seconds of play per second of wall
// time. The play of a run is its frame count / 60: headless frames are a fixed 1/60 s of real time,
// the time a window takes at 60 frames a second (a turn that drags runs its game time faster, up to
// 3 times, so a run plays more game time than that; the bot never changes the speed). The run does
// not print its frame count, so it is found before timing: the smallest --frames limit at which the
// state report says game over, plus the frames a finished game keeps running under --autoplay. The
// wall time includes starting the process (reading the assets, opening the preference store, building
// the scene); `startup_ms` is that cost alone (a run of --frames 0), and `speedup_net` leaves it out.
//
// BM_FrameAtLargestField: one frame of the game in this process, on the largest field the bot
// reached: of the seeds above, the game that ended with the most lines is replayed by the binary up to
// its last turn (--turns), which leaves that field in the saved game; the game scene is built here
// on the saved game, given the number of balls the bot had then, and one volley is shot into it as
// the bot shoots (press, drag over a few frames, release). Only the frames from the release until
// the last ball is back are timed; time per iteration is one whole volley, `frame_us` one frame,
// `in_flight` the balls on the field in the mean timed frame, `in_flight_max` at the most.
//
// BM_TurnWallTime: a late field of its own (six lines, 47 balls) resumed from a saved game, one volley
// aimed at `angle` as the bot aims (and collected by the bot's rule after 20 s of game time), played
// twice in this process: with the turn's speed-up switched off, then on. The figures are the turn's
// wall time as a player sees it (frames from the release until the last ball is back, / 60) both
// ways, and `ratio` = on / off. Angle 0 with one ball is a turn shorter than 2 s, which the
// speed-up leaves as it is (ratio 1).
//
// The binary is looked for beside this program's folder (build/bench/../volley) unless
// VOLLEY_BINARY names it. Build it first: cmake --build build --target volley bench_headless.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RunLimits.h"
#include "balls/BallCollector.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "field/BlockManager.h"
#include "persistence/ConfigAssets.h"
#include "persistence/SaveData.h"
#include "persistence/XmlSerializer.h"
#include "platform/adnet/SimulatedAdNetworks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"
#include "scenes/MainGameScene.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::vector<int> kSeeds = {1, 2, 3, 4, 5};
constexpr double kFrameSeconds = 1.0 / 60.0;
/// Runs per seed behind one wall time (their median), so that one slow start does not move it.
constexpr int kRunsPerSeed = 3;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using Folder = testing_support::TempDir;

fs::path Binary() {
    if (const char* given = std::getenv("VOLLEY_BINARY")) return given;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "volley";
}

struct ChildRun {
    int exitCode = -1;
    double wallSeconds = 0.0;
};

/// Runs the binary with `args`, its output thrown away; the time is from the spawn to the reap.
ChildRun RunBinary(const std::vector<std::string>& args) {
    const std::string binary = Binary().string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.wallSeconds = Seconds(Clock::now() - start);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// The headless bot's endless game for `seed`, with `extra` options, on a data folder of its own.
std::vector<std::string> BotGameArgs(int seed, const fs::path& dataDir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless",         "--autoplay", "--seed",
                                     std::to_string(seed), "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

/// What one seed's game is, found once by running it untimed.
struct SeedGame {
    int seed = 0;
    long long frames = 0;  // frames the whole run takes
    int turns = 0;         // turns played to the game over
    int lines = 0;         // lines on the field at the game over
    int balls = 0;         // balls of a volley at the game over
    double GameSeconds() const { return static_cast<double>(frames) * kFrameSeconds; }
};

nlohmann::json StateOfRun(int seed, std::vector<std::string> extra, ChildRun* run = nullptr) {
    Folder folder;
    extra.push_back("--state-out");
    extra.push_back((folder / "state.json").string());
    const ChildRun child = RunBinary(BotGameArgs(seed, folder / "data", extra));
    if (run) *run = child;
    if (child.exitCode != 0)
        throw std::runtime_error("the binary failed (exit " + std::to_string(child.exitCode) + ")");
    return nlohmann::json::parse(ReadFile(folder / "state.json"));
}

int CountLogLines(const std::string& log, const std::string& line) {
    std::istringstream in(log);
    int count = 0;
    for (std::string each; std::getline(in, each);) count += each == line;
    return count;
}

SeedGame Survey(int seed) {
    SeedGame game;
    game.seed = seed;
    {
        Folder folder;
        const ChildRun run = RunBinary(BotGameArgs(
            seed, folder / "data",
            {"--log-file", (folder / "log").string(), "--state-out", (folder / "state.json").string()}));
        if (run.exitCode != 0) throw std::runtime_error("the bot's game failed");
        const nlohmann::json state = nlohmann::json::parse(ReadFile(folder / "state.json"));
        if (!state["gameOver"].get<bool>())
            throw std::runtime_error("the bot's game did not end at game over");
        game.turns = CountLogLines(ReadFile(folder / "log"), "[info] New turn");
        game.lines = static_cast<int>(state["lines"].size());
        game.balls = state["balls"].get<int>();
    }
    // The first frame limit at which the game is over: the same seed plays the same game, so a
    // shorter run is the start of the longer one.
    auto overBy = [seed](long long frames) {
        return StateOfRun(seed, {"--frames", std::to_string(frames)})["gameOver"].get<bool>();
    };
    long long lo = 0;
    long long hi = 1024;
    while (!overBy(hi)) {
        lo = hi;
        hi *= 2;
        if (hi > (1LL << 24)) throw std::runtime_error("the bot's game does not end");
    }
    while (hi - lo > 1) {
        const long long mid = (lo + hi) / 2;
        (overBy(mid) ? hi : lo) = mid;
    }
    // The game was over after frame `hi` - 1 ran; the limit check before the next frame sees it and
    // lets the wind-down frames run, and one more before the count runs out.
    game.frames = hi + volley::RunLimits::kWindDownFrames + 1;
    return game;
}

const SeedGame& GameOf(int seed) {
    static std::map<int, SeedGame> games;
    auto found = games.find(seed);
    if (found == games.end()) found = games.emplace(seed, Survey(seed)).first;
    return found->second;
}

double StartupSeconds() {
    static std::optional<double> startup;
    if (!startup) {
        std::vector<double> walls;
        for (int i = 0; i < kRunsPerSeed; ++i) {
            Folder folder;
            walls.push_back(RunBinary(BotGameArgs(1, folder / "data", {"--frames", "0"})).wallSeconds);
        }
        startup = Median(walls);
    }
    return *startup;
}

void BM_BotEndlessGame(benchmark::State& state) {
    const int seed = static_cast<int>(state.range(0));
    const SeedGame* game = nullptr;
    try {
        game = &GameOf(seed);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    double wall = 0.0;
    for (auto _ : state) {
        Folder folder;
        const ChildRun run = RunBinary(BotGameArgs(seed, folder / "data"));
        if (run.exitCode != 0) {
            state.SkipWithError("the binary failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
    }
    const double perGame = wall / static_cast<double>(state.iterations());
    state.counters["game_s"] = game->GameSeconds();
    state.counters["frames"] = static_cast<double>(game->frames);
    state.counters["turns"] = game->turns;
    state.counters["lines"] = game->lines;
    state.counters["balls"] = game->balls;
    state.counters["speedup"] = game->GameSeconds() / perGame;
}

void BM_BotEndlessGamesMedian(benchmark::State& state) {
    std::vector<const SeedGame*> games;
    try {
        for (int seed : kSeeds) games.push_back(&GameOf(seed));
        StartupSeconds();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    std::vector<std::vector<double>> walls(games.size());
    for (auto _ : state) {
        double total = 0.0;
        for (size_t i = 0; i < games.size(); ++i) {
            Folder folder;
            const ChildRun run = RunBinary(BotGameArgs(games[i]->seed, folder / "data"));
            if (run.exitCode != 0) {
                state.SkipWithError("the binary failed");
                return;
            }
            walls[i].push_back(run.wallSeconds);
            total += run.wallSeconds;
        }
        state.SetIterationTime(total);
    }
    std::vector<double> speedups;
    std::vector<double> netSpeedups;
    std::vector<double> gameSeconds;
    std::vector<double> wallSeconds;
    for (size_t i = 0; i < games.size(); ++i) {
        const double wall = Median(walls[i]);
        speedups.push_back(games[i]->GameSeconds() / wall);
        netSpeedups.push_back(games[i]->GameSeconds() / std::max(wall - StartupSeconds(), 1e-6));
        gameSeconds.push_back(games[i]->GameSeconds());
        wallSeconds.push_back(wall);
    }
    state.counters["seeds"] = static_cast<double>(games.size());
    state.counters["speedup_median"] = Median(speedups);
    state.counters["speedup_min"] = *std::min_element(speedups.begin(), speedups.end());
    state.counters["speedup_max"] = *std::max_element(speedups.begin(), speedups.end());
    state.counters["speedup_net"] = Median(netSpeedups);
    state.counters["game_s_median"] = Median(gameSeconds);
    state.counters["wall_ms_median"] = Median(wallSeconds) * 1e3;
    state.counters["startup_ms"] = StartupSeconds() * 1e3;
}

// ---- in process: the largest field -----------------------------------------------------------

/// The largest field the bot reached over the seeds, as the binary saved it at the end of the
/// game's last turn.
struct LargestField {
    int seed = 0;
    int balls = 0;
    nlohmann::json lines;
    std::string savedLevel;  // the file "SavedLevel.xml"
};

LargestField FindLargestField() {
    const SeedGame* best = nullptr;
    for (int seed : kSeeds) {
        const SeedGame& game = GameOf(seed);
        if (!best || game.lines > best->lines || (game.lines == best->lines && game.balls > best->balls))
            best = &game;
    }
    Folder folder;
    const ChildRun run = RunBinary(BotGameArgs(
        best->seed, folder / "data",
        {"--turns", std::to_string(best->turns), "--state-out", (folder / "state.json").string()}));
    if (run.exitCode != 0) throw std::runtime_error("the binary failed");
    const nlohmann::json state = nlohmann::json::parse(ReadFile(folder / "state.json"));
    if (state["gameOver"].get<bool>())
        throw std::runtime_error("the game was over before its last turn ended");
    LargestField field;
    field.seed = best->seed;
    field.balls = state["balls"].get<int>();
    field.lines = state["lines"];
    field.savedLevel = ReadFile(folder / "data" / "SavedLevel.xml");
    if (field.savedLevel.empty()) throw std::runtime_error("no saved game was left");
    return field;
}

/// The game as the binary sets it up headless, on a data folder of its own that holds a saved
/// endless game to resume.
class ResumedGame {
public:
    explicit ResumedGame(const LargestField& field)
        : field_(field), assets_(fs::path(VOLLEY_ASSETS_DIR) / "config"), services_{assets_} {
        platform::Log::SetStderr(false);
        platform::DataFolder::SetOverride(folder_.Path());
        platform::PackagedResources::SetRoot(VOLLEY_ASSETS_DIR);
        store_.emplace(folder_ / platform::Preferences::kFileName);
        volley::SaveData::UseStore(&*store_);
        assets_.GetGameMode().mode = volley::Mode::Endless;
        volley::InstallGamePlatform(engine_, 1080, 1920, VOLLEY_ASSETS_DIR);
        volley::RegisterGameScenes(engine_, services_);
    }
    ~ResumedGame() {
        engine_.Quit();  // the scene goes before the store it may still write to
        volley::SaveData::UseStore(nullptr);
        platform::DataFolder::SetOverride({});
        platform::Log::SetStderr(true);
    }

    /// A new game scene on the saved field, settled, with the bot's number of balls (or `balls`
    /// when it is above 0). False when the field did not come back whole.
    bool Start(int balls = 0) {
        // The last volley's game goes first: its field moving down may end it at the dead line,
        // which drops the saved game.
        if (engine_.HasActiveScene()) {
            engine_.LoadScene("MainMenu");
            engine_.RunFrame(kFrameSeconds);
        }
        std::ofstream(folder_ / "SavedLevel.xml", std::ios::trunc) << field_.savedLevel;
        volley::SaveData::AddSaveLevel();
        engine_.RandomNumbers().Seed(static_cast<std::uint64_t>(field_.seed));
        engine_.LoadScene(volley::MainGameLayout::kSceneName);
        // Once to make the change of scene (at once for the first), then about a second for the
        // field to settle, as the bot waits.
        for (int i = 0; i < 60; ++i) engine_.RunFrame(kFrameSeconds);
        // The interstitial that a new game may bring takes no input until its viewer closes it.
        for (int i = 0; i < 60 * 60 && FullScreenAdvertUp(); ++i) engine_.RunFrame(kFrameSeconds);
        grid_ = engine_.ActiveScene().FindComponent<volley::BlockManager>();
        collector_ = engine_.ActiveScene().FindComponent<volley::BallCollector>();
        launcher_ = engine_.ActiveScene().FindComponent<volley::BallSpawner>();
        if (!grid_ || !collector_ || !launcher_ || grid_->isGameOver) return false;
        if (grid_->lineBlock.size() != field_.lines.size()) return false;
        launcher_->numberOfBalls = balls > 0 ? balls : field_.balls;
        return true;
    }

    /// Presses near the launch point and drags along `degrees` (from vertical, positive to the left)
    /// over a few frames, as the bot does; the frame of the release is the last one run.
    void Shoot(float degrees) {
        platform::Input& input = *engine_.Get<platform::Input>();
        for (int frame = 0; frame <= 4; ++frame) {
            const platform::Vec2 at = ScreenPoint(degrees, 1.0f + 0.5f * static_cast<float>(frame));
            if (frame == 0) {
                input.PointerDown(at.x, at.y);
            } else if (frame < 4) {
                input.PointerMove(at.x, at.y);
            } else {
                input.PointerUp(at.x, at.y);
            }
            engine_.RunFrame(kFrameSeconds);
        }
        turnsBefore_ = collector_->TurnsEnded();
        shotAt_ = engine_.Clock().Now();
    }

    bool VolleyOver() const { return collector_->TurnsEnded() != turnsBefore_; }
    /// A ball bouncing flat between the walls would keep the volley going; the bot's way out.
    void CollectIfLong() {
        if (!volley::BallSpawner::isSpawning && engine_.Clock().Now() - shotAt_ > 20.0)
            collector_->FastCollectBall();
    }
    platform::Engine& GetEngine() { return engine_; }
    int BallsInFlight() const { return static_cast<int>(volley::BallList::Instance()->activeBalls.size()); }
    int Objects() const {
        int count = 0;
        for (const auto& line : grid_->lineBlock) count += static_cast<int>(line.size());
        return count;
    }

private:
    bool FullScreenAdvertUp() const {
        const auto* simulated = dynamic_cast<const platform::adnet::SimulatedAdNetworks*>(
            platform::adnet::AdNetworks::Of(engine_));
        return simulated && simulated->FullScreen() != platform::adnet::AdvertOnScreen::None;
    }

    platform::Vec2 ScreenPoint(float degrees, float reach) const {
        const platform::Camera* camera = platform::Camera::Main(engine_.ActiveScene());
        const platform::Vec2 from = launcher_->spawnPosition->Position();
        return camera->WorldToScreen(from + platform::Vec2{0.0f, 1.0f}.Rotated(degrees) * reach);
    }

    const LargestField& field_;
    Folder folder_;
    volley::ConfigAssets assets_;
    std::optional<platform::Preferences> store_;
    volley::GameServices services_;
    platform::Engine engine_;
    volley::BlockManager* grid_ = nullptr;
    volley::BallCollector* collector_ = nullptr;
    volley::BallSpawner* launcher_ = nullptr;
    int turnsBefore_ = 0;
    double shotAt_ = 0.0;
};

void BM_FrameAtLargestField(benchmark::State& state) {
    static std::optional<LargestField> field;
    try {
        if (!field) field = FindLargestField();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    // Off vertical, so that the volley bounces between the walls and the blocks for a while.
    const float angle = static_cast<float>(state.range(0));
    ResumedGame game(*field);
    long long frames = 0;
    double framesSeconds = 0.0;
    double slowest = 0.0;
    long long ballFrames = 0;
    int mostInFlight = 0;
    int objects = 0;
    for (auto _ : state) {
        if (!game.Start()) {
            state.SkipWithError("the saved field did not come back");
            return;
        }
        objects = game.Objects();
        game.Shoot(angle);
        double volley = 0.0;
        // Ten minutes of game time at most; the fast collect ends a volley after 20 s.
        for (int frame = 0; frame < 36000 && !game.VolleyOver(); ++frame) {
            game.CollectIfLong();
            const Clock::time_point start = Clock::now();
            game.GetEngine().RunFrame(kFrameSeconds);
            const double took = Seconds(Clock::now() - start);
            volley += took;
            slowest = std::max(slowest, took);
            ballFrames += game.BallsInFlight();
            mostInFlight = std::max(mostInFlight, game.BallsInFlight());
            ++frames;
        }
        if (!game.VolleyOver()) {
            state.SkipWithError("the volley did not end");
            return;
        }
        state.SetIterationTime(volley);
        framesSeconds += volley;
    }
    state.counters["seed"] = field->seed;
    state.counters["lines"] = static_cast<double>(field->lines.size());
    state.counters["objects"] = objects;
    state.counters["balls"] = field->balls;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["in_flight"] = static_cast<double>(ballFrames) / static_cast<double>(frames);
    state.counters["in_flight_max"] = mostInFlight;
    state.counters["frame_us"] = framesSeconds / static_cast<double>(frames) * 1e6;
    state.counters["frame_us_max"] = slowest * 1e6;
    state.counters["speedup"] = static_cast<double>(frames) * kFrameSeconds / framesSeconds;
}

/// Frames from the release of a volley at `angle` until its last ball is back, on a fresh start of
/// the field with `balls` balls and the turn's speed-up `on` or off; -1 when it did not end.
long long TurnFrames(ResumedGame& game, float angle, int balls, bool on) {
    volley::SaveData::SetAutoSpeedUp(on);
    if (!game.Start(balls)) return -2;
    game.Shoot(angle);
    long long frames = 1;  // the release's own frame
    for (; frames < 36000 && !game.VolleyOver(); ++frames) {
        game.CollectIfLong();
        game.GetEngine().RunFrame(kFrameSeconds);
    }
    return game.VolleyOver() ? frames : -1;
}

/// A late endless game of its own (six lines of five blocks numbered 30 to 60 and a pickup in every
/// other line, 47 balls, as the bot's late games hold), so that the measure needs no survey of whole
/// games first.
constexpr int kLateLines = 6;

LargestField LateField() {
    LargestField field;
    field.seed = 3;
    field.balls = 47;
    volley::LevelData record;
    for (int line = 0; line < kLateLines; ++line) {
        std::vector<volley::ItemSaveData>& cells = record.lines.emplace_back();
        nlohmann::json shown = nlohmann::json::array();
        for (int column = 0; column < 7; ++column) {
            const int pattern = (line * 3 + column * 5) % 7;
            if (pattern < 5) {
                cells.push_back({volley::PoolID::Block, column, 30 + (line * 7 + column * 3) % 31});
            } else if (pattern == 5 && line % 2 == 0) {
                cells.push_back({volley::PoolID::ExtraBall, column, 0});
            }
        }
        for (const auto& cell : cells) shown.push_back(cell.positionInLine);
        field.lines.push_back(shown);
    }
    record.userPoint = 2400;
    record.amountBalls = 46;
    record.numberOfBalls = field.balls;
    field.savedLevel = volley::XmlSerializer::Serialize(record);
    return field;
}

void BM_TurnWallTime(benchmark::State& state) {
    static const LargestField late = LateField();
    const LargestField* field = &late;
    const float angle = static_cast<float>(state.range(0));
    // A late turn: at least 40 balls; the short turn: one.
    const int balls = state.range(1) == 1 ? 1 : std::max(field->balls, 40);
    ResumedGame game(*field);
    long long off = 0;
    long long on = 0;
    for (auto _ : state) {
        // Each side twice, in turn; the second pair counts. The very first volley of the speed-up
        // follows the first scene's interstitial, whose wait leaves the frames in another phase
        // against the physics steps (a turn of 0.5 s came out a frame or seven longer).
        TurnFrames(game, angle, balls, false);
        TurnFrames(game, angle, balls, true);
        off = TurnFrames(game, angle, balls, false);
        on = TurnFrames(game, angle, balls, true);
        if (off == -2 || on == -2) {
            state.SkipWithError("the saved field did not come back");
            return;
        }
        if (off < 0 || on < 0) {
            state.SkipWithError("a volley did not end");
            return;
        }
    }
    state.counters["balls"] = balls;
    state.counters["wall_s_off"] = static_cast<double>(off) * kFrameSeconds;
    state.counters["wall_s_on"] = static_cast<double>(on) * kFrameSeconds;
    state.counters["ratio"] = static_cast<double>(on) / static_cast<double>(off);
}

}  // namespace

BENCHMARK(BM_TurnWallTime)
    ->Args({-60, 0})
    ->Args({-30, 0})
    ->Args({15, 0})
    ->Args({45, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotEndlessGame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int seed : kSeeds) b->Arg(seed);
    })
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotEndlessGamesMedian)->Iterations(kRunsPerSeed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAtLargestField)
    ->Arg(15)
    ->Arg(-40)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
