// Balls bouncing in a closed box: our engine's frame against raw Box2D stepping the same bodies.
//
// The box is the field's inside (between the side walls, from the floor to the ceiling), closed by
// four static walls on the wall layer. 100, 300, 1000 or 3000 copies of the game's ball template (dynamic
// bullet, circle of the game's radius, restitution 1, friction 0, no restitution threshold, speed
// held) fly at the launch speed of the fastest character, every one from its own seeded place and
// direction. Balls never hit each other, as in the game.
//
//   BM_Ours/N       one engine frame of 0.02 s of game time = exactly one physics step, with
//                   everything the game's frame does around it: the physics steps of the components,
//                   the world step with its sync of objects and bodies, the contact dispatch to the
//                   components of both objects (a small component on each ball counts its hits and
//                   queues an event for each, as a block does when struck), the frame step of every
//                   component (the event bus delivers the queued events to a listener here).
//   BM_Raw/N        one b2World::Step of 0.02 s on the same bodies, built in the same order with the
//                   same settings, filtering and iterations, a contact listener counting the begins,
//                   and the held speed restored after the step as our layer does for the game's balls.
//   BM_Balls/N      BM_Ours with the balls moved by the ball solver (--physics balls) instead of
//                   Box2D: the same frame, sync, dispatch and frame steps around it.
//   BM_Ours60Hz/N   six frames of 1/60 s (0.1 s of game time, five physics steps): the game's real
//                   frame rhythm, where one frame in six runs no physics step but still pays its frame
//                   steps. Counters give the cost per physics step.
//
// Why one physics step per iteration: a 1/60 s frame runs 0 or 1 steps of 0.02 s, so timing such
// frames against one raw step would compare a mix of empty and full frames with full steps. A frame
// of exactly 0.02 s always runs one step, so BM_Ours and BM_Raw time the same physics work, and the
// difference is our layer plus the engine's per-frame work (which, at 60 Hz, falls on 1.2 frames
// per step; BM_Ours60Hz shows that this changes the per-step figure very little).
//
// Counters: balls; per_ball (time per ball per physics step; flat across sizes = linear growth);
// per_step (BM_Ours60Hz: time per physics step); begins (contacts begun per step, the same work on
// both sides); ratio (BM_Ours, BM_Balls and BM_Ours60Hz: our per-step CPU time of this thread over raw's, raw
// measured earlier in the same process); events (events delivered per step). Before the table the
// program checks that both sides move every ball the same way.
//
// per_ball is not flat, on either side: Box2D 2.4 keeps every shape in one broad-phase tree and
// applies the layer filter only to the pairs that tree finds, so each moved ball is first paired
// with every ball whose padded bounds it overlaps, and then rejected. Those pairs grow with the
// square of the ball count (about 560, 5,100 and 56,600 per step at 100, 300 and 1000 balls).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BallBox.h"
#include "platform/log/Log.h"

namespace {

using namespace ball_box;

// Raw steps with the iterations our world uses.
constexpr int kVelocityIterations = platform::PhysicsWorld::kVelocityIterations;
constexpr int kPositionIterations = platform::PhysicsWorld::kPositionIterations;

// ----------------------------------------------------------------------------------------------
// Raw Box2D.

class BeginCounter final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begins; }
    long long begins = 0;
};

b2Filter FilterOf(int layer) {
    platform::PhysicsLayers layers;
    ConfigureLayers([&](int a, int b, bool on) { layers.SetCollide(a, b, on); });
    const platform::LayerFilter f = layers.FilterOf(layer);
    b2Filter filter;
    filter.categoryBits = f.category;
    filter.maskBits = f.mask;
    return filter;
}

class RawBox {
public:
    explicit RawBox(const std::vector<Launch>& launches) {
        world_.SetContactListener(&listener_);
        world_.SetAllowSleeping(false);
        // Bodies and shapes in the order and with the settings our layer gives them.
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position.Set(w.at.x, w.at.y);
            b2Body* body = world_.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.5f * w.size.x, 0.5f * w.size.y, b2Vec2(0.0f, 0.0f), 0.0f);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.0f;
            fixture.friction = 0.0f;
            fixture.restitution = 0.0f;
            fixture.restitutionThreshold = 1.0f;
            fixture.filter = FilterOf(volley::kWallLayer);
            body->CreateFixture(&fixture);
        }
        const float speed = FastestLaunchSpeed();
        const b2Filter ballFilter = FilterOf(volley::kBallLayer);
        for (const Launch& launch : launches) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(launch.position.x, launch.position.y);
            const Vec2 v = launch.direction * speed;
            def.linearVelocity.Set(v.x, v.y);
            def.bullet = true;
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = L::kBallRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.friction = 0.0f;
            fixture.restitution = 1.0f;
            fixture.restitutionThreshold = 0.0f;
            fixture.filter = ballFilter;
            body->CreateFixture(&fixture);
            balls_.push_back(body);
            held_.push_back(std::min(v.Length(), platform::PhysicsWorld::kMaxSpeed));
        }
        // Ours spends its first (untimed) frame on one step as well.
        Step();
    }

    void Step() {
        world_.Step(kStep, kVelocityIterations, kPositionIterations);
        // The game's balls hold their speed; without it the two sides would soon fly different
        // balls, and the solver's cost depends on how fast they fly.
        for (size_t i = 0; i < balls_.size(); ++i) {
            const b2Vec2 v = balls_[i]->GetLinearVelocity();
            const float s = v.Length();
            if (s > b2_epsilon && s != held_[i]) balls_[i]->SetLinearVelocity((held_[i] / s) * v);
        }
    }

    long long Begins() const { return listener_.begins; }
    const std::vector<b2Body*>& Balls() const { return balls_; }

