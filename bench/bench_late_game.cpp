// The game's physics in a late game against the ball solver's own benchmark, in one run.
//
// BM_LateGamePhysics/with_box:1 alternates two things, one round of each per iteration, so that
// both see the same state of the machine:
//   - the late game: an endless game resumed headless (no window, nothing drawn) from the game's own
//     saved file, as many lines of seven as fit above the dead line at 1080 x 1920 (blocks with
//     five-digit numbers, so none breaks, and a pickup in each line), and 1000 balls kept in flight
//     at game speed 3: the balls that land are fired again from the launch point between frames, as
//     bench_render's BM_LateGameThousandInFlight does. Nearly every ball strikes a block every few
//     steps, and about a quarter of them land and are fired again every frame. Its physics is the
//     world's steps with their dispatch to the game's components (the blocks' and the collector's
//     handlers), as the world times itself;
//   - the box: BM_Balls/1000 of bench_physics (BallBox.h), a thousand balls in the field's closed
//     box moved by the ball solver, timed as that benchmark times it (the CPU time of whole engine
//     frames of one physics step each), in a child process that runs a round when asked (the
//     game's managers are singletons of the process) while this one waits;
//   - the late game's own field moved by the solver alone: the same walls, floor, blocks and pickups
//     (copied from the game once it is resumed: places, shapes, layers and which layers meet) and the
//     same thousand balls (the places and velocities of the game's balls in flight as the rounds
//     begin), in an engine with nothing else in it, in a second child. No game and no handlers: a
//     ball that reaches the floor bounces off it, where the game's collector takes it and the game
//     fires it again from the launch line. The box's walls are far sparser than this field, where
//     nearly every ball is near a block; this is the solver's own cost in the game's field.
// with_box:0 runs the late game alone, for a profiler.
//
// Counters (medians over the rounds, nanoseconds per ball per physics step): game_ns (the game's
// physics), box_ns (the box's frame, BM_Balls's figure), box_step_ns (the box's world steps alone,
// timed as the game's are), ratio (game_ns / box_ns), ratio_step (game_ns / box_step_ns), field_ns and
// field_step_ns (the solver alone in the game's field, timed as the box is), ratio_field (game_ns /
// field_ns) and ratio_field_step (game_ns / field_step_ns): the game's physics against the solver's
// own in the same field, with field_strikes and field_floor (blocks struck and floor reached per
// step there, counted in an untimed copy of the field box); and for the
// game: frame_ns (its whole frames, per ball per step), landed (balls landed and fired again per
// frame), steps (physics steps per frame), balls (in flight at the start of a frame) and strikes
// (blocks struck per physics step).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BallBox.h"
#include "LateGameRecord.h"
#include "balls/Ball.h"
#include "balls/BallList.h"
#include "balls/BallSpawner.h"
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
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "scenes/GamePlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/GameServices.h"
#include "scenes/MainGameScene.h"
#include "support/FiredBalls.h"
#include "support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using Layout = volley::MainGameLayout;

constexpr int kBalls = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 3.0f;
/// Five-digit numbers: the field must stay whole through tens of thousands of strikes.
constexpr int kFirstPoint = 90000;
constexpr int kWarmUpFrames = 120;
/// One round of the game: 200 frames, about 500 steps of 1000 balls.
constexpr int kGameFrames = 200;
/// One round of the box: 1000 steps of 1000 balls, about a sixth of the game's round in time.
constexpr int kBoxSteps = 1000;
constexpr int kRounds = 9;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

/// The late game's field as the field box copies it: its colliders, which layers meet, its balls.
struct FieldShape {
    /// The shape's centre in the world.
    platform::Vec2 at;
    /// Half the size of a box; zero for a circle.
    platform::Vec2 halfSize;
    /// The radius of a circle; zero for a box.
    float radius = 0.0f;
    std::int32_t layer = 0;
    bool circle = false;
    bool trigger = false;
    /// On a kinematic body (the blocks and pickups), else on none (the walls and the floor).
    bool kinematic = false;
};

