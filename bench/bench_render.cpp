// The game scene drawn in a real window: a full field (as many lines of seven as fit above the dead
// line, a pickup in each) and 300 balls in flight, at the 1080 x 1920 reference size; and a late
// endless game resumed from its saved file with a thousand balls at game speed 3 (BM_LateGame*),
// its frame split into physics, update and render. Every frame is
// the game's own (input, physics, frame steps, tweens, render); the window presents without waiting
// for the display, so the frame rate is what the machine can do. Needs a display; under Xvfb:
//   xvfb-run -a -s '-screen 0 1200x2000x24' ./build/bench/bench_render
//
// Counters: fps (frames per second of wall time), frame_ms (the whole frame), render_ms (building the
// draw list, painting and presenting, as the window measures its own draw), render_share (render_ms
// over frame_ms), build_ms (the draw list alone, timed on its own after the frame and included in
// render_ms), commands (draw commands per frame). The late game also reports the megapixels its
// last frame's draws cover by kind (mpx_fills, mpx_text as an estimate, mpx_balls, mpx_shapes) and the
// full-window draws (full_window_draws, the clear included), and what the painter itself counted in
// its last frame (pixels_per_window: the clear and every draw's rectangle within the frame, over the
// window's area; painted_share: the frames actually painted). Allocations of the timed frames, counted
// by bench/CountingAllocator.h: new_per_frame (operator new on the game's thread: the game's and the
// engine's own code), new_most (the most in one frame), malloc_per_frame (malloc of every thread:
// SDL, the GL driver, Box2D); BM_LateGameThousandInFlight also counts the balls fired again between
// frames (relaunched_per_frame) and the operator new of each (new_per_relaunch). With
// VOLLEY_BENCH_SCREENSHOT=<file.png> the last frame of each run is written there, to see what was measured.
// The window defers its presents as the game's loop does when its frames run late (each frame is
// presented after the next one's update); VOLLEY_BENCH_AT_ONCE=1 presents each as it is painted.
// On Mesa's software rasteriser the window composes its frames in memory (composed_per_window
// reports what it wrote there); VOLLEY_BENCH_RASTERISED=1 has the rasteriser draw every command,
// through GLX as before (through EGL, which such a window uses without a GPU, Mesa's software
// presents go over the X socket).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "LateGameRecord.h"
#include "balls/Ball.h"
#include "balls/BallCollector.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
#include "core/EventManager.h"
#include "core/GEvent.h"
#include "field/Block.h"
#include "field/BlockManager.h"
#include "field/BlockSpawner.h"
#include "persistence/ConfigAssets.h"
#include "persistence/LevelData.h"
#include "persistence/SaveData.h"
#include "persistence/XmlSerializer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PackagedResources.h"
#include "platform/input/Input.h"
#include "platform/input/SdlEventPump.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/FontFile.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlPainter.h"
#include "platform/render/SdlWindow.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"
#include "scenes/MainGameScene.h"
#include "support/FiredBalls.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Layout = volley::MainGameLayout;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kBalls = 300;
/// Game time per frame: a 60 Hz game. Real elapsed time would make a slow frame run more physics
/// steps in the next one, so the figure would measure the catch-up rather than one frame.
constexpr float kFrameTime = 1.0f / 60.0f;
/// Frames before the timed ones: the balls spread over the field and the textures are made.
constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

/// The game as App sets it up for a window, with a data folder of its own under the temporary
/// folder (removed at the end) so that no saved game of the machine is read or written.
class WindowedGame {
public:
    explicit WindowedGame(const std::filesystem::path& font)
        : assets_(Assets() / "config"), services_{assets_} {
        platform::DataFolder::SetOverride(folder_.Path());
        platform::Log::SetStderr(false);
        platform::PackagedResources::SetRoot(Assets());
        store_.emplace(folder_ / platform::Preferences::kFileName);
        volley::SaveData::UseStore(&*store_);
        volley::InstallGamePlatform(engine_, kWidth, kHeight, Assets());
        platform::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        settings.fontFile = font;
        if (std::getenv("VOLLEY_BENCH_RASTERISED")) setenv("SDL_VIDEO_X11_FORCE_EGL", "0", 1);
        window_ = &platform::SdlWindow::Open(engine_, settings);
        if (!std::getenv("VOLLEY_BENCH_AT_ONCE")) window_->SetPresentDeferred(true);
        if (std::getenv("VOLLEY_BENCH_RASTERISED")) window_->SetComposeInMemory(false);
        pump_ = std::make_unique<platform::SdlEventPump>(engine_, platform::Input::Install(engine_));
        const platform::Vec2 size = window_->OutputSize();
        platform::Screen::Install(engine_).SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        volley::RegisterGameScenes(engine_, services_);
        engine_.LoadScene(Layout::kSceneName);
    }