private:
    b2World world_{b2Vec2(0.0f, 0.0f)};
    BeginCounter listener_;
    std::vector<b2Body*> balls_;
    std::vector<float> held_;
};

// ----------------------------------------------------------------------------------------------
// The benchmarks.

/// Raw's CPU time per step by ball count, from its measured runs (the last run's iteration count).
struct RawFigure {
    long long iterations = 0;
    std::vector<double> perStep;
};
std::map<int, RawFigure>& RawFigures() {
    static std::map<int, RawFigure> figures;
    return figures;
}

void SetCommonCounters(benchmark::State& state, int balls, double steps, double begins) {
    state.counters["balls"] = balls;
    state.counters["per_ball"] = benchmark::Counter(
        static_cast<double>(balls) * steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["begins"] = benchmark::Counter(begins / steps);
}

void SetRatio(benchmark::State& state, int balls, double perStep) {
    auto found = RawFigures().find(balls);
    if (found == RawFigures().end() || found->second.perStep.empty()) return;
    std::vector<double> raw = found->second.perStep;
    std::sort(raw.begin(), raw.end());
    state.counters["ratio"] = perStep / raw[raw.size() / 2];
}

void BM_Raw(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    RawBox box(Launches(balls));
    const long long beginsBefore = box.Begins();
    const double start = ThreadSeconds();
    for (auto _ : state) box.Step();
    const double perStep = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
    const auto steps = static_cast<double>(state.iterations());
    SetCommonCounters(state, balls, steps, static_cast<double>(box.Begins() - beginsBefore));

    RawFigure& figure = RawFigures()[balls];
    // Only the runs that are reported (the longest) count; shorter ones size the iterations.
    if (state.iterations() > figure.iterations) figure = RawFigure{state.iterations(), {}};
    if (state.iterations() == figure.iterations) figure.perStep.push_back(perStep);
}

/// One engine frame of one physics step, the balls moved by `solver`.
void OursWith(benchmark::State& state, platform::PhysicsWorld::Solver solver) {
    const int balls = static_cast<int>(state.range(0));
    OurBox box(Launches(balls), solver);
    const long long stepsBefore = box.Steps();
    const Tally before = box.Counts();
    const double start = ThreadSeconds();
    for (auto _ : state) box.RunFrame(kStep);
    const double seconds = ThreadSeconds() - start;
    const auto steps = static_cast<double>(box.Steps() - stepsBefore);
    if (box.Steps() - stepsBefore != state.iterations())
        state.SkipWithError("a frame did not run exactly one step");
    SetCommonCounters(state, balls, steps, static_cast<double>(box.Counts().hits - before.hits));
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(box.Counts().events - before.events) / steps);
    SetRatio(state, balls, seconds / steps);
}

void BM_Ours(benchmark::State& state) {
    OursWith(state, platform::PhysicsWorld::Solver::Box2D);
}

void BM_Balls(benchmark::State& state) {
    OursWith(state, platform::PhysicsWorld::Solver::Balls);
}

void BM_Ours60Hz(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    OurBox box(Launches(balls));
    const long long stepsBefore = box.Steps();
    const Tally before = box.Counts();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        for (int frame = 0; frame < 6; ++frame) box.RunFrame(1.0f / 60.0f);
    }
    const double seconds = ThreadSeconds() - start;
    const auto steps = static_cast<double>(box.Steps() - stepsBefore);
    SetCommonCounters(state, balls, steps, static_cast<double>(box.Counts().hits - before.hits));
    state.counters["per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(box.Counts().events - before.events) / steps);
    SetRatio(state, balls, seconds / steps);
}

// Raw first at each size, so that ours has a figure to compare with.
BENCHMARK(BM_Raw)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours60Hz)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Balls)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours60Hz)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Balls)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours60Hz)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Balls)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ours)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Balls)->Arg(3000)->Unit(benchmark::kMicrosecond);

/// Both sides must fly the same balls, or the comparison means nothing: after some steps every
/// ball should be in the same place on both (Box2D is deterministic for the same inputs in the
/// same order).
void CheckSameMotion() {
    constexpr int kBalls = 300;
    constexpr int kSteps = 250;
    const std::vector<Launch> launches = Launches(kBalls);
    OurBox ours(launches);
    RawBox raw(launches);
    for (int i = 1; i < kSteps; ++i) {
        ours.RunFrame(kStep);
        raw.Step();
    }
    float worst = 0.0f;
    for (int i = 0; i < kBalls; ++i) {
        const Vec2 p = ours.Balls()[static_cast<size_t>(i)]->Owner().Position();
        const b2Vec2 q = raw.Balls()[static_cast<size_t>(i)]->GetPosition();
        worst = std::max(worst, std::hypot(p.x - q.x, p.y - q.y));
    }
    std::printf(
        "Same motion check, %d balls at %g units/s, %lld steps: largest distance between a ball on both "
        "sides %g; contacts begun: ours %lld, raw %lld\n",
        kBalls, static_cast<double>(FastestLaunchSpeed()), ours.Steps(), static_cast<double>(worst),
        ours.Counts().hits, raw.Begins());
}

/// Every box makes a new event bus, which logs an information line when first found; only
/// warnings and errors (an event refused, a body left out of the world) go to the terminal.
class ProblemsToStderr final : public platform::LogSink {
public:
    void Write(const platform::LogLine& line) override {
        if (line.level == platform::LogLevel::Information) return;
        std::fprintf(stderr, "[%s] %s\n", std::string(platform::LogLevelName(line.level)).c_str(),
                     line.text.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ProblemsToStderr problems;
    platform::Log::SetStderr(false);
    platform::Log::Attach(&problems);
    CheckSameMotion();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::Log::Detach(&problems);
    return 0;
}
