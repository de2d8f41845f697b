#include "app/App.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AppServices.h"
#include "app/Autoplay.h"
#include "app/GameView.h"
#include "app/MenuPilot.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "app/RunLimits.h"
#include "app/StartupError.h"
#include "app/StateReport.h"
#include "app/WindowLoop.h"
#include "persistence/ConfigAssets.h"
#include "persistence/DailyChallenge.h"
#include "persistence/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DisplayStart.h"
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
        mode.daily = options.daily;
        mode.dailyDay = DailyChallenge::Today();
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
    /// `replay`: the replay that the run plays back; none records the run's games.
    GameEngine(const AppOptions& options, AppServices& services, const Replay* replay)
        : services_{services.Assets()} {
        engine_.RandomNumbers().Seed(options.seed);
        const bool sized = options.headless || options.screenGiven;
        const int width = sized ? options.screenWidth : kWindowWidth;
        const int height = sized ? options.screenHeight : kWindowHeight;
        try {
            platform::adnet::AdSimulation adverts = AdSimulationFor(options);
            // Who closed the recorded game's adverts, the scripted viewer or the person's clicks.
            if (replay) adverts.scriptedViewer = replay->scriptedViewer;
            InstallGamePlatform(engine_, width, height, services.AssetsFolder(), adverts);
            engine_.Get<platform::PhysicsWorld>()->SetSolver(options.physics);
            CheckCharacterFigures(services.Assets());
        } catch (const PicturesError& error) {
            throw StartupError(std::string("The game's authored data is wrong: ") + error.what(), 1);
        }
        platform::Input::Install(engine_).SetDebugKeysEnabled(options.debugKeys);
        if (!options.headless) OpenWindow(width, height, services.FontFile());
        view_ = &engine_.AddSubsystem(std::make_unique<GameView>());
        if (replay) {
            player_ = &engine_.AddSubsystem(std::make_unique<ReplayPlayer>(*replay, *view_));
        } else {
            ReplayRecorder::RunSettings recorded;
            recorded.solver = options.physics == platform::PhysicsWorld::Solver::Box2D ? 1 : 0;
            recorded.adverts = AdSimulationFor(options);
            recorded.assetsDigest = [folder = services.AssetsFolder()] { return AssetsDigest(folder); };
            engine_.AddSubsystem(
                std::make_unique<ReplayRecorder>(*view_, services.Assets(), std::move(recorded)));
        }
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
    /// The replay played back; nullptr when the run records its games instead.
    ReplayPlayer* Player() { return player_; }

    /// Loads the first scene: the one asked for, or the game's first.
    void LoadFirstScene() {
        if (!engine_.HasScene(firstScene_)) {
            throw StartupError("--scene: there is no scene '" + firstScene_ + "'", 2);
        }
        if (player_) player_->Prepare(engine_);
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
    GameView* view_ = nullptr;        // owned by engine_
    ReplayPlayer* player_ = nullptr;  // owned by engine_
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
/// the options (the limits read them every frame), the display's start (which overlaps the
/// services' reading), the services, the engine and the limits.
class App::Run {
public:
    explicit Run(const AppOptions& options)
        : session_(SessionFor(options)),
          options_(session_ ? session_->Options(options) : options),
          displayStart_(!options_.headless),
          services_(options_) {
        ApplyMode(options_, services_.Assets());
        const Replay* replay = session_ ? &session_->GetReplay() : nullptr;
        if (replay) {
            session_->CheckAssets(services_.AssetsFolder());
            session_->FillStore();
            session_->SetStartMode(services_.Assets().GetGameMode());
        }
        game_.emplace(options_, services_, replay);
        game_->LoadFirstScene();
        limits_.emplace(options_, game_->View(), game_->BotPlaysOn());
    }

    bool Frame() {
        ReplayPlayer* player = game_->Player();
        if (WindowLoop* window = game_->Window()) return window->Step(*limits_, player);
        platform::Engine& engine = game_->GetEngine();
        if (player && !player->HasFrame()) return false;
        if (!limits_->NextFrame(engine)) return false;
        engine.RunFrame(player ? player->FeedFrame(engine) : kHeadlessFrameTime);
        return true;
    }

    void WaitForNextFrame() {
        if (WindowLoop* window = game_->Window()) window->WaitForNextFrame();
    }

    void LoseFocus() { game_->GetEngine().SetFocus(false); }

    platform::Engine& GetEngine() { return game_->GetEngine(); }

    int Finish() {
        const bool screenshotSaved = SaveScreenshot(*game_, options_, services_.FontFile());
        const bool played = ReportPlayback();
        const bool stateWritten = ShutDown(*game_, options_, services_);
        return screenshotSaved && stateWritten && played ? 0 : 1;
    }

private:
    static std::unique_ptr<ReplaySession> SessionFor(const AppOptions& options) {
        if (options.replay.empty()) return nullptr;
        return std::make_unique<ReplaySession>(options);
    }

    /// Says how the playback went; false when the game went differently from the recording.
    bool ReportPlayback() {
        const ReplayPlayer* player = game_->Player();
        if (!player) return true;
        if (player->Difference()) {
            std::cerr << player->Outcome() << "\n";
            return false;
        }
        std::cout << player->Outcome() << "\n";
        return true;
    }

    std::unique_ptr<ReplaySession> session_;
    const AppOptions options_;
    platform::DisplayStart displayStart_;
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

platform::Engine& App::GetEngine() {
    return run_->GetEngine();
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