    ~WindowedGame() {
        // The scene goes before the store it may still write to, and the window with the engine.
        engine_.Quit();
        volley::SaveData::UseStore(nullptr);
        store_.reset();
        platform::DataFolder::SetOverride({});
    }

    platform::Engine& GetEngine() { return engine_; }
    platform::SdlWindow& Window() { return *window_; }
    volley::ConfigAssets& GameAssets() { return assets_; }

    /// Leaves `record` in the data folder as the game saves an endless game ("SavedLevel.xml" and
    /// the saved-game flag) and loads the game scene again in the endless mode, which resumes it.
    void ResumeSavedGame(const volley::LevelData& record) {
        std::ofstream(folder_ / "SavedLevel.xml", std::ios::trunc)
            << volley::XmlSerializer::Serialize(record);
        volley::SaveData::AddSaveLevel();
        assets_.GetGameMode().mode = volley::Mode::Endless;
        engine_.LoadScene(Layout::kSceneName);
    }

    /// One frame as the window loop runs it: the events, then the engine's frame.
    void Frame() {
        pump_->Pump(platform::Screen::SizeOf(engine_));
        engine_.RunFrame(kFrameTime);
    }

private:
    static std::filesystem::path Assets() { return VOLLEY_ASSETS_DIR; }

    testing_support::TempDir folder_;
    volley::ConfigAssets assets_;
    volley::GameServices services_;
    std::optional<platform::Preferences> store_;
    platform::Engine engine_;
    platform::SdlWindow* window_ = nullptr;
    std::unique_ptr<platform::SdlEventPump> pump_;
};

/// Lays out the field and keeps it full: lines of blocks from the spawn height down to just above
/// the dead line, one pickup per line, and a volley of balls that never runs out. Balls that reach
/// the collector are fired again from the launch point, and a pickup that a ball took comes back in
/// its cell, so every timed frame shows the same amount of play.
class FullField {
public:
    FullField() : rng_(7) {
        volley::BlockManager& grid = *volley::BlockManager::Instance();
        grid.RemoveLastLines(grid.GetTotalLine());
        const float size = grid.GetBlockSize();
        const int lines = bench::LinesThatFit(size);
        lines_ = lines;
        lowestBottom_ = Layout::kSpawnY - static_cast<float>(lines - 1) * size - size * 0.5f;
        const int columns = volley::BlockSpawner::Instance()->blocksInLine;
        // Oldest (lowest) line first: the grid keeps the newest at the front.
        for (int line = lines - 1; line >= 0; --line) {
            const float y = Layout::kSpawnY - static_cast<float>(line) * size;
            const int pickupColumn = (line * 3) % columns;
            volley::BlockManager::Line objects;
            for (int column = 0; column < columns; ++column) {
                if (column == pickupColumn) {
                    pickups_.push_back({MakePickup(column, y), column, y});
                    objects.push_back(pickups_.back().object);
                    continue;
                }
                objects.push_back(MakeBlock(column, y, kFirstPoint + 97 * line + 13 * column));
                blocks_.push_back(objects.back()->GetComponent<volley::Block>());
            }
            grid.AddLine(objects);
        }
        for (int i = 0; i < kBalls; ++i) {
            const platform::Vec2 at{rng_.Range(-2.6f, 2.6f),
                                    rng_.Range(Layout::kLaunchY + 0.1f, lowestBottom_ - 0.15f)};
            Fire(at);
        }
    }

    int Lines() const { return lines_; }
    int Blocks() const { return static_cast<int>(blocks_.size()); }
    int Pickups() const { return static_cast<int>(pickups_.size()); }

