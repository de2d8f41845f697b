#include "app/App.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/LogFile.h"
#include "app/RunLimits.h"
#include "app/StateReport.h"
#include "app/WindowLoop.h"
#include "persistence/ConfigAssets.h"
#include "persistence/ConfigError.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/FontFile.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlWindow.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"

#ifndef VOLLEY_ASSETS_DIR
#define VOLLEY_ASSETS_DIR "assets"
#endif

namespace volley {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
/// The window's size when --screen does not give one: half the 1080 x 1920 reference, which fits
/// on a desktop screen.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

/// Sets the mode before the first scene, as the menus do; false when the level is not authored.
bool ApplyMode(const AppOptions& options, ConfigAssets& assets) {
    if (!options.modeGiven) return true;
    GameMode& mode = assets.GetGameMode();
    if (options.endless) {
        mode.mode = Mode::Endless;
        return true;
    }
    const int last = static_cast<int>(assets.GetLevelDesign().list.size()) - 1;
    if (options.level < 1 || options.level > last) {
        std::cerr << "--mode level:" << options.level << ": the authored levels are 1 to " << last << "\n";
        return false;
    }
    mode.mode = Mode::Level;
    mode.levelSelected = options.level;
    SaveData::SetCurrentLevel(options.level);
    return true;
}

void RunHeadless(platform::Engine& engine, const AppOptions& options) {
    RunLimits limits(options);
    while (limits.NextFrame(engine)) engine.RunFrame(kHeadlessFrameTime);
}

/// The headless screenshot: the scene as the last frame left it, drawn in software.
bool SaveHeadlessScreenshot(platform::Engine& engine, const std::filesystem::path& fontFile,
                            const std::filesystem::path& path) {
    if (!engine.HasActiveScene()) return false;
    const platform::Vec2 size = platform::Screen::SizeOf(engine);
    try {
        platform::OffscreenRenderer renderer(static_cast<int>(size.x), static_cast<int>(size.y), fontFile);
        return platform::PngWriter::Write(renderer.Render(engine.ActiveScene()), path);
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << "\n";
        return false;
    }
}

bool WriteState(const std::filesystem::path& path, const std::string& report) {
    std::ofstream out(path, std::ios::trunc);
    out << report << '\n';
    return static_cast<bool>(out);
}

}  // namespace

int RunApp(const AppOptions& options) {
    std::unique_ptr<LogFile> logFile;
    if (!options.logFile.empty()) {
        logFile = std::make_unique<LogFile>(options.logFile);
        if (!logFile->IsOpen()) {
            std::cerr << "--log-file: cannot write " << options.logFile << "\n";
            return 2;
        }
    }
    if (!options.dataDir.empty()) platform::DataFolder::SetOverride(options.dataDir);
    const std::filesystem::path assetsFolder = VOLLEY_ASSETS_DIR;
    platform::PackagedResources::SetRoot(assetsFolder);

    std::optional<ConfigAssets> assets;
    try {
        assets.emplace(assetsFolder / "config");
    } catch (const ConfigError& error) {
        std::cerr << "The game's authored data is wrong: " << error.what() << "\n";
        return 1;
    }
    std::optional<platform::Preferences> store;
    try {
        store.emplace(platform::DataFolder::Path() / platform::Preferences::kFileName);
    } catch (const platform::DataFolderError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    SaveData::UseStore(&*store);
    if (!ApplyMode(options, *assets)) return 2;

    // The font is looked for before anything runs, so that a missing one stops the start.
    std::filesystem::path fontFile;
    if (!options.headless || !options.screenshot.empty()) {
        try {
            fontFile = platform::FontFile::Find();
        } catch (const platform::FontMissing& error) {
            std::cerr << error.what() << "\n";
            return 1;
        }
    }

    platform::Engine engine;
    engine.RandomNumbers().Seed(options.seed);
    const int width = options.headless || options.screenGiven ? options.screenWidth : kWindowWidth;
    const int height = options.headless || options.screenGiven ? options.screenHeight : kWindowHeight;
    InstallGamePlatform(engine, width, height, assetsFolder);
    std::unique_ptr<WindowLoop> window;
    if (!options.headless) {
        try {
            window = std::make_unique<WindowLoop>(engine, width, height, fontFile);
        } catch (const std::runtime_error& error) {
            std::cerr << error.what() << "\n(--headless runs the game without a window)\n";
            return 1;
        }
    }
    if (options.autoplay) engine.AddSubsystem(std::make_unique<Autoplay>());
    GameServices services{*assets, nullptr};
    RegisterGameScenes(engine, services);
    const std::string scene = options.scene.empty() ? FirstSceneName() : options.scene;
    if (!engine.HasScene(scene)) {
        std::cerr << "--scene: there is no scene '" << scene << "'\n";
        return 2;
    }
    engine.LoadScene(scene);
    if (window) {
        RunLimits limits(options);
        window->Run(limits);
    } else {
        RunHeadless(engine, options);
    }
    bool screenshotSaved = true;
    if (!options.screenshot.empty()) {
        screenshotSaved = window ? window->SaveScreenshot(options.screenshot)
                                 : SaveHeadlessScreenshot(engine, fontFile, options.screenshot);
        if (!screenshotSaved) std::cerr << "--screenshot: cannot write " << options.screenshot << "\n";
    }

    // Leaving the app: it loses focus first (an endless game in progress is saved), then quits.
    engine.SetFocus(false);
    const std::string report = StateReport(engine, *assets);
    engine.Quit();
    SaveData::UseStore(nullptr);
    if (!options.stateOut.empty() && !WriteState(options.stateOut, report)) {
        std::cerr << "--state-out: cannot write " << options.stateOut << "\n";
        return 1;
    }
    return screenshotSaved ? 0 : 1;
}

}  // namespace volley
