#include "app/App.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AppServices.h"
#include "app/Autoplay.h"
#include "app/GameView.h"
#include "app/MenuPilot.h"
#include "app/RunLimits.h"
#include "app/StartupError.h"
#include "app/StateReport.h"
#include "app/WindowLoop.h"
#include "persistence/ConfigAssets.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Screen.h"
#include "scenes/CharacterTemplates.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"

namespace volley {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
/// The window's size when --screen does not give one: half the 1080 x 1920 reference, which fits
/// on a desktop screen.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

/// Sets the mode before the first scene, as the menus do. Throws StartupError when the level is
/// not authored.
void ApplyMode(const AppOptions& options, ConfigAssets& assets) {
    if (!options.modeGiven) return;
    GameMode& mode = assets.GetGameMode();
    if (options.endless) {
        mode.mode = Mode::Endless;
        return;
    }
    const int last = static_cast<int>(assets.GetLevelDesign().list.size()) - 1;
    if (options.level < 1 || options.level > last) {
        throw StartupError("--mode level:" + std::to_string(options.level) +
                               ": the authored levels are 1 to " + std::to_string(last),
                           2);
    }
    mode.mode = Mode::Level;
    mode.levelSelected = options.level;
    SaveData::SetCurrentLevel(options.level);
}

/// The engine of the run, set up for the game and the options, with its window when there is one.
/// The window goes before the engine, the engine before the services.
class GameEngine {
public:
    GameEngine(const AppOptions& options, AppServices& services) : services_{services.Assets()} {
        engine_.RandomNumbers().Seed(options.seed);
        const bool sized = options.headless || options.screenGiven;
        const int width = sized ? options.screenWidth : kWindowWidth;
        const int height = sized ? options.screenHeight : kWindowHeight;
        try {
            InstallGamePlatform(engine_, width, height, services.AssetsFolder(), AdSimulationFor(options));
            engine_.Get<platform::PhysicsWorld>()->SetSolver(options.physics);
            CheckCharacterFigures(services.Assets());
        } catch (const PicturesError& error) {
            throw StartupError(std::string("The game's authored data is wrong: ") + error.what(), 1);
        }
        platform::Input::Install(engine_).SetDebugKeysEnabled(options.debugKeys);
        if (!options.headless) OpenWindow(width, height, services.FontFile());
        view_ = &engine_.AddSubsystem(std::make_unique<GameView>());
        RegisterGameScenes(engine_, services_);
        firstScene_ = options.scene.empty() ? FirstSceneName(options.modeGiven) : options.scene;
        if (!options.autoplay) return;
        engine_.AddSubsystem(std::make_unique<Autoplay>(*view_, options.botPace, options.botLookahead));
        // Started in a menu, the bot goes through the screens; started in the game, it plays that game.
        if (BotPlaysOn()) engine_.AddSubsystem(std::make_unique<MenuPilot>(*view_, services.Assets()));
    }

    /// Whether the bot goes on through the screens after a game (the run began in a menu).
    bool BotPlaysOn() const {
        return firstScene_ == MainMenuNames::kSceneName || firstScene_ == LevelSelectNames::kSceneName;
    }

    platform::Engine& GetEngine() { return engine_; }
    const GameView& View() const { return *view_; }
    WindowLoop* Window() { return window_.get(); }

    /// Loads the first scene: the one asked for, or the game's first.
    void LoadFirstScene() {
        if (!engine_.HasScene(firstScene_)) {
            throw StartupError("--scene: there is no scene '" + firstScene_ + "'", 2);
        }
        engine_.LoadScene(firstScene_);
    }

private:
    void OpenWindow(int width, int height, const std::filesystem::path& fontFile) {
        try {
            window_ = std::make_unique<WindowLoop>(engine_, width, height, fontFile);
        } catch (const std::runtime_error& error) {
            throw StartupError(std::string(error.what()) + "\n(--headless runs the game without a window)",
                               1);
        }
    }