    /// Between frames: the volley back to full, the pickups back in place, and worn blocks given
    /// their numbers back before they break (a ball caught in a gap hits the same block at every step).
    void Refill() {
        for (volley::Block* block : blocks_) {
            if (block->point < kFirstPoint / 2) block->SetPoint(block->point + kFirstPoint / 2);
        }
        auto& active = volley::BallList::Instance()->activeBalls;
        const platform::Vec2 launch = volley::BallSpawner::Instance()->spawnPosition->Position();
        while (static_cast<int>(active.size()) < kBalls) Fire(launch);
        volley::BlockManager& grid = *volley::BlockManager::Instance();
        for (Pickup& pickup : pickups_) {
            if (pickup.object->ActiveSelf()) continue;
            pickup.object = MakePickup(pickup.column, pickup.y);
            for (volley::BlockManager::Line& line : grid.lineBlock) {
                if (!line.empty() && std::fabs(line.front()->Position().y - pickup.y) < 0.01f) {
                    line.push_back(pickup.object);
                    break;
                }
            }
        }
    }

private:
    struct Pickup {
        platform::SceneObject* object;
        int column;
        float y;
    };

    static platform::SceneObject* MakeBlock(int column, float y, int point) {
        return volley::BlockSpawner::Instance()->PlaceInField(volley::PoolID::Block, column, y, point);
    }

    static platform::SceneObject* MakePickup(int column, float y) {
        return volley::BlockSpawner::Instance()->PlaceInField(volley::PoolID::ExtraBall, column, y, 0);
    }

    /// A ball from `from` upwards at the game's launch speed, joined to the balls on the field as the
    /// launcher does, so the collector takes it back.
    void Fire(platform::Vec2 from) { testing_support::FireBall(rng_, from); }

    /// Four-digit numbers, the widest text a block shows in a late game.
    static constexpr int kFirstPoint = 9000;

    platform::Random rng_;
    int lines_ = 0;
    std::vector<volley::Block*> blocks_;
    float lowestBottom_ = 0.0f;
    std::vector<Pickup> pickups_;
};

void BM_RenderFullField(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError(
            "no display (DISPLAY is unset): run under xvfb-run -a -s '-screen 0 1200x2000x24'");
        return;
    }
    std::filesystem::path font;
    try {
        font = platform::FontFile::Find();
    } catch (const platform::FontMissing& error) {
        state.SkipWithError(error.what());
        return;
    }
    std::unique_ptr<WindowedGame> game;
    try {
        game = std::make_unique<WindowedGame>(font);
    } catch (const std::runtime_error& error) {
        state.SkipWithError((std::string("no window: ") + error.what()).c_str());
        return;
    }
    platform::Engine& engine = game->GetEngine();
    engine.Clock().SetSpeedFactor(static_cast<float>(state.range(0)));
    // The field's singletons exist once the scene has run a frame; pooled objects report their
    // return only once they have been out a moment.
    for (int i = 0; i < 12; ++i) game->Frame();
    FullField field;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        field.Refill();
        game->Frame();
    }
    // The game may have reset the speed (a turn's end does); the measurement holds it.
    engine.Clock().SetSpeedFactor(static_cast<float>(state.range(0)));

    double frameSeconds = 0.0;
    double renderSeconds = 0.0;
    double buildSeconds = 0.0;
    double commands = 0.0;
    long long frames = 0;
    long long ballsInFlight = 0;
    // Each frame is timed from the end of the last, the refill of the field between them included:
    // with presents deferred the rasteriser works on through that gap, so leaving it out would show
    // more frames than the wall clock saw.
    Clock::time_point last = Clock::now();
    for (auto _ : state) {
        field.Refill();
        ballsInFlight += static_cast<long long>(volley::BallList::Instance()->activeBalls.size());
        game->Frame();
        const Clock::time_point end = Clock::now();
        const double frame = Seconds(end - last);
        last = end;
        state.SetIterationTime(frame);
        frameSeconds += frame;
        renderSeconds += game->Window().LastDrawSeconds();
        ++frames;
    }
    if (frames == 0) return;
    // The list on its own, after the timed frames, for as many builds: the share of render_ms that
    // is ours rather than SDL's.
    for (long long i = 0; i < frames; ++i) {
        const Clock::time_point listStart = Clock::now();
        const auto list = platform::SceneDrawList::Build(engine.ActiveScene());
        buildSeconds += Seconds(Clock::now() - listStart);
        commands += static_cast<double>(list.size());
    }
    if (const char* shot = std::getenv("VOLLEY_BENCH_SCREENSHOT"); shot && *shot) {
        platform::PngWriter::Write(game->Window().Capture(), shot);
    }
    const double n = static_cast<double>(frames);
    state.counters["fps"] = n / frameSeconds;
    state.counters["frame_ms"] = 1000.0 * frameSeconds / n;
    state.counters["render_ms"] = 1000.0 * renderSeconds / n;
    state.counters["render_share"] = renderSeconds / frameSeconds;
    state.counters["build_ms"] = 1000.0 * buildSeconds / n;
    state.counters["commands"] = commands / n;
    state.counters["balls"] = static_cast<double>(ballsInFlight) / n;
    const platform::SdlWindow& window = game->Window();
    state.SetLabel(std::to_string(kWidth) + "x" + std::to_string(kHeight) + " " + window.DriverName() +
                   (window.Synchronised() ? " vsync" : " no-vsync") + ", " + std::to_string(field.Lines()) +
                   " lines: " + std::to_string(field.Blocks()) + " blocks " +
                   std::to_string(field.Pickups()) + " pickups, speed x" + std::to_string(state.range(0)));
}
BENCHMARK(BM_RenderFullField)
    ->ArgName("speed")
    ->Arg(1)
    ->Arg(3)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ----------------------------------------------------------------------------------------------
