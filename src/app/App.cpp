#include "app/App.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/LogFile.h"
#include "app/StateReport.h"
#include "balls/BallCollector.h"
#include "field/BlockManager.h"
#include "persistence/ConfigAssets.h"
#include "persistence/ConfigError.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"

#ifndef VOLLEY_ASSETS_DIR
#define VOLLEY_ASSETS_DIR "assets"
#endif

namespace volley {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
/// Frames that a finished game keeps running, so that the events of its end are delivered.
constexpr int kWindDownFrames = 30;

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

/// Whether the play in the scene has come to its end (game over or a finished level).
bool PlayEnded(platform::Engine& engine) {
    platform::Scene& scene = engine.ActiveScene();
    const BlockManager* grid = scene.FindComponent<BlockManager>();
    const BallCollector* collector = scene.FindComponent<BallCollector>();
    return (grid && grid->isGameOver) || (collector && collector->LevelFinished());
}

int TurnsEnded(platform::Engine& engine) {
    const BallCollector* collector = engine.ActiveScene().FindComponent<BallCollector>();
    return collector ? collector->TurnsEnded() : 0;
}

void RunHeadless(platform::Engine& engine, const AppOptions& options) {
    int windDown = -1;
    for (long long frame = 0; !engine.HasQuit(); ++frame) {
        if (options.frames >= 0 && frame >= options.frames) break;
        if (options.turns >= 0 && TurnsEnded(engine) >= options.turns) break;
        if (windDown == 0) break;
        if (windDown > 0) --windDown;
        if (windDown < 0 && options.autoplay && PlayEnded(engine)) windDown = kWindDownFrames;
        engine.RunFrame(kHeadlessFrameTime);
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
    platform::Random::Shared().Seed(options.seed);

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

    platform::Engine engine;
    InstallGamePlatform(engine, options.screenWidth, options.screenHeight, assetsFolder);
    if (options.autoplay) engine.AddSubsystem(std::make_unique<Autoplay>());
    GameServices services{*assets, nullptr};
    RegisterGameScenes(engine, services);
    const std::string scene = options.scene.empty() ? FirstSceneName() : options.scene;
    if (!engine.HasScene(scene)) {
        std::cerr << "--scene: there is no scene '" << scene << "'\n";
        return 2;
    }
    engine.LoadScene(scene);
    RunHeadless(engine, options);

    // Leaving the app: it loses focus first (an endless game in progress is saved), then quits.
    engine.SetFocus(false);
    const std::string report = StateReport(engine, *assets);
    engine.Quit();
    SaveData::UseStore(nullptr);
    if (!options.stateOut.empty() && !WriteState(options.stateOut, report)) {
        std::cerr << "--state-out: cannot write " << options.stateOut << "\n";
        return 1;
    }
    return 0;
}

}  // namespace volley