    GameServices services_;
    platform::Engine engine_;
    GameView* view_ = nullptr;  // owned by engine_
    std::string firstScene_;
    std::unique_ptr<WindowLoop> window_;
};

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

/// Writes --screenshot when asked for; false (and a message) when it cannot be written.
bool SaveScreenshot(GameEngine& game, const AppOptions& options, const std::filesystem::path& fontFile) {
    if (options.screenshot.empty()) return true;
    const bool saved = game.Window() ? game.Window()->SaveScreenshot(options.screenshot)
                                     : SaveHeadlessScreenshot(game.GetEngine(), fontFile, options.screenshot);
    if (!saved) std::cerr << "--screenshot: cannot write " << options.screenshot << "\n";
    return saved;
}

/// Writes `report` and closes the file; false when any of it did not reach the file (a full disk).
bool WriteState(const std::filesystem::path& path, const std::string& report) {
    std::ofstream out(path, std::ios::trunc);
    out << report << '\n';
    out.flush();
    out.close();
    return !out.fail();
}

/// Leaving the app: it loses focus first (an endless game in progress is saved), then quits. The
/// state report and the log are written last; false when either could not be.
bool ShutDown(GameEngine& game, const AppOptions& options, AppServices& services) {
    platform::Engine& engine = game.GetEngine();
    engine.SetFocus(false);
    const std::string report = StateReport(engine, game.View(), services.Assets());
    engine.Quit();
    bool written = true;
    if (!options.stateOut.empty() && !WriteState(options.stateOut, report)) {
        std::cerr << "--state-out: cannot write " << options.stateOut << "\n";
        written = false;
    }
    if (!services.CloseLog()) {
        std::cerr << "--log-file: cannot write " << options.logFile << "\n";
        written = false;
    }
    return written;
}

}  // namespace

/// What a run holds from its start to its end, in the order it is opened and closed in reverse:
/// the options (the limits read them every frame), the services, the engine and the limits.
class App::Run {
public:
    explicit Run(const AppOptions& options) : options_(options), services_(options_) {
        ApplyMode(options_, services_.Assets());
        game_.emplace(options_, services_);
        game_->LoadFirstScene();
        limits_.emplace(options_, game_->View(), game_->BotPlaysOn());
    }

    bool Frame() {
        if (WindowLoop* window = game_->Window()) return window->Step(*limits_);
        platform::Engine& engine = game_->GetEngine();
        if (!limits_->NextFrame(engine)) return false;
        engine.RunFrame(kHeadlessFrameTime);
        return true;
    }

    void WaitForNextFrame() {
        if (WindowLoop* window = game_->Window()) window->WaitForNextFrame();
    }

    void LoseFocus() { game_->GetEngine().SetFocus(false); }

    int Finish() {
        const bool screenshotSaved = SaveScreenshot(*game_, options_, services_.FontFile());
        const bool stateWritten = ShutDown(*game_, options_, services_);
        return screenshotSaved && stateWritten ? 0 : 1;
    }

private:
    const AppOptions options_;
    AppServices services_;
    std::optional<GameEngine> game_;
    std::optional<RunLimits> limits_;
};

App::App(const AppOptions& options) : run_(std::make_unique<Run>(options)) {}

App::~App() = default;

bool App::Frame() {
    return run_->Frame();
}

void App::WaitForNextFrame() {
    run_->WaitForNextFrame();
}

void App::LoseFocus() {
    run_->LoseFocus();
}

int App::Finish() {
    return run_->Finish();
}

int ExitCodeOfFailure(const std::exception& error) {
    if (const auto* startup = dynamic_cast<const StartupError*>(&error)) {
        std::cerr << startup->what() << "\n";
        return startup->ExitCode();
    }
    // Anything else that escapes still ends the run with a message rather than an abort.
    std::cerr << "volley: " << error.what() << "\n";
    return 1;
}

int RunApp(const AppOptions& options) {
    try {
        App app(options);
        while (app.Frame()) app.WaitForNextFrame();
        return app.Finish();
    } catch (const std::exception& error) {
        return ExitCodeOfFailure(error);
    }
}

}  // namespace volley
