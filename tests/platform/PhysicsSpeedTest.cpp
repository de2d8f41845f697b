// Balls keep their speed: restitution 1, friction 0, restitution threshold 0, no damping, and their
// speed held. The solver alone does not keep it: a ball that strikes two surfaces at once (between
// two blocks, a block and a wall) can come out faster or slower, and over a minute of 200 balls
// speeds spread from almost 0 to almost 90 units/s. In a closed box with blocks, 200 balls at the
// fastest ball's speed, at game speed 3, for 60 s of game time, keep their speed within 1 % and
// never leave the box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/Harness.h"

namespace {

using platform::BodyType;
using platform::BoxCollider;
using platform::CircleCollider;
using platform::PhysicsBody;
using platform::PhysicsWorld;
using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

constexpr float kSpeed = 30.0f;
constexpr float kHalfWidth = 2.8f;
constexpr float kHalfHeight = 5.0f;
constexpr int kBallLayer = 1;

void AddWall(Scene& s, Vec2 at, Vec2 size) {
    SceneObject& wall = s.CreateObject("wall");
    wall.SetPosition(at);
    wall.AddComponent<BoxCollider>(size);
}

/// The closed box, three lines of seven blocks in its upper half, and the balls in its lower half.
std::vector<PhysicsBody*> BuildBox(Scene& s, int balls, bool holdSpeed) {
    AddWall(s, {-kHalfWidth - 0.5f, 0.0f}, {1.0f, 2.0f * kHalfHeight + 2.0f});
    AddWall(s, {kHalfWidth + 0.5f, 0.0f}, {1.0f, 2.0f * kHalfHeight + 2.0f});
    AddWall(s, {0.0f, -kHalfHeight - 0.5f}, {2.0f * kHalfWidth + 2.0f, 1.0f});
    AddWall(s, {0.0f, kHalfHeight + 0.5f}, {2.0f * kHalfWidth + 2.0f, 1.0f});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 7; ++column) {
            SceneObject& block = s.CreateObject("block");
            block.SetPosition({-2.4f + 0.8f * static_cast<float>(column), 1.0f + 1.2f * static_cast<float>(row)});
            block.AddComponent<BoxCollider>(Vec2{0.6f, 0.6f});
        }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-kHalfWidth + 0.2f, kHalfWidth - 0.2f);
    std::uniform_real_distribution<float> y(-kHalfHeight + 0.2f, -0.5f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < balls; ++i) {
        SceneObject& ball = s.CreateObject("ball");
        ball.SetPosition({x(random), y(random)});
        auto& body = ball.AddComponent<PhysicsBody>(BodyType::Dynamic);
        const float a = angle(random);
        body.SetVelocity(Vec2{std::cos(a), std::sin(a)} * kSpeed);
        body.SetBullet(true);
        body.SetHoldSpeed(holdSpeed);
        auto& circle = ball.AddComponent<CircleCollider>(0.1f);
        circle.SetRestitution(1.0f);
        circle.SetFriction(0.0f);
        circle.SetRestitutionThreshold(0.0f);
        circle.SetLayer(kBallLayer);
        bodies.push_back(&body);
    }
    return bodies;
}

TEST(PhysicsSpeed, TwoHundredBallsKeepTheirSpeedAndStayInTheBox) {
    testing_support::Harness h;
    auto& physics = h.GetEngine().AddSubsystem(std::make_unique<PhysicsWorld>());
    physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    std::vector<PhysicsBody*> balls;
    h.Load("Box", [&](Scene& s) { balls = BuildBox(s, 200, true); });
    h.SetSpeed(3.0f);

    float slowest = kSpeed;
    float fastest = kSpeed;
    int outside = 0;
    const double end = h.Now() + 60.0;
    while (h.Now() < end) {
        h.Step();
        for (PhysicsBody* ball : balls) {
            const float speed = ball->Velocity().Length();
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            const Vec2 p = ball->Owner().Position();
            if (std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfHeight) ++outside;
        }
    }
    EXPECT_GE(physics.StepCount(), 3000);
    EXPECT_EQ(outside, 0);
    EXPECT_GE(slowest, kSpeed * 0.99f);
    EXPECT_LE(fastest, kSpeed * 1.01f);
}

TEST(PhysicsSpeed, AHeldSpeedIsRestoredAfterEveryStep) {
    // A ball that grazes a block with friction on it loses speed along the surface; with its speed
    // held it leaves at the speed it was given, in whatever direction the solver chose.
    for (bool hold : {false, true}) {
        testing_support::Harness h;
        h.GetEngine().AddSubsystem(std::make_unique<PhysicsWorld>());
        PhysicsBody* body = nullptr;
        h.Load("Graze", [&](Scene& s) {
            SceneObject& block = s.CreateObject("block");
            block.SetPosition({0.0f, 1.0f});
            block.AddComponent<BoxCollider>(Vec2{4.0f, 0.5f}).SetFriction(1.0f);
            SceneObject& ball = s.CreateObject("ball");
            body = &ball.AddComponent<PhysicsBody>(BodyType::Dynamic);
            body->SetHoldSpeed(hold);
            body->SetVelocity({10.0f, 10.0f});
            auto& circle = ball.AddComponent<CircleCollider>(0.1f);
            circle.SetFriction(1.0f);
            circle.SetRestitution(1.0f);
        });
        h.StepGameSeconds(0.5);
        SCOPED_TRACE(hold ? "held" : "free");
        EXPECT_LT(body->Velocity().y, 0.0f);
        if (hold) {
            EXPECT_NEAR(body->Velocity().Length(), std::sqrt(200.0f), 1e-3f);
        } else {
            EXPECT_LT(body->Velocity().Length(), std::sqrt(200.0f) * 0.95f);
        }
    }
}

}  // namespace
