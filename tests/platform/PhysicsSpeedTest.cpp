// Balls keep their speed: restitution 1, friction 0, restitution threshold 0, no damping, and their
// speed held. The solver alone does not keep it: a ball that strikes two surfaces at once (between
// two blocks, a block and a wall) can come out faster or slower, and over a minute of 200 balls
// speeds spread from almost 0 to almost 90 units/s. In a closed box with blocks, 200 balls at the
// fastest ball's speed, at game speed 3, for 60 s of game time, keep their speed within 1 % and
// never leave the box.

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/PhysicsFixture.h"

namespace physics_test {
namespace {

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
            block.SetPosition(
                {-2.4f + 0.8f * static_cast<float>(column), 1.0f + 1.2f * static_cast<float>(row)});
            block.AddComponent<BoxCollider>(Vec2{0.6f, 0.6f});
        }
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-kHalfWidth + 0.2f, kHalfWidth - 0.2f);
    std::uniform_real_distribution<float> y(-kHalfHeight + 0.2f, -0.5f);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::vector<PhysicsBody*> bodies;
    for (int i = 0; i < balls; ++i) {
        // Drawn before the call, x, y, then the angle: the order of a call's arguments is the
        // compiler's choice, and the balls must be the same on every build.
        const Vec2 at{x(random), y(random)};
        const float a = angle(random);
        SceneObject& ball = AddBall(s, "ball", at, Vec2{std::cos(a), std::sin(a)} * kSpeed, kBallLayer);
        auto& body = *ball.GetComponent<PhysicsBody>();
        body.SetHoldSpeed(holdSpeed);
        bodies.push_back(&body);
    }
    return bodies;
}

TEST(PhysicsSpeed, TwoHundredBallsKeepTheirSpeedAndStayInTheBox) {
    PhysicsScene w;
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    std::vector<PhysicsBody*> balls;
    w.Build([&](Scene& s) { balls = BuildBox(s, 200, true); });
    w.h.SetSpeed(3.0f);

    float slowest = kSpeed;
    float fastest = kSpeed;
    int outside = 0;
    const double end = w.h.Now() + 60.0;
    while (w.h.Now() < end) {
        w.h.Step();
        for (PhysicsBody* ball : balls) {
            const float speed = ball->Velocity().Length();
            slowest = std::min(slowest, speed);
            fastest = std::max(fastest, speed);
            const Vec2 p = ball->Owner().Position();
            if (std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfHeight) ++outside;
        }
    }
    EXPECT_GE(w.physics.StepCount(), 3000);
    EXPECT_EQ(outside, 0);
    EXPECT_GE(slowest, kSpeed * 0.99f);
    EXPECT_LE(fastest, kSpeed * 1.01f);
}

TEST(PhysicsSpeed, AHeldSpeedIsRestoredAfterEveryStep) {
    // A ball that grazes a block with friction on it loses speed along the surface; with its speed
    // held it leaves at the speed it was given, in whatever direction the solver chose.
    for (bool hold : {false, true}) {
        PhysicsScene w;
        PhysicsBody* body = nullptr;
        w.Build([&](Scene& s) {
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
        w.h.StepGameSeconds(0.5);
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
}  // namespace physics_test
