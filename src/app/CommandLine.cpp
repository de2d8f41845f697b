/*
 * Turns the command's arguments into an AppOptions or an exit code, and works out settings that
 * follow from those options. ParseCommandLine lets CLI11 split the arguments, taking numbers and
 * choices as plain text at first. Once the split has succeeded, the helpers check those texts one
 * by one, write the good ones into the options and print the reason at the first bad one. An empty
 * text then means that the option was not given, which holds only because empty values are refused
 * before the texts are looked at.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "platform/files/AssetsSearch.h"
#include "scenes/GameScenes.h"

#ifndef VOLLEY_ASSETS_DIR
// A relative path, used when the build defines no folder of its own.
#define VOLLEY_ASSETS_DIR "assets"
#endif

namespace volley {
namespace {

/// A plain decimal number from `min` to `max`: no sign for an unsigned type, no spaces, no
/// wrapping. The library's own conversion took "-1" as the largest seed.
template <class T>
std::optional<T> ParseWhole(std::string_view text, T min, T max) {
    T value{};
    // from_chars takes no leading space or plus sign, and no minus for an unsigned type; it
    // reports a number too large for T instead of wrapping it. Comparing `end` with the end of the
    // text refuses leftovers: "12abc" stops at the 'a' and gives nothing.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    if (value < min || value > max) return {};
    return value;
}

/// Reads the number option `name` from `text` into `out`; prints why and returns false when it is
/// not a whole number from `min` to `max`.
template <class T>
bool ReadWhole(const char* name, const std::string& text, T min, T max, T& out) {
    // `out` is written only on success, so a refused text leaves the default in place.
    if (auto value = ParseWhole<T>(text, min, max)) {
        out = *value;
        return true;
    }
    std::cerr << name << ": expected a whole number from " << min << " to " << max << ", got '" << text
              << "'\n";
    return false;
}

// Joins the names for the help text of --scene; the separator is left out while the list is empty,
// so A and B give "A, B".
std::string SceneList() {
    std::string list;
    for (const std::string& name : GameSceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// A whole number from 1 to `max`, or nothing. An empty text needs no test of its own, because
// from_chars reports an error for it; "-5" does parse as an int and is turned away by the lower
// bound.
std::optional<int> ParsePositiveInt(std::string_view text, int max) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > max) return {};
    return value;
}

/// "endless", "daily" or "level:N".
bool ParseMode(const std::string& text, AppOptions& options) {
    if (text == "endless" || text == "daily") {
        // Daily counts as a form of endless play, so "daily" sets both flags and "endless" only
        // the first.
        options.endless = true;
        options.daily = text == "daily";
        return true;
    }
    const std::string prefix = "level:";
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // starts-with test.
    if (text.rfind(prefix, 0) != 0) return false;
    // The level runs from 1 to 1 << 20, which is 1048576. "level:12" leaves "12" to parse, while
    // "level:" leaves an empty text and is refused. The options are not touched until the number
    // has proved good.
    auto level = ParsePositiveInt(std::string_view(text).substr(prefix.size()), 1 << 20);
    if (!level) return false;
    options.endless = false;
    options.level = *level;
    return true;
}

/// Reads the choice option `name` from `text` with `parse`; prints the choices and returns false
/// when it is none of them.
template <class T, class Parse>
bool ReadChoice(const char* name, const std::string& text, const char* choices, Parse parse, T& out) {
    // `parse` returns an optional; an empty one means that the text is none of the choices.
    if (auto value = parse(text)) {
        out = *value;
        return true;
    }
    std::cerr << name << ": expected " << choices << ", got '" << text << "'\n";
    return false;
}

/// The texts of the three advert options; each is empty unless its option was given.
struct AdvertTexts {
    std::optional<std::string> platform;
    std::optional<std::string> fill;
    std::optional<std::string> outcome;
};

/// The advert options that were given; false (with the message printed) at the first bad one.
bool ReadAdvertOptions(const AdvertTexts& texts, platform::adnet::AdSimulation& out) {
    namespace adnet = platform::adnet;
    // An option that was not given keeps the value `out` came with. When a later option is
    // refused, the earlier ones stay written in `out`, which does no harm because ParseCommandLine
    // then returns no options.
    if (texts.platform && !ReadChoice("--ad-platform", *texts.platform, "android or other",
                                      adnet::ParseRuntimePlatform, out.platform))
        return false;
    if (texts.fill && !ReadChoice("--ad-fill", *texts.fill, "always or never", adnet::ParseFill, out.fill))
        return false;
    if (texts.outcome && !ReadChoice("--ad-outcome", *texts.outcome, "finished, closed, skipped or failed",
                                     adnet::ParseViewerOutcome, out.outcome))
        return false;
    return true;
}

std::optional<platform::PhysicsWorld::Solver> ParseSolver(const std::string& text) {
    if (text == "balls") return platform::PhysicsWorld::Solver::Balls;
    if (text == "box2d") return platform::PhysicsWorld::Solver::Box2D;
    return {};
}

/// False, with the message printed, when an option that takes a value was given an empty one: an
/// empty value would read as the option not given, and `--data-dir ''` would write into the
/// player's own data folder.
bool EveryValueGiven(const CLI::App& cli) {
    for (const CLI::Option* option : cli.get_options()) {
        // Options that were not given have a count of 0 and are passed over, so only values really
        // typed are tested for being empty.
        if (option->get_type_size() == 0 || option->count() == 0) continue;  // a switch
        for (const std::string& given : option->results()) {
            if (!given.empty()) continue;
            std::cerr << option->get_name() << ": expected a value, got an empty one\n";
            return false;
        }
    }
    return true;
}

/// --bot-pace: seconds from 0 to an hour, a decimal point allowed; prints why and returns false
/// otherwise.
bool ReadBotPace(const std::string& text, float& out) {
    // Digits and a point only, read with strtod: the browser build's standard library has no
    // std::from_chars for a double.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
    // strtod runs only on a plain text. Otherwise `end` stays null and the -1 goes unused, since
    // `!plain` settles the test below first.
    char* end = nullptr;
    const double value = plain ? std::strtod(text.c_str(), &end) : -1.0;
    // The character test still lets "." and "1.2.3" through. strtod converts nothing of the first
    // and stops at the second point of the other, so `end` falls short and both are refused. A
    // huge run of digits becomes infinity and fails the upper bound.
    if (!plain || end != text.c_str() + text.size() || !(value >= 0.0) || value > 3600.0) {
        std::cerr << "--bot-pace: expected seconds from 0 to 3600, such as 3 or 2.5, got '" << text << "'\n";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

}  // namespace

// Works on a copy, so `options` keeps what the command line said. The viewer setting is worked out
// after parsing because it depends on two other options, which may be typed in any order.
platform::adnet::AdSimulation AdSimulationFor(const AppOptions& options) {
    platform::adnet::AdSimulation settings = options.adverts;
    settings.scriptedViewer = options.headless || options.autoplay;
    return settings;
}

// Splits at the first 'x', so "1080x1920" gives 1080 and 1920. A second 'x' stays in the height's
// text and fails there, as in "10x20x30"; a missing side is an empty text, which ParsePositiveInt
// refuses.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return {};
    auto w = ParsePositiveInt(std::string_view(text).substr(0, x), kMaxScreenSide);
    auto h = ParsePositiveInt(std::string_view(text).substr(x + 1), kMaxScreenSide);
    if (!w || !h) return {};
    return std::make_pair(*w, *h);
}

// ParseCommandLine builds the help text of --assets from this same list, so a change here shows up
// in --help too.
std::vector<std::filesystem::path> AssetsFolderCandidates() {
    return platform::AssetsSearch::Candidates(platform::AssetsSearch::ExecutableFolder(), VOLLEY_ASSETS_DIR);
}

// CLI11 keeps references to the variables bound below, so they have to stay alive until
// cli.parse() has returned. Every refusal returns without options, so a half-filled AppOptions
// never reaches the caller.
ParseResult ParseCommandLine(int argc, char** argv) {
    AppOptions options;
    std::string mode;
    std::string screen;
    // The numbers are bound as text and not to their fields in AppOptions, so that ParseWhole
    // decides what counts as a number.
    std::string seed;
    std::string frames;
    std::string turns;
    std::string logLimit;
    std::string physics;
    AdvertTexts adverts;
    CLI::App cli{"Volley: a portrait-screen brick-breaking game", "volley"};
    cli.add_flag("--headless", options.headless, "Run without a window or sound");
    cli.add_option("--data-dir", options.dataDir, "Folder for the saved game and the preferences");
    // The bound variable is a string, which the help would show as TEXT; the type name tells the
    // reader that a number is wanted.
    cli.add_option("--seed", seed,
                   "Seed of the run's random generator, 0 to 18446744073709551615 (default 1)")
        ->type_name("UINT");
    cli.add_option("--scene", options.scene, "Scene to start with (" + SceneList() + ")");
    cli.add_option("--mode", mode,
                   "Game mode before the first scene: endless, daily (today's challenge) or level:N");
    cli.add_option("--frames", frames, "Stop after this many frames")->type_name("UINT");
    cli.add_option("--turns", turns, "Stop after this many turns")->type_name("UINT");
    cli.add_flag("--autoplay", options.autoplay, "Let the bot play");
    std::string botPace;
    cli.add_option("--bot-pace", botPace,
                   "Seconds of game time the bot waits before each shot, as a player aims (default 0)")
        ->type_name("SECONDS");
    std::string bot;
    cli.add_option(
        "--bot", bot,
        "Which bot plays: simple (aims at the lowest block) or lookahead (plays each shot out on a "
        "copy of the game first; default simple)");
    cli.add_option("--log-file", options.logFile,
                   "Write the debug log to this file (default: volley.log in the data folder, the previous "
                   "run's kept as volley.log.1)");
    cli.add_option("--log-limit", logLimit,
                   "Developer option: the largest log file in bytes (default 20971520)")
        ->type_name("UINT");
    cli.add_flag("--verbose", options.verbose, "Print every debug log line to the terminal too");
    cli.add_flag("--debug-keys", options.debugKeys,
                 "Developer keys in the game: S a new turn, W the field up a line, X save, Space a new line");
    cli.add_option("--state-out", options.stateOut, "Write the game state as JSON to this file at exit");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file");
    cli.add_option("--screen", screen, "Screen size in pixels, WxH (default 1080x1920)");
    cli.add_option("--ad-platform", adverts.platform,
                   "The platform the advert side believes it runs on: android or other (default other)");
    cli.add_option("--ad-fill", adverts.fill, "Whether advert loads fill: always or never (default always)");
    cli.add_option("--ad-outcome", adverts.outcome,
                   "How the scripted viewer ends each rewarded video: finished, closed, skipped or failed "
                   "(default finished)");
    // The default is read before parsing can change it, so the help follows
    // PhysicsWorld::kDefaultSolver.
    cli.add_option("--physics", physics,
                   std::string("What moves the balls: balls (their own solver) or box2d (default ") +
                       (options.physics == platform::PhysicsWorld::Solver::Balls ? "balls" : "box2d") + ")");
    cli.add_option(
        "--replay", options.replay,
        "Play back this replay (the data folder keeps the last ten games'), in the window (Space or "
        "P pauses, a click changes the speed: 1x, 2x, 4x) or with --headless");
    cli.add_option("--assets", options.assetsDir,
                   "Developer option: the folder of the authored data (default: the first of " +
                       platform::AssetsSearch::Describe(AssetsFolderCandidates()) + " that holds config/)");
    // CallForHelp derives from ParseError, so it has to be caught first; the other way round,
    // --help would end with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; the code it returns depends on the kind of error and
        // is dropped in favour of 2.
        cli.exit(e);
        return {std::nullopt, 2};
    }
    // Has to come before the checks below, which take an empty text as an option not given.
    if (!EveryValueGiven(cli)) return {std::nullopt, 2};
    // T is deduced from both bounds and the target together, so all three need exactly the same
    // type; hence uint64_t{0} here and 0LL for --frames.
    if (!seed.empty() && !ReadWhole("--seed", seed, std::uint64_t{0},
                                    std::numeric_limits<std::uint64_t>::max(), options.seed)) {
        return {std::nullopt, 2};
    }
    // Zero is accepted as a limit. The -1 that stands for no limit cannot be typed, as it lies
    // below the lower bound.
    if (!frames.empty() &&
        !ReadWhole("--frames", frames, 0LL, std::numeric_limits<long long>::max(), options.frames)) {
        return {std::nullopt, 2};
    }
    if (!turns.empty() && !ReadWhole("--turns", turns, 0, std::numeric_limits<int>::max(), options.turns)) {
        return {std::nullopt, 2};
    }
    if (!logLimit.empty() && !ReadWhole("--log-limit", logLimit, std::size_t{1},
                                        std::numeric_limits<std::size_t>::max(), options.logLimit)) {
        return {std::nullopt, 2};
    }
    if (!botPace.empty() && !ReadBotPace(botPace, options.botPace)) return {std::nullopt, 2};
    if (!bot.empty() && bot != "simple" && bot != "lookahead") {
        std::cerr << "--bot: expected simple or lookahead, got '" << bot << "'\n";
        return {std::nullopt, 2};
    }
    // An option not given leaves `bot` empty, which counts as simple.
    options.botLookahead = bot == "lookahead";
    if (!ReadAdvertOptions(adverts, options.adverts)) return {std::nullopt, 2};
    if (!physics.empty() && !ReadChoice("--physics", physics, "balls or box2d", ParseSolver, options.physics))
        return {std::nullopt, 2};
    if (!mode.empty()) {
        if (!ParseMode(mode, options)) {
            std::cerr << "--mode: expected endless, daily or level:N (N a level number), got '" << mode
                      << "'\n";
            return {std::nullopt, 2};
        }
        // Endless is true by default, so without this flag `--mode endless` could not be told from
        // no mode at all.
        options.modeGiven = true;
    }
    if (!screen.empty()) {
        auto size = ParseScreenSize(screen);
        if (!size) {
            std::cerr << "--screen: expected WxH such as 1080x1920, each side from 1 to " << kMaxScreenSide
                      << " pixels, got '" << screen << "'\n";
            return {std::nullopt, 2};
        }
        options.screenWidth = size->first;
        options.screenHeight = size->second;
        // Tells a typed 1080x1920 from the default of the same size.
        options.screenGiven = true;
    }
    return {options, 0};
}

}  // namespace volley
