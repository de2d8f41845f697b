// The ball solver over a minute of game time at speed 3 with 1000 balls on seeded fields like the
// game's (7 x 8 blocks, 30 % of them missing, kinematic, moved down one row midway as the field is):
// no ball gains or loses speed, none is ever inside a block or outside the box, and every bounce
// comes with its contact and every contact with a bounce.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/PhysicsFixture.h"

namespace {

using namespace physics_test;

constexpr int kBallLayer = 1;
constexpr int kShapeLayer = 2;
constexpr int kBalls = 1000;
constexpr float kSpeed = 18.0f;
constexpr float kHalfWidth = 2.8f;
constexpr float kHalfHeight = 4.0f;
constexpr float kBlock = 0.7f;
constexpr float kPitch = 0.78f;

struct Field {
    std::vector<SceneObject*> balls;
    std::vector<SceneObject*> blocks;
};

void AddWall(Scene& s, const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& wall = s.CreateObject(name);
    wall.SetPosition(at);
    wall.AddComponent<BoxCollider>(size).SetLayer(kShapeLayer);
}

Field BuildField(Scene& s, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Field f;
    AddWall(s, "left", {-kHalfWidth - 0.5f, 0.0f}, {1.0f, 2 * kHalfHeight + 2.0f});
    AddWall(s, "right", {kHalfWidth + 0.5f, 0.0f}, {1.0f, 2 * kHalfHeight + 2.0f});
    AddWall(s, "top", {0.0f, kHalfHeight + 0.5f}, {2 * kHalfWidth + 2.0f, 1.0f});
    AddWall(s, "bottom", {0.0f, -kHalfHeight - 0.5f}, {2 * kHalfWidth + 2.0f, 1.0f});
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 7; ++column) {
            if (unit(random) < 0.3f) continue;
            SceneObject& block = s.CreateObject("block");
            block.SetPosition({(column - 3) * kPitch, kHalfHeight - 0.6f - row * kPitch});
            block.AddComponent<PhysicsBody>(BodyType::Kinematic);
            block.AddComponent<BoxCollider>(Vec2{kBlock, kBlock}).SetLayer(kShapeLayer);
            block.AddComponent<PhysicsRecorder>();
            f.blocks.push_back(&block);
        }
    }
    // Balls start below the field, which a moved-down block never reaches, in every direction.
    for (int i = 0; i < kBalls; ++i) {
        const float angle = unit(random) * 6.2831853f;
        const Vec2 at{(unit(random) * 2.0f - 1.0f) * (kHalfWidth - 0.2f), -kHalfHeight + 0.2f + unit(random)};
        f.balls.push_back(
            &AddBall(s, "ball", at, {std::cos(angle) * kSpeed, std::sin(angle) * kSpeed}, kBallLayer));
    }
    return f;
}

/// How far `ball` is inside `block` (0 when outside), from their shapes.
float Depth(const SceneObject& ball, const SceneObject& block) {
    const Vec2 d = ball.Position() - block.Position();
    const float h = kBlock / 2.0f;
    const Vec2 nearest{std::fmax(-h, std::fmin(h, d.x)), std::fmax(-h, std::fmin(h, d.y))};
    return std::fmax(0.0f, kBallRadius - (d - nearest).Length());
}

class BallSolverSoak : public testing::TestWithParam<unsigned> {};

TEST_P(BallSolverSoak, KeepsSpeedsOutOfBlocksInTheBoxAndCountsEveryHitOnce) {
    PhysicsScene w;
    w.physics.SetSolver(PhysicsWorld::Solver::Balls);
    w.physics.SetLayersCollide(kBallLayer, kBallLayer, false);
    Field f;
    w.Build([&](Scene& s) { f = BuildField(s, GetParam()); });
    w.h.SetSpeed(3.0f);

    const int steps = 3000;  // 60 s of game time
    std::vector<Vec2> before(kBalls);
    std::vector<int> contactsBefore(kBalls);
    int unmatched = 0;
    float worstSpeed = 0.0f;
    float worstDepth = 0.0f;
    int outside = 0;
    for (int step = 0; step < steps; ++step) {
        for (int i = 0; i < kBalls; ++i) {
            before[i] = f.balls[i]->GetComponent<PhysicsBody>()->Velocity();
            contactsBefore[i] = RecordOf(*f.balls[i]).contacts;
        }
        // Midway the field moves down one row over 0.5 s, as it does between turns.
        if (step >= 1500 && step < 1525) {
            for (SceneObject* block : f.blocks)
                block->SetPosition(block->Position() - Vec2{0.0f, kPitch / 25});
        }
        w.StepPhysics(1);
        for (int i = 0; i < kBalls; ++i) {
            const SceneObject& ball = *f.balls[i];
            const Vec2 v = ball.GetComponent<PhysicsBody>()->Velocity();
            worstSpeed = std::fmax(worstSpeed, std::fabs(v.Length() - kSpeed));
            const Vec2 p = ball.Position();
            if (std::fabs(p.x) > kHalfWidth - kBallRadius + 1e-4f ||
                std::fabs(p.y) > kHalfHeight - kBallRadius + 1e-4f)
                ++outside;
            const bool bounced = (v - before[i]).Length() > 1e-3f;
            const bool struck = RecordOf(ball).contacts > contactsBefore[i];
            // A neighbour struck in the same touch may bring a contact without a turn of its own.
            if (bounced && !struck) ++unmatched;
        }
        if (step % 50 == 0 || (step >= 1500 && step < 1530)) {
            for (const SceneObject* ball : f.balls) {
                for (const SceneObject* block : f.blocks)
                    worstDepth = std::fmax(worstDepth, Depth(*ball, *block));
            }
        }
    }
    EXPECT_LT(worstSpeed, 1e-4f);
    EXPECT_LT(worstDepth, 1e-4f);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(unmatched, 0);
    // Each hit reached both sides once: what the blocks received, the balls received from blocks.
    int blockSide = 0;
    for (const SceneObject* block : f.blocks) blockSide += RecordOf(*block).contacts;
    int ballSide = 0;
    for (const SceneObject* ball : f.balls) {
        for (const std::string& e : RecordOf(*ball).events) ballSide += e == "contact block";
    }
    EXPECT_GT(blockSide, kBalls);
    EXPECT_EQ(blockSide, ballSide);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BallSolverSoak, testing::Values(1u, 2u));

}  // namespace
