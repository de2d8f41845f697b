// Triggers get no continuous collision: a fast bullet ball can be before a small pickup at one step
// and past it at the next. The swept check along the ball's path must still collect it, once.

#include <cmath>

#include "platform/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kPickupRadius = 0.15f;
constexpr float kStep = 0.02f;
constexpr int kBallLayer = 1;

/// A game ball flying at a round trigger pickup.
struct Flight : PhysicsScene {
    SceneObject* ball = nullptr;
    SceneObject* pickup = nullptr;

    Flight(Vec2 ballAt, Vec2 velocity, Vec2 pickupAt, float pickupRadius, int pickupLayer = 0) {
        Build([&](Scene& s) {
            ball = &AddBall(s, "ball", ballAt, velocity, kBallLayer);
            pickup = &s.CreateObject("pickup");
            pickup->SetPosition(pickupAt);
            auto& trigger = pickup->AddComponent<CircleCollider>(pickupRadius);
            trigger.SetTrigger(true);
            trigger.SetLayer(pickupLayer);
            pickup->AddComponent<PhysicsRecorder>();
        });
    }

    int PickupEntries() const { return RecordOf(*pickup).entries; }
    int BallEntries() const { return RecordOf(*ball).entries; }
};

/// Whether the ball overlaps the pickup at any of the places it has at the end of a step.
bool SeenAtSomeStep(Vec2 start, Vec2 velocity, Vec2 pickupAt, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const Vec2 at = start + velocity * (kStep * static_cast<float>(k));
        if ((at - pickupAt).Length() < kBallRadius + kPickupRadius) return true;
    }
    return false;
}

TEST(PhysicsSweptTrigger, TheFastestBallAtGameSpeed3NeverFliesThroughASmallPickup) {
    // Balls at the game's fastest speed (about 30 units/s) and at the solver's cap (100 units/s),
    // starting at every tenth of their step before the pickup and passing it at several sideways
    // offsets, up to a glancing one.
    int jumpedOver = 0;
    for (float speed : {30.0f, 100.0f}) {
        const float stepLength = speed * kStep;
        for (float phase = 0.0f; phase < 0.999f; phase += 0.1f) {
            for (float side : {0.0f, 0.12f, 0.24f}) {
                const Vec2 start{side, -1.0f - phase * stepLength};
                const Vec2 velocity{0.0f, speed};
                SCOPED_TRACE("speed " + std::to_string(speed) + " phase " + std::to_string(phase) + " side " +
                             std::to_string(side));
                Flight f(start, velocity, {0.0f, 0.0f}, kPickupRadius);
                f.h.SetSpeed(3.0f);
                f.StepPhysics(static_cast<long long>(std::ceil(4.0f / stepLength)));
                EXPECT_EQ(f.PickupEntries(), 1);
                EXPECT_EQ(f.BallEntries(), 1);
                EXPECT_GT(f.ball->Position().y, 1.0f);
                if (!SeenAtSomeStep(start, velocity, {0.0f, 0.0f}, 40)) ++jumpedOver;
            }
        }
    }
    // Most of these flights never overlap the pickup at the end of a step: only the sweep sees them.
    EXPECT_GT(jumpedOver, 30);
}

TEST(PhysicsSweptTrigger, ATriggerOnALayerTheBallDoesNotReachIsNotEntered) {
    auto flight =
        std::make_unique<Flight>(Vec2{0.0f, -1.3f}, Vec2{0.0f, 30.0f}, Vec2{0.0f, 0.0f}, kPickupRadius, 2);
    flight->physics.SetLayersCollide(1, 2, false);
    flight->h.SetSpeed(3.0f);
    flight->StepPhysics(10);
    EXPECT_EQ(flight->PickupEntries(), 0);
    EXPECT_GT(flight->ball->Position().y, 1.0f);
}

TEST(PhysicsSweptTrigger, ABallThatBouncesWithinAStepStillEntersATriggerOnItsWayIn) {
    // The ball starts at x 0.6 at 30 units/s towards a wall whose face is at x 1. Within its first
    // step it strikes the wall (centre near x 0.905) and comes back to about x 0.61. The tiny
    // pickup is overlapped only between x 0.66 and 0.90: neither at the start, nor at the end, nor
    // anywhere on the straight line between them; only on the path through the point of impact.
    Flight f({0.6f, 0.0f}, {30.0f, 0.0f}, {0.78f, 0.0f}, 0.02f);
    SceneObject& wall = f.h.Scene().CreateObject("wall");
    wall.SetPosition({1.25f, 0.0f});
    auto& box = wall.AddComponent<BoxCollider>(Vec2{0.5f, 4.0f});
    box.SetLayer(1);
    f.StepPhysics(1);
    EXPECT_LT(f.ball->Position().x, 0.66f);
    EXPECT_LT(f.ball->GetComponent<PhysicsBody>()->Velocity().x, 0.0f);
    EXPECT_EQ(f.PickupEntries(), 1);
    f.StepPhysics(10);
    EXPECT_EQ(f.PickupEntries(), 1);
}

TEST(PhysicsSweptTrigger, NoBodyGoesFasterThanTheCap) {
    // The solver moves a body at most 2 units per step: 100 units/s at 0.02 s steps.
    Flight f({0.0f, -50.0f}, {0.0f, 150.0f}, {10.0f, 0.0f}, kPickupRadius);
    f.StepPhysics(1);
    EXPECT_NEAR(f.ball->GetComponent<PhysicsBody>()->Velocity().Length(), PhysicsWorld::kMaxSpeed, 1e-3f);
    EXPECT_NEAR(f.ball->Position().y, -48.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