struct FieldBall {
    platform::Vec2 at;
    platform::Vec2 velocity;
};

struct FieldHeader {
    std::int32_t shapes = 0;
    std::int32_t balls = 0;
    std::uint8_t collide[platform::PhysicsLayers::kCount][platform::PhysicsLayers::kCount] = {};
};

struct Field {
    FieldHeader header;
    std::vector<FieldShape> shapes;
    std::vector<FieldBall> balls;
};

/// The game as the binary sets it up headless, with a data folder of its own (removed at the end).
class HeadlessLateGame {
public:
    HeadlessLateGame() : assets_(Assets() / "config"), services_{assets_} {
        platform::Log::SetStderr(false);
        platform::DataFolder::SetOverride(folder_.Path());
        platform::PackagedResources::SetRoot(Assets());
        store_.emplace(folder_ / platform::Preferences::kFileName);
        volley::SaveData::UseStore(&*store_);
        volley::InstallGamePlatform(engine_, 1080, 1920, Assets());
        volley::RegisterGameScenes(engine_, services_);
        engine_.LoadScene(Layout::kSceneName);
    }

    ~HeadlessLateGame() {
        engine_.Quit();  // the scene goes before the store it may still write to
        volley::SaveData::UseStore(nullptr);
        store_.reset();
        platform::DataFolder::SetOverride({});
        platform::Log::SetStderr(true);
    }

    /// Resumes the late game from its saved file and fills the field with balls in flight; empty
    /// when it did not come back whole, else the reason.
    std::string Start() {
        // The first scene gives the block size of this screen, and so the lines that fit.
        for (int i = 0; i < 12; ++i) engine_.RunFrame(kFrameTime);
        const int columns = volley::BlockSpawner::Instance()->blocksInLine;
        const int lines = bench::LinesThatFit(volley::BlockManager::Instance()->GetBlockSize());
        std::ofstream(folder_ / "SavedLevel.xml", std::ios::trunc)
            << volley::XmlSerializer::Serialize(bench::LateGameRecord(lines, columns, kFirstPoint, kBalls));
        volley::SaveData::AddSaveLevel();
        assets_.GetGameMode().mode = volley::Mode::Endless;
        engine_.LoadScene(Layout::kSceneName);
        for (int i = 0; i < 60; ++i) engine_.RunFrame(kFrameTime);
        const volley::BlockManager* grid = volley::BlockManager::Instance();
        if (grid->isGameOver || static_cast<int>(grid->lineBlock.size()) != lines ||
            volley::BallSpawner::Instance()->numberOfBalls < kBalls) {
            return "the saved game did not come back whole: " + std::to_string(grid->lineBlock.size()) +
                   " of " + std::to_string(lines) + " lines" + (grid->isGameOver ? ", game over" : "");
        }
        lines_ = lines;
        engine_.Clock().SetSpeedFactor(kSpeed);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        // The game may have reset the speed (a turn's end does); the measurement holds it.
        engine_.Clock().SetSpeedFactor(kSpeed);
        return {};
    }

    /// The balls back to a thousand, then one frame; adds to the round's figures.
    void Frame() {
        auto& active = volley::BallList::Instance()->activeBalls;
        landed += kBalls - static_cast<long long>(active.size());
        TopUp();
        const platform::PhysicsWorld& world = *engine_.Get<platform::PhysicsWorld>();
        const double physicsBefore = world.StepSeconds();
        const long long stepsBefore = world.StepCount();
        const long long balls = static_cast<long long>(active.size());
        const Clock::time_point start = Clock::now();
        engine_.RunFrame(kFrameTime);
        frameSeconds += Seconds(Clock::now() - start);
        physicsSeconds += world.StepSeconds() - physicsBefore;
        const long long steps = world.StepCount() - stepsBefore;
        ballSteps += balls * steps;
        this->steps += steps;
        ballsAtStart += balls;
        ++frames;
    }

    void ResetFigures() {
        frameSeconds = physicsSeconds = 0.0;
        ballSteps = steps = ballsAtStart = frames = landed = 0;
    }