// A late endless game: the field full from the spawn line down to just above the dead line, saved
// and resumed as the game does, and a volley of a thousand balls shot into it at game speed 3.

constexpr int kLateBalls = 1000;
/// Five-digit numbers: a thousand balls at speed 3 strike a block tens of thousands of times before
/// the timed frames end, and the field must stay full.
constexpr int kLateFirstPoint = 90000;
/// Frames of the game's own volley at most: 1000 balls leave the launcher one every 0.1 s of game
/// time, 2000 frames at speed 3, and the last ones still have to come back.
constexpr int kMostVolleyFrames = 20000;

/// The late game resumed in a window, settled, the speed at 3; null (the benchmark skipped with the
/// reason) when there is no display or the saved game did not come back whole.
std::unique_ptr<WindowedGame> ResumeLateGame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError(
            "no display (DISPLAY is unset): run under xvfb-run -a -s '-screen 0 1200x2000x24'");
        return nullptr;
    }
    std::unique_ptr<WindowedGame> game;
    try {
        game = std::make_unique<WindowedGame>(platform::FontFile::Find());
    } catch (const std::exception& error) {
        state.SkipWithError((std::string("no window: ") + error.what()).c_str());
        return nullptr;
    }
    // The first scene gives the block size of this screen, and so the lines that fit.
    for (int i = 0; i < 12; ++i) game->Frame();
    const int columns = volley::BlockSpawner::Instance()->blocksInLine;
    const int lines = bench::LinesThatFit(volley::BlockManager::Instance()->GetBlockSize());
    game->ResumeSavedGame(bench::LateGameRecord(lines, columns, kLateFirstPoint, kLateBalls));
    for (int i = 0; i < 60; ++i) game->Frame();
    const volley::BlockManager* grid = volley::BlockManager::Instance();
    const volley::BallSpawner* launcher = volley::BallSpawner::Instance();
    // The launcher counts the balls of the save and the one at rest at the launch point.
    if (grid->isGameOver || static_cast<int>(grid->lineBlock.size()) != lines ||
        launcher->numberOfBalls < kLateBalls) {
        const std::string why =
            "the saved game did not come back whole: " + std::to_string(grid->lineBlock.size()) + " of " +
            std::to_string(lines) + " lines, " + std::to_string(launcher->numberOfBalls) + " balls" +
            (grid->isGameOver ? ", game over" : "");
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    game->GetEngine().Clock().SetSpeedFactor(3.0f);
    return game;
}

