#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace volley {
namespace {

std::optional<int> ParsePositiveInt(std::string_view text, int max) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > max) return {};
    return value;
}

/// "endless" or "level:N".
bool ParseMode(const std::string& text, AppOptions& options) {
    if (text == "endless") {
        options.endless = true;
        return true;
    }
    const std::string prefix = "level:";
    if (text.rfind(prefix, 0) != 0) return false;
    auto level = ParsePositiveInt(std::string_view(text).substr(prefix.size()), 1 << 20);
    if (!level) return false;
    options.endless = false;
    options.level = *level;
    return true;
}

}  // namespace

std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return {};
    auto w = ParsePositiveInt(std::string_view(text).substr(0, x), 16384);
    auto h = ParsePositiveInt(std::string_view(text).substr(x + 1), 16384);
    if (!w || !h) return {};
    return std::make_pair(*w, *h);
}

ParseResult ParseCommandLine(int argc, char** argv) {
    AppOptions options;
    std::string mode;
    std::string screen;
    CLI::App cli{"Volley: a portrait-screen brick-breaking game", "volley"};
    cli.add_flag("--headless", options.headless, "Run without a window or sound");
    cli.add_option("--data-dir", options.dataDir, "Folder for the saved game and the preferences");
    cli.add_option("--seed", options.seed, "Seed of the run's random generator");
    cli.add_option("--scene", options.scene, "Scene to start with (MainMenu, LevelSelected, MainGame)");
    cli.add_option("--mode", mode, "Game mode before the first scene: endless or level:N");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--turns", options.turns, "Stop after this many turns")->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", options.autoplay, "Let the bot play");
    cli.add_option("--log-file", options.logFile, "Write the debug log to this file");
    cli.add_option("--state-out", options.stateOut, "Write the game state as JSON to this file at exit");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file");
    cli.add_option("--screen", screen, "Screen size in pixels, WxH (default 1080x1920)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return {std::nullopt, 2};
    }
    if (!mode.empty()) {
        if (!ParseMode(mode, options)) {
            std::cerr << "--mode: expected endless or level:N (N a level number), got '" << mode << "'\n";
            return {std::nullopt, 2};
        }
        options.modeGiven = true;
    }
    if (!screen.empty()) {
        auto size = ParseScreenSize(screen);
        if (!size) {
            std::cerr << "--screen: expected WxH such as 1080x1920, got '" << screen << "'\n";
            return {std::nullopt, 2};
        }
        options.screenWidth = size->first;
        options.screenHeight = size->second;
        options.screenGiven = true;
    }
    return {options, 0};
}

}  // namespace volley