    int Lines() const { return lines_; }

    /// The field as it is now: every collider in the world but the balls', which layers meet, and
    /// the balls in flight; empty shapes when a collider is of a kind the field box does not copy.
    Field CopyField() {
        Field field;
        const platform::PhysicsWorld& world = *engine_.Get<platform::PhysicsWorld>();
        for (int a = 0; a < platform::PhysicsLayers::kCount; ++a) {
            for (int b = 0; b < platform::PhysicsLayers::kCount; ++b)
                field.header.collide[a][b] = world.LayersCollide(a, b) ? 1 : 0;
        }
        for (const platform::Collider* collider :
             engine_.ActiveScene().FindComponents<platform::Collider>()) {
            if (!collider->IsInWorld()) continue;
            const platform::PhysicsBody* body = collider->AttachedBody();
            if (body && body->Type() == platform::BodyType::Dynamic) continue;
            const platform::SceneObject& object = collider->Owner();
            const platform::ColliderShape shape = collider->LocalShape().Scaled(object.WorldScale());
            if (shape.kind == platform::ColliderShape::Kind::Segment || object.WorldRotation() != 0.0f)
                return {};
            FieldShape copy;
            copy.at = object.Position() + shape.center;
            copy.circle = shape.kind == platform::ColliderShape::Kind::Circle;
            copy.radius = copy.circle ? shape.radius : 0.0f;
            copy.halfSize = copy.circle ? platform::Vec2{} : shape.halfSize;
            copy.layer = collider->Layer();
            copy.trigger = collider->IsTrigger();
            copy.kinematic = body && body->Type() == platform::BodyType::Kinematic;
            field.shapes.push_back(copy);
        }
        for (const volley::Ball* ball : volley::BallList::Instance()->activeBalls)
            field.balls.push_back({ball->Owner().Position(), ball->_rigidbody->Velocity()});
        field.header.shapes = static_cast<std::int32_t>(field.shapes.size());
        field.header.balls = static_cast<std::int32_t>(field.balls.size());
        return field;
    }

    /// The numbers left on the field's blocks: each strike takes one off.
    static long long PointsLeft() {
        long long points = 0;
        for (const volley::BlockManager::Line& line : volley::BlockManager::Instance()->lineBlock) {
            for (const platform::SceneObject* object : line) {
                if (const auto* block = object->GetComponent<volley::Block>()) points += block->point;
            }
        }
        return points;
    }

    double frameSeconds = 0.0;
    double physicsSeconds = 0.0;
    long long ballSteps = 0;
    long long steps = 0;
    long long ballsAtStart = 0;
    long long frames = 0;
    long long landed = 0;

private:
    static std::filesystem::path Assets() { return VOLLEY_ASSETS_DIR; }

    /// Fires balls from the launch line, off vertical both ways, until a thousand are in flight.
    void TopUp() { testing_support::FireUntil(rng_, kBalls); }

    testing_support::TempDir folder_;
    volley::ConfigAssets assets_;
    volley::GameServices services_;
    std::optional<platform::Preferences> store_;
    platform::Engine engine_;
    platform::Random rng_{7};
    int lines_ = 0;
};

/// nanoseconds per ball per step of a round of a box: its frames (CPU time of its thread, as
/// BM_Balls times them) and its world's steps alone (wall clock, as the world times the game's).
struct RoundFigures {
    double frame = 0.0;
    double step = 0.0;
    /// Of the field box: blocks struck and floor reached per step, counted in an untimed copy.
    double strikes = 0.0;
    double floor = 0.0;
};

/// A box run by the ball solver in a child process of its own, which runs a round when asked. The
/// game's managers are found through per-type singletons of the process, so two engines cannot
/// share one; the parent waits while the child runs, and all of them run on the same cores.
class SolverBox {
public:
    /// What the child serves: one timed round a call.
    using Rounds = std::function<RoundFigures()>;
    /// Runs in the child: builds the box, first reading from `setup` what it needs of the parent.
    using Build = std::function<Rounds(int setup)>;