/// Megapixels that one frame's draw commands cover, by kind of draw, to see where a software
/// rasteriser's fill goes. The clear comes first, a full window (the frame fills this window, so its
/// background is the clear's colour); a line of text is taken as 0.6 of its height per character.
void ReportPixels(benchmark::State& state, const platform::Scene& scene) {
    double fills = 0.0, text = 0.0, balls = 0.0, shapes = 0.0, fullWindow = 0.0;
    const double window = static_cast<double>(kWidth) * kHeight;
    for (const platform::DrawCommand& command : platform::SceneDrawList::Build(scene)) {
        const double area = static_cast<double>(command.box.width) * command.box.height;
        if (area >= 0.9 * window) ++fullWindow;
        if (command.kind == platform::DrawKind::Fill)
            fills += area;
        else if (command.kind == platform::DrawKind::Text)
            text += command.pixelSize * command.pixelSize * command.text.size() * 0.6;
        else if (command.shape == platform::PictureShape::Circle && command.box.width < 64.0f)
            balls += area;
        else
            shapes += area;
    }
    state.counters["mpx_fills"] = fills / 1e6;
    state.counters["mpx_text"] = text / 1e6;
    state.counters["mpx_balls"] = balls / 1e6;
    state.counters["mpx_shapes"] = shapes / 1e6;
    state.counters["full_window_draws"] = fullWindow + 1.0;
}

/// The parts of the timed frames. A frame is timed from the end of the one before (from Start for
/// the first), so what runs between frames counts in it: the balls fired again, the benchmark's own
/// counting. Timing game.Frame() alone would leave out that gap, and with presents deferred the
/// rasteriser's threads work on through it, so the rate would show more frames than the wall clock
/// saw.
struct FrameSplit {
    double frame = 0.0;
    double physics = 0.0;
    double render = 0.0;
    long long frames = 0;
    long long steps = 0;
    long long ballFrames = 0;
    int mostBalls = 0;
    long long gameNews = 0;
    long long mallocs = 0;
    long long mostGameNews = 0;
    long long paintedBefore = -1;
    Clock::time_point last;

    /// Starts the clock of the first timed frame.
    void Start() { last = Clock::now(); }

    /// Runs one frame of `game`, times it from the end of the last, and counts its allocations.
    void Frame(WindowedGame& game) {
        const auto& world = *game.GetEngine().Get<platform::PhysicsWorld>();
        const int balls = static_cast<int>(volley::BallList::Instance()->activeBalls.size());
        const double physicsBefore = world.StepSeconds();
        const long long stepsBefore = world.StepCount();
        if (paintedBefore < 0) paintedBefore = game.Window().FramesPainted();
        const counting_allocator::Counts allocatedBefore = counting_allocator::Now();
        game.Frame();
        const Clock::time_point end = Clock::now();
        frame += Seconds(end - last);
        last = end;
        const counting_allocator::Counts allocatedAfter = counting_allocator::Now();
        gameNews += allocatedAfter.gameThreadNew - allocatedBefore.gameThreadNew;
        mostGameNews = std::max(mostGameNews, allocatedAfter.gameThreadNew - allocatedBefore.gameThreadNew);
        mallocs += allocatedAfter.allThreadsMalloc - allocatedBefore.allThreadsMalloc;
        physics += world.StepSeconds() - physicsBefore;
        render += game.Window().LastDrawSeconds();
        steps += world.StepCount() - stepsBefore;
        ballFrames += balls;
        mostBalls = std::max(mostBalls, balls);
        ++frames;
    }

    void Report(benchmark::State& state, WindowedGame& game) const {
        if (frames == 0) return;
        if (const char* shot = std::getenv("VOLLEY_BENCH_SCREENSHOT"); shot && *shot) {
            platform::PngWriter::Write(game.Window().Capture(), shot);
        }
        const double n = static_cast<double>(frames);
        // The rest of the frame: the components' steps, the event bus, routines, tweens, the pump.
        const double update = frame - physics - render;
        state.counters["fps"] = n / frame;
        state.counters["frames"] = n;
        state.counters["frame_ms"] = 1000.0 * frame / n;
        state.counters["physics_ms"] = 1000.0 * physics / n;
        state.counters["update_ms"] = 1000.0 * update / n;
        state.counters["render_ms"] = 1000.0 * render / n;
        state.counters["physics_share"] = physics / frame;
        state.counters["update_share"] = update / frame;
        state.counters["render_share"] = render / frame;
        state.counters["steps"] = static_cast<double>(steps) / n;
        state.counters["balls"] = static_cast<double>(ballFrames) / n;
        state.counters["most_balls"] = mostBalls;
        state.counters["new_per_frame"] = static_cast<double>(gameNews) / n;
        state.counters["new_most"] = static_cast<double>(mostGameNews);
        state.counters["malloc_per_frame"] = static_cast<double>(mallocs) / n;
        ReportPixels(state, game.GetEngine().ActiveScene());
        // What the painter itself counted in the last frame it painted: its clear and each draw's
        // rectangle within the frame, over the window's area.
        state.counters["pixels_per_window"] = static_cast<double>(game.Window().Painter().LastFramePixels()) /
                                              (static_cast<double>(kWidth) * kHeight);
        state.counters["composed_per_window"] =
            static_cast<double>(game.Window().Painter().LastFrameComposedPixels()) /
            (static_cast<double>(kWidth) * kHeight);
        state.counters["painted_share"] =
            static_cast<double>(game.Window().FramesPainted() - paintedBefore) / static_cast<double>(frames);
        const platform::SdlWindow& window = game.Window();
        const auto* world = game.GetEngine().Get<platform::PhysicsWorld>();
        state.SetLabel(
            std::to_string(kWidth) + "x" + std::to_string(kHeight) + " " + window.DriverName() +
            (window.Synchronised() ? " vsync" : " no-vsync") + ", " +
            std::to_string(volley::BlockManager::Instance()->lineBlock.size()) + " saved lines, speed x3, " +
            (world->GetSolver() == platform::PhysicsWorld::Solver::Balls ? "ball solver" : "box2d"));
    }
};

