// Game time: the clock and its speed factor, physics steps, timed routines and scheduled calls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/SceneObject.h"
#include "support/Harness.h"

namespace {

using platform::Scene;
using testing_support::Harness;

/// Counts its physics steps and records the game time at which its routine and its call resumed.
class Timed : public platform::ComponentOf<Timed> {
public:
    std::vector<double> wakes;
    std::vector<double> calls;
    int physicsSteps = 0;

    // Waits three times, 1.5 s of game time in all, noting the time after each wait. The tests
    // count the entries to see how far it got.
    platform::Routine Ticker() {
        for (int i = 0; i < 3; ++i) {
            co_await platform::WaitSeconds{0.5f};
            wakes.push_back(Clock().Now());
        }
    }

protected:
    void PhysicsStep() override { ++physicsSteps; }
};

struct SpeedCase {
    float speed;
    // 60 divided by the speed: at speed 3 a frame covers 0.05 s of game time, so 20 frames make
    // one second.
    int framesFor1GameSecond;  // at 60 frames per real second
};

class AtSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AtSpeed, RoutinesAndCallsWaitInGameTime) {
    const SpeedCase c = GetParam();
    Harness h;
    Timed* timed = nullptr;
    h.Load("S", [&](Scene& s) { timed = &s.CreateObject("t").AddComponent<Timed>(); });
    // The component is started in this step, before the speed changes and the start time is taken.
    h.Step();
    h.SetSpeed(c.speed);
    const double start = h.Now();
    timed->StartRoutine(timed->Ticker());
    timed->ScheduleCall(0.25f, [&] { timed->calls.push_back(h.Now()); });
    h.Step(c.framesFor1GameSecond);
    // One game second covers the waits ending near 0.5 and 1.0; the third would end near 1.5.
    ASSERT_EQ(timed->wakes.size(), 2u);
    // A wait can only end on a frame, so the time may be off by one frame of game time: about
    // 0.017 s at speed 1 and 0.05 s at speed 3.
    EXPECT_NEAR(timed->wakes[0] - start, 0.5, 1.0 / 60.0 * c.speed + 1e-6);
    ASSERT_EQ(timed->calls.size(), 1u);
    EXPECT_NEAR(timed->calls[0] - start, 0.25, 1.0 / 60.0 * c.speed + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AtSpeed, ::testing::Values(SpeedCase{1.0f, 60}, SpeedCase{3.0f, 20}));

TEST(GameTime, AtSpeedZeroNothingWaitsOutAndNoPhysicsStepRuns) {
    Harness h;
    Timed* timed = nullptr;
    h.Load("S", [&](Scene& s) { timed = &s.CreateObject("t").AddComponent<Timed>(); });
    h.Step();
    timed->StartRoutine(timed->Ticker());
    timed->ScheduleCall(0.1f, [&] { timed->calls.push_back(h.Now()); });
    h.SetSpeed(0.0f);
    const int stepsBefore = timed->physicsSteps;
    // Ten real seconds, far beyond both waits, so only the stopped game time can be holding them.
    h.Step(600);
    EXPECT_TRUE(timed->wakes.empty());
    EXPECT_TRUE(timed->calls.empty());
    EXPECT_EQ(timed->physicsSteps, stepsBefore);
    EXPECT_EQ(h.GetEngine().Clock().FrameTime(), 0.0f);
    h.SetSpeed(1.0f);
    // Just over half a second: enough for the 0.1 s call and the first 0.5 s wait, but not for the
    // second wait.
    h.Step(31);
    EXPECT_EQ(timed->wakes.size(), 1u);
    EXPECT_EQ(timed->calls.size(), 1u);
}

TEST(GameTime, PhysicsStepsAreFixedStepsOfGameTime) {
    Harness h;
    Timed* timed = nullptr;
    h.Load("S", [&](Scene& s) { timed = &s.CreateObject("t").AddComponent<Timed>(); });
    h.Step();  // started
    const int before = timed->physicsSteps;
    h.Step(60);  // one second at speed 1: 50 steps of 0.02 s
    EXPECT_EQ(timed->physicsSteps - before, 50);
    h.SetSpeed(3.0f);
    h.Step(60);  // three seconds of game time
    // The count runs on from the first second: 50 steps, then 3 s / 0.02 s = 150 more.
    EXPECT_EQ(timed->physicsSteps - before, 200);
}

TEST(GameTime, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Harness h;
    Timed* a = nullptr;
    Timed* b = nullptr;
    h.Load("S", [&](Scene& s) {
        a = &s.CreateObject("a").AddComponent<Timed>();
        b = &s.CreateObject("b").AddComponent<Timed>();
    });
    h.Step();
    a->StartRoutine(a->Ticker());
    b->StartRoutine(b->Ticker());
    b->ScheduleCall(0.2f, [] { FAIL() << "a destroyed component's call ran"; });
    // The two ways of stopping are tried side by side: a is switched off and b is destroyed. b is
    // not used after the next line.
    a->Owner().SetActive(false);
    h.Scene().Destroy(b->Owner());
    h.Step();
    EXPECT_EQ(h.GetEngine().Routines().CountFor(a), 0);
    a->Owner().SetActive(true);
    // Two seconds would outlast all three waits, so the empty list shows that reactivating the
    // object does not revive its routine.
    h.Step(120);
    EXPECT_TRUE(a->wakes.empty());
}

/// A routine that deactivates its own object while it runs.
class SelfStopping : public platform::ComponentOf<SelfStopping> {
public:
    int after = 0;
    platform::Routine Run() {
        co_await platform::WaitSeconds{0.1f};
        Owner().SetActive(false);
        ++after;  // the rest of this resume still runs; the routine is not resumed again
        co_await platform::WaitSeconds{0.1f};
        ++after;
    }
};

TEST(GameTime, ARoutineMayDeactivateItsOwnObject) {
    Harness h;
    SelfStopping* c = nullptr;
    h.Load("S", [&](Scene& s) { c = &s.CreateObject("s").AddComponent<SelfStopping>(); });
    h.Step();
    c->StartRoutine(c->Run());
    h.Step(60);
    // One second is well past both waits of 0.1 s; a second increment would mean the routine had
    // been resumed after its object was switched off.
    EXPECT_EQ(c->after, 1);
    EXPECT_FALSE(c->Owner().ActiveSelf());
}

}  // namespace