    /// Starts the child, which builds its box with `build`; false when it could not be started.
    bool Start(Build build) {
        int toChild[2];
        int toParent[2];
        if (pipe(toChild) != 0) return false;
        if (pipe(toParent) != 0) return false;
        child_ = fork();
        if (child_ < 0) return false;
        if (child_ == 0) {
            close(toChild[1]);
            close(toParent[0]);
            Serve(build, toChild[0], toParent[1]);
            _exit(0);
        }
        close(toChild[0]);
        close(toParent[1]);
        ask_ = toChild[1];
        answer_ = toParent[0];
        return true;
    }

    ~SolverBox() {
        if (child_ <= 0) return;
        close(ask_);  // the child's read ends, and so does the child
        close(answer_);
        int status = 0;
        waitpid(child_, &status, 0);
    }

    /// Sends the child's build what it reads; false when the child is gone.
    bool Send(const void* bytes, std::size_t size) {
        const auto* from = static_cast<const char*>(bytes);
        while (size > 0) {
            const ssize_t put = write(ask_, from, size);
            if (put <= 0) return false;
            from += put;
            size -= static_cast<std::size_t>(put);
        }
        return true;
    }

    /// One round in the child; empty when the child failed.
    std::optional<RoundFigures> Round() {
        const char ask = 'r';
        RoundFigures figures;
        if (write(ask_, &ask, 1) != 1) return std::nullopt;
        if (!ReadAll(answer_, &figures, sizeof figures)) return std::nullopt;
        return figures;
    }