/// The game's own volley of a thousand balls, as a release of the aim sends it (off vertical, so that
/// it bounces through the field), every frame timed from the shot until the last ball is back.
void BM_LateGameVolley(benchmark::State& state) {
    std::unique_ptr<WindowedGame> game = ResumeLateGame(state);
    if (!game) return;
    const auto* collector = game->GetEngine().ActiveScene().FindComponent<volley::BallCollector>();
    const int turnsBefore = collector->TurnsEnded();
    game->GameAssets().GetShotDirection().direction = platform::Vec2{0.0f, 1.0f}.Rotated(25.0f);
    volley::EventManager::Instance()->QueueEvent(volley::ShootBallEvent{});
    FrameSplit split;
    split.Start();
    for (auto _ : state) {
        while (split.frames < kMostVolleyFrames && collector->TurnsEnded() == turnsBefore) split.Frame(*game);
        state.SetIterationTime(split.frame);
    }
    if (collector->TurnsEnded() == turnsBefore) state.SkipWithError("the volley did not end");
    split.Report(state, *game);
}
BENCHMARK(BM_LateGameVolley)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The same game with a thousand balls in flight in every timed frame: balls that reach the collector
/// are fired again from the launch point between frames, as the full-field benchmark does. The
/// argument chooses what moves the balls, as --physics does: 1 the ball solver, 0 Box2D.
void BM_LateGameThousandInFlight(benchmark::State& state) {
    std::unique_ptr<WindowedGame> game = ResumeLateGame(state);
    if (!game) return;
    game->GetEngine().Get<platform::PhysicsWorld>()->SetSolver(
        state.range(0) == 1 ? platform::PhysicsWorld::Solver::Balls : platform::PhysicsWorld::Solver::Box2D);
    platform::Random rng(7);
    auto& active = volley::BallList::Instance()->activeBalls;
    auto topUp = [&] { testing_support::FireUntil(rng, kLateBalls); };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        topUp();
        game->Frame();
    }
    game->GetEngine().Clock().SetSpeedFactor(3.0f);
    FrameSplit split;
    long long relaunched = 0;
    long long relaunchNews = 0;
    split.Start();
    for (auto _ : state) {
        const std::size_t landed = kLateBalls - active.size();
        const counting_allocator::Counts beforeTopUp = counting_allocator::Now();
        topUp();
        relaunchNews += counting_allocator::Now().gameThreadNew - beforeTopUp.gameThreadNew;
        relaunched += static_cast<long long>(landed);
        const double before = split.frame;
        split.Frame(*game);
        state.SetIterationTime(split.frame - before);
    }
    split.Report(state, *game);
    // The balls fired again between frames, as the launcher does in the game: made ready from the
    // pool, switched on (a body for the solver) and sent off.
    state.counters["relaunched_per_frame"] =
        static_cast<double>(relaunched) / static_cast<double>(split.frames);
    state.counters["new_per_relaunch"] =
        relaunched ? static_cast<double>(relaunchNews) / static_cast<double>(relaunched) : 0.0;
}
BENCHMARK(BM_LateGameThousandInFlight)
    ->ArgName("ball_solver")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
