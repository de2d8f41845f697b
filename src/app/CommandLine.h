#pragma once
// The options of the `volley` command.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnet/AdSimulation.h"
#include "platform/physics/PhysicsWorld.h"

namespace volley {

struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir;  // empty: the per-user data folder
    std::uint64_t seed = 1;
    std::string scene;  // empty: the game's first scene
    bool modeGiven = false;
    bool endless = true;  // with modeGiven: endless, or the level below
    bool daily = false;   // with modeGiven and endless: today's challenge
    int level = 0;
    long long frames = -1;  // -1: no limit
    int turns = -1;         // -1: no limit
    bool autoplay = false;
    /// Seconds of game time the bot waits before each shot, as a player aims (--bot-pace).
    float botPace = 0.0f;
    /// The stronger bot, which plays each candidate shot out on a copy of the game (--bot lookahead).
    bool botLookahead = false;
    /// The debug log's file; empty: "volley.log" in the data folder, the previous run's kept.
    std::filesystem::path logFile;
    /// The largest log file in bytes (--log-limit); it ends with a closing line when reached.
    std::size_t logLimit = 20u * 1024u * 1024u;
    /// Every log line on the terminal too, not only warnings and errors.
    bool verbose = false;
    /// The developer's keys in the game scene (S, W, X and Space) act only with --debug-keys.
    bool debugKeys = false;
    std::filesystem::path stateOut;
    std::filesystem::path screenshot;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool screenGiven = false;
    /// The authored data (--assets); empty: looked for beside the binary, then in the build tree.
    std::filesystem::path assetsDir;
    /// The simulated advert networks: --ad-platform, --ad-fill and --ad-outcome. Whether the scripted
    /// viewer or the person ends the adverts follows from the window and --autoplay (AdSimulationFor).
    platform::adnet::AdSimulation adverts;
    /// What moves the balls (--physics balls or box2d).
    platform::PhysicsWorld::Solver physics = platform::PhysicsWorld::kDefaultSolver;
    /// A replay to play back (--replay) instead of a game; empty: none.
    std::filesystem::path replay;
};

/// The advert networks' settings for a run with `options`: the scripted viewer ends the adverts in
/// headless runs and under --autoplay; in the window without --autoplay the person's clicks do.
platform::adnet::AdSimulation AdSimulationFor(const AppOptions& options);

/// What parsing decided: run with the options, or stop at once with an exit code (0 after --help,
/// 2 after a bad option, with the message already printed).
struct ParseResult {
    std::optional<AppOptions> options;
    int exitCode = 0;
};

/// Reads the command line; prints --help, or the reason for refusing an option, on the way out.
ParseResult ParseCommandLine(int argc, char** argv);

/// The folders where the authored data is looked for when --assets is not given, in order: the
/// installed copy's ../share/volley beside the binary, then the build tree's (VOLLEY_ASSETS_DIR).
std::vector<std::filesystem::path> AssetsFolderCandidates();

/// The longest side --screen takes, in pixels: twice a 4K phone's, and a frame of 4096 x 4096 is
/// 64 MiB; 16384 on a side needed 4.4 GB for a screenshot.
constexpr int kMaxScreenSide = 4096;

/// "WxH" with both numbers from 1 to kMaxScreenSide; nothing when malformed or larger.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text);

}  // namespace volley