    static bool ReadAll(int fd, void* to, std::size_t size) {
        auto* bytes = static_cast<char*>(to);
        while (size > 0) {
            const ssize_t got = read(fd, bytes, size);
            if (got <= 0) return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    static void Serve(const Build& build, int asks, int answers) {
        const Rounds rounds = build(asks);
        if (!rounds) return;
        char ask = 0;
        while (read(asks, &ask, 1) == 1) {
            const RoundFigures figures = rounds();
            if (write(answers, &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) return;
        }
    }

    pid_t child_ = -1;
    int ask_ = -1;
    int answer_ = -1;
};

/// Times `steps` frames of one physics step each of `box` (an OurBox or a FieldBox).
template <class Box>
RoundFigures TimeRound(Box& box, int steps, int balls) {
    const long long stepsBefore = box.Steps();
    const double stepBefore = box.StepSeconds();
    const double start = ball_box::ThreadSeconds();
    for (int i = 0; i < steps; ++i) box.RunFrame(ball_box::kStep);
    const double seconds = ball_box::ThreadSeconds() - start;
    const double ballSteps = static_cast<double>(box.Steps() - stepsBefore) * balls;
    return {1e9 * seconds / ballSteps, 1e9 * (box.StepSeconds() - stepBefore) / ballSteps};
}

/// Counts the contacts of its object's collider (only where the field box is counted, untimed).
class ContactCounter : public platform::ComponentOf<ContactCounter> {
public:
    long long* count = nullptr;

protected:
    void ContactBegan(const platform::Contact&) override { ++*count; }
};

/// The late game's field in an engine of its own with nothing else in it: its shapes on plain
/// objects and the game's ball template, each copy at a ball's place and velocity.
class FieldBox {
public:
    /// With `counted`, the blocks and the floor count their contacts into Strikes() and Floor().
    explicit FieldBox(const Field& field, bool counted = false) : counted_(counted) {
        world_ = &engine_.AddSubsystem(std::make_unique<platform::PhysicsWorld>());
        world_->SetSolver(platform::PhysicsWorld::Solver::Balls);
        for (int a = 0; a < platform::PhysicsLayers::kCount; ++a) {
            for (int b = 0; b < platform::PhysicsLayers::kCount; ++b)
                world_->SetLayersCollide(a, b, field.header.collide[a][b] != 0);
        }
        engine_.RegisterScene("Field", [&](platform::Scene& s) { Build(s, field); });
        engine_.LoadScene("Field");
        // The components' start steps run in the first frame; it is not timed.
        engine_.RunFrame(ball_box::kStep);
    }

    void RunFrame(float seconds) { engine_.RunFrame(seconds); }
    long long Steps() const { return world_->StepCount(); }
    double StepSeconds() const { return world_->StepSeconds(); }
    long long Strikes() const { return strikes_; }
    long long Floor() const { return floor_; }

private:
    void Build(platform::Scene& s, const Field& field) {
        for (const FieldShape& shape : field.shapes) {
            platform::SceneObject& object = s.CreateObject("Shape");
            object.SetPosition(shape.at);
            if (shape.kinematic) object.AddComponent<platform::PhysicsBody>(platform::BodyType::Kinematic);
            platform::Collider* collider = nullptr;
            if (shape.circle) {
                collider = &object.AddComponent<platform::CircleCollider>(shape.radius);
            } else {
                collider = &object.AddComponent<platform::BoxCollider>(shape.halfSize * 2.0f);
            }
            collider->SetLayer(shape.layer);
            collider->SetTrigger(shape.trigger);
            collider->SetFriction(0.0f);
            if (!counted_ || shape.trigger) continue;
            if (shape.layer == volley::kBlockLayer) object.AddComponent<ContactCounter>().count = &strikes_;
            if (shape.layer == volley::kCollectorLayer) object.AddComponent<ContactCounter>().count = &floor_;
        }
        platform::SceneObject& ballTemplate = volley::BuildBallTemplate(s, ball_box::Assets());
        for (const FieldBall& ball : field.balls) {
            platform::SceneObject& copy = s.Instantiate(ballTemplate, ball.at);
            copy.GetComponent<platform::PhysicsBody>()->SetVelocity(ball.velocity);
        }
    }

    platform::Engine engine_;
    platform::PhysicsWorld* world_ = nullptr;
    bool counted_ = false;
    long long strikes_ = 0;
    long long floor_ = 0;
};

/// The field box, built from the field the parent sends once its game is resumed.
SolverBox::Rounds BuildFieldBox(int setup) {
    Field field;
    if (!SolverBox::ReadAll(setup, &field.header, sizeof field.header)) return {};
    field.shapes.resize(static_cast<std::size_t>(field.header.shapes));
    field.balls.resize(static_cast<std::size_t>(field.header.balls));
    if (!SolverBox::ReadAll(setup, field.shapes.data(), field.shapes.size() * sizeof(FieldShape))) return {};
    if (!SolverBox::ReadAll(setup, field.balls.data(), field.balls.size() * sizeof(FieldBall))) return {};
    // What a step of the field holds, from a copy with counters on the blocks and the floor, run
    // and gone before the timed one is built.
    double strikes = 0.0;
    double floor = 0.0;
    {
        FieldBox counted(field, true);
        const long long before = counted.Steps();
        for (int i = 0; i < kBoxSteps; ++i) counted.RunFrame(ball_box::kStep);
        const auto steps = static_cast<double>(counted.Steps() - before);
        strikes = static_cast<double>(counted.Strikes()) / steps;
        floor = static_cast<double>(counted.Floor()) / steps;
    }
    auto box = std::make_shared<FieldBox>(field);
    const int balls = field.header.balls;
    return [box, balls, strikes, floor] {
        RoundFigures figures = TimeRound(*box, kBoxSteps, balls);
        figures.strikes = strikes;
        figures.floor = floor;
        return figures;
    };
}

/// Sends `field` to the child of BuildFieldBox.
bool SendField(SolverBox& box, const Field& field) {
    return box.Send(&field.header, sizeof field.header) &&
           box.Send(field.shapes.data(), field.shapes.size() * sizeof(FieldShape)) &&
           box.Send(field.balls.data(), field.balls.size() * sizeof(FieldBall));
}

/// The box of BM_Balls/1000.
SolverBox::Rounds BuildBallBox(int) {
    auto box =
        std::make_shared<ball_box::OurBox>(ball_box::Launches(kBalls), platform::PhysicsWorld::Solver::Balls);
    return [box] { return TimeRound(*box, kBoxSteps, kBalls); };
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_LateGamePhysics(benchmark::State& state) {
    const bool withBox = state.range(0) == 1;
    std::unique_ptr<SolverBox> box;
    std::unique_ptr<SolverBox> fieldBox;
    if (withBox) {
        // Both children start before the game, so that neither holds a copy of its managers.
        box = std::make_unique<SolverBox>();
        fieldBox = std::make_unique<SolverBox>();
        // A first round untimed: the caches and the branch predictors learn it.
        if (!box->Start(BuildBallBox) || !box->Round() || !fieldBox->Start(BuildFieldBox)) {
            state.SkipWithError("the box's process did not start");
            return;
        }
    }
    HeadlessLateGame game;
    if (const std::string why = game.Start(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (fieldBox) {
        const Field field = game.CopyField();
        if (field.shapes.empty()) {
            state.SkipWithError("the field holds a shape the field box does not copy");
            return;
        }
        if (!SendField(*fieldBox, field) || !fieldBox->Round()) {
            state.SkipWithError("the field box's process stopped");
            return;
        }
    }
    std::vector<double> gameNs, frameNs, boxNs, boxStepNs, fieldNs, fieldStepNs, landed, steps, balls,
        strikes;
    RoundFigures fieldCounts;
    for (auto _ : state) {
        if (box) {
            const auto figures = box->Round();
            const auto fieldFigures = fieldBox->Round();
            if (!figures || !fieldFigures) {
                state.SkipWithError("the box's process stopped");
                return;
            }
            boxNs.push_back(figures->frame);
            boxStepNs.push_back(figures->step);
            fieldNs.push_back(fieldFigures->frame);
            fieldStepNs.push_back(fieldFigures->step);
            fieldCounts = *fieldFigures;
        }
        game.ResetFigures();
        const long long pointsBefore = HeadlessLateGame::PointsLeft();
        for (int i = 0; i < kGameFrames; ++i) game.Frame();
        strikes.push_back(static_cast<double>(pointsBefore - HeadlessLateGame::PointsLeft()) /
                          static_cast<double>(game.steps));
        const auto ballSteps = static_cast<double>(game.ballSteps);
        const auto frames = static_cast<double>(game.frames);
        gameNs.push_back(1e9 * game.physicsSeconds / ballSteps);
        frameNs.push_back(1e9 * game.frameSeconds / ballSteps);
        landed.push_back(static_cast<double>(game.landed) / frames);
        steps.push_back(static_cast<double>(game.steps) / frames);
        balls.push_back(static_cast<double>(game.ballsAtStart) / frames);
    }
    const double game_ns = Median(gameNs);
    state.counters["game_ns"] = game_ns;
    state.counters["frame_ns"] = Median(frameNs);
    state.counters["landed"] = Median(landed);
    state.counters["steps"] = Median(steps);
    state.counters["balls"] = Median(balls);
    state.counters["strikes"] = Median(strikes);
    if (box) {
        state.counters["box_ns"] = Median(boxNs);
        state.counters["box_step_ns"] = Median(boxStepNs);
        state.counters["ratio"] = game_ns / Median(boxNs);
        state.counters["ratio_step"] = game_ns / Median(boxStepNs);
        state.counters["field_ns"] = Median(fieldNs);
        state.counters["field_step_ns"] = Median(fieldStepNs);
        state.counters["ratio_field"] = game_ns / Median(fieldNs);
        state.counters["ratio_field_step"] = game_ns / Median(fieldStepNs);
        state.counters["field_strikes"] = fieldCounts.strikes;
        state.counters["field_floor"] = fieldCounts.floor;
    }
    state.SetLabel(std::to_string(game.Lines()) + " lines of 7, " + std::to_string(kBalls) +
                   " balls in flight, speed x3, headless");
}
BENCHMARK(BM_LateGamePhysics)
    ->ArgName("with_box")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
